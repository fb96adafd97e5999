// The engine's mutex. Lock in this toolchain is winpthreads', which
// parks a contended thread on a kernel event: under Wine every such park
// and its wake-up are round trips to the server, tens of microseconds each,
// and two threads handing tasks to each other collide on their queue's lock
// all the time. A slim reader/writer lock parks on the lock's address
// instead, with no server call, and is what CEF's own base::Lock uses on
// Windows.
#ifndef ENGINE_SRC_THREADS_LOCK_H_
#define ENGINE_SRC_THREADS_LOCK_H_

#include <windows.h>
#include "src/threads/lock.h"

namespace engine {

// Exclusive and not recursive, like Lock, whose place it takes: use
// it with std::lock_guard and std::unique_lock.
class Lock {
 public:
  constexpr Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock() { AcquireSRWLockExclusive(&lock_); }
  bool try_lock() { return TryAcquireSRWLockExclusive(&lock_) != 0; }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

}  // namespace engine

#endif  // ENGINE_SRC_THREADS_LOCK_H_
