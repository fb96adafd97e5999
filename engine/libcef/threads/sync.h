// Waiting and waking between threads. WaitOnAddress is the fastest primitive
// Wine offers for a hand-off (about a tenth of winpthreads' condition
// variable), so every wait of the engine goes through these two types.
#ifndef CEF_LIBCEF_THREADS_SYNC_H_
#define CEF_LIBCEF_THREADS_SYNC_H_

#include <windows.h>

#include <atomic>
#include <stdint.h>

namespace engine {

// Blocks while |*word| equals |expected|, at most |timeout_ms|.
inline void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t expected,
                           DWORD timeout_ms) {
  WaitOnAddress(reinterpret_cast<volatile VOID*>(&word), &expected,
                sizeof(expected), timeout_ms);
}

inline void WakeAll(std::atomic<uint32_t>& word) {
  WakeByAddressAll(reinterpret_cast<PVOID>(&word));
}

inline void WakeOne(std::atomic<uint32_t>& word) {
  WakeByAddressSingle(reinterpret_cast<PVOID>(&word));
}

// An event that is set once and then stays set.
class OneShotEvent {
 public:
  void Set() {
    state_.store(1, std::memory_order_release);
    WakeAll(state_);
  }

  bool IsSet() const { return state_.load(std::memory_order_acquire) != 0; }

  // Only while no thread waits on it.
  void Reset() { state_.store(0, std::memory_order_relaxed); }

  void Wait() {
    while (!IsSet())
      WaitWhileEqual(state_, 0, INFINITE);
  }

  // Waits as Wait() does but lets messages that other threads send to this
  // thread's windows through meanwhile, so that a thread owning windows never
  // deadlocks with the UI thread. Posted messages stay queued.
  void WaitServingSentMessages() {
    while (!IsSet()) {
      if (GetQueueStatus(QS_SENDMESSAGE) & (QS_SENDMESSAGE << 16)) {
        MSG msg;
        PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        continue;
      }
      WaitWhileEqual(state_, 0, 2);
    }
  }

 private:
  std::atomic<uint32_t> state_{0};
};

}  // namespace engine

#endif  // CEF_LIBCEF_THREADS_SYNC_H_
