// Waiting on a 32-bit word and waking its waiters: WaitOnAddress, the
// fastest hand-off between two threads that the system offers. Every wait
// and wake of the library's own event and worker types goes through here.
#ifndef ZINC_SRC_RUNTIME_ADDRESS_WAIT_H_
#define ZINC_SRC_RUNTIME_ADDRESS_WAIT_H_

#include <stdint.h>
#include <windows.h>

#include <atomic>

namespace zinc {

// Blocks while |word| holds |expected|, at most |timeout_ms| (INFINITE for
// no limit). May return early; callers look at the word again.
void WaitWhileEqual(const std::atomic<uint32_t>& word, uint32_t expected,
                    DWORD timeout_ms);

// Wakes every thread / one thread blocked on |word|.
void WakeAllWaiters(std::atomic<uint32_t>& word);
void WakeOneWaiter(std::atomic<uint32_t>& word);

// Blocks until |word| no longer holds |seen|, without a time-out, while
// letting the
// messages that other threads send to this thread's windows through: a
// thread that owns windows (a host thread with a browser's parent window)
// must answer the UI thread's sent messages while it waits, or both stop.
// The wait stays on the word; the queue is looked at only when a slice of
// kSentMessageSliceMs passes without a wake-up. Posted messages stay
// queued.
void WaitUntilChangedServingSentMessages(const std::atomic<uint32_t>& word,
                                         uint32_t seen);

const DWORD kSentMessageSliceMs = 1;

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_ADDRESS_WAIT_H_
