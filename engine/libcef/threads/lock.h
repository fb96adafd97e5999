// The engine's mutex. std::mutex in this toolchain is winpthreads', which
// parks a contended thread on a kernel event: under Wine every such park
// and its wake-up are round trips to the server, tens of microseconds each,
// and two threads handing tasks to each other collide on their queue's lock
// all the time. Wine's slim reader/writer lock avoids the server but wakes
// address waiters on every release (about 45 ns a lock and unlock, against
// 12 ns here). This lock parks on its own word with WaitOnAddress, as
// every other wait of the engine does (sync.h).
#ifndef CEF_LIBCEF_THREADS_LOCK_H_
#define CEF_LIBCEF_THREADS_LOCK_H_

#include <stdint.h>

#include <atomic>

#include "libcef/threads/sync.h"

namespace engine {

// Exclusive and not recursive, like std::mutex, whose place it takes: use
// it with std::lock_guard and std::unique_lock. The word is 0 when free, 1
// when held, 2 when held and a thread may be parked on it.
class Lock {
 public:
  constexpr Lock() = default;
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock() {
    uint32_t seen = kFree;
    if (!state_.compare_exchange_strong(seen, kHeld,
                                        std::memory_order_acquire))
      LockContended(seen);
  }

  bool try_lock() {
    uint32_t seen = kFree;
    return state_.compare_exchange_strong(seen, kHeld,
                                          std::memory_order_acquire);
  }

  void unlock() {
    if (state_.exchange(kFree, std::memory_order_release) == kHeldWaited)
      WakeOne(state_);
  }

 private:
  enum : uint32_t { kFree = 0, kHeld = 1, kHeldWaited = 2 };

  void LockContended(uint32_t seen) {
    // Whoever takes the lock from here on marks it waited for: a thread
    // parked meanwhile must be woken by the unlock, and one too many wakes
    // only costs a look.
    if (seen != kHeldWaited)
      seen = state_.exchange(kHeldWaited, std::memory_order_acquire);
    while (seen != kFree) {
      WaitWhileEqual(state_, kHeldWaited, INFINITE);
      seen = state_.exchange(kHeldWaited, std::memory_order_acquire);
    }
  }

  std::atomic<uint32_t> state_{kFree};
};

}  // namespace engine

#endif  // CEF_LIBCEF_THREADS_LOCK_H_
