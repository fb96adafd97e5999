// The library's mutex. std::mutex in this toolchain is winpthreads', which
// makes its state on first use and parks a contended thread on a kernel
// event: a round trip to the kernel (under Wine, to its server, tens of
// microseconds) on every collision, and a host thread and a CEF thread
// handing an answer to each other collide all the time. A slim
// reader/writer lock needs no set-up and parks on its own address.
#ifndef ZINC_SRC_RUNTIME_SLIM_LOCK_H_
#define ZINC_SRC_RUNTIME_SLIM_LOCK_H_

#include <windows.h>

namespace zinc {

// Exclusive and not recursive, like std::mutex, whose place it takes: use
// it with std::lock_guard and std::unique_lock.
class SlimLock {
 public:
  constexpr SlimLock() = default;
  SlimLock(const SlimLock&) = delete;
  SlimLock& operator=(const SlimLock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != 0; }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_SLIM_LOCK_H_
