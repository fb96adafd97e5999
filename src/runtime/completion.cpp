// The waits of the completion event and the queue of reads put to the UI
// thread (completion.h says why the two meet).
#include "src/runtime/completion.h"

#include <mutex>
#include <utility>
#include <vector>

namespace zinc {

namespace {

// The reads not yet answered, and the word of the UI-thread wait that
// watches for them (null while the UI thread waits for nothing of the
// library). Waits nest only on the UI thread itself (a sent message served
// inside a wait may start another), so the innermost one watches and the
// one it interrupted watches again after it.
class UiReadQueue {
 public:
  void Put(std::shared_ptr<UiRead> read) {
    std::lock_guard<SlimLock> guard(lock_);
    queued_.push_back(std::move(read));
    PokeWatcher();
  }

  std::vector<std::shared_ptr<UiRead>> TakeAll() {
    std::vector<std::shared_ptr<UiRead>> taken;
    std::lock_guard<SlimLock> guard(lock_);
    taken.swap(queued_);
    return taken;
  }

  // The UI-thread wait on |word| starts watching; returns the watcher it
  // interrupted.
  std::atomic<uint32_t>* Watch(std::atomic<uint32_t>* word) {
    std::lock_guard<SlimLock> guard(lock_);
    std::atomic<uint32_t>* interrupted = watcher_;
    watcher_ = word;
    if (!queued_.empty())
      PokeWatcher();
    return interrupted;
  }

  void Unwatch(std::atomic<uint32_t>* interrupted) {
    std::lock_guard<SlimLock> guard(lock_);
    watcher_ = interrupted;
    if (!queued_.empty())
      PokeWatcher();
  }

 private:
  // Under lock_: a watcher's word is alive while it is registered, since
  // its wait deregisters under the same lock before returning.
  void PokeWatcher() {
    if (!watcher_)
      return;
    watcher_->fetch_or(kUiReadQueuedBit, std::memory_order_release);
    WakeAllWaiters(*watcher_);
  }

  SlimLock lock_;
  std::vector<std::shared_ptr<UiRead>> queued_;  // guarded by lock_
  std::atomic<uint32_t>* watcher_ = nullptr;     // guarded by lock_
};

// Never destroyed: a CEF thread may still answer a read while the process
// ends.
UiReadQueue& Queue() {
  static UiReadQueue* queue = new UiReadQueue();
  return *queue;
}

// Answers every queued read that nobody has claimed yet. UI thread.
void AnswerQueuedReads() {
  for (const std::shared_ptr<UiRead>& read : Queue().TakeAll()) {
    if (read->Claim())
      read->Answer();
  }
}

// The task posted for one read: it answers the whole queue, its own read
// among them unless a wait already did. A task CEF lets go unrun answers
// its read empty, so that the caller's wait ends.
class UiReadTask : public CefTask {
 public:
  explicit UiReadTask(std::shared_ptr<UiRead> read) : read_(std::move(read)) {}
  ~UiReadTask() OVERRIDE {
    if (read_->Claim())
      read_->AnswerEmpty();
  }

  // CefTask methods. UI thread.
  void Execute() OVERRIDE { Guarded([] { AnswerQueuedReads(); }); }

 private:
  const std::shared_ptr<UiRead> read_;
  IMPLEMENT_REFCOUNTING(UiReadTask);
};

// Watches for queued reads for as long as a UI-thread wait lasts.
class UiWatch {
 public:
  explicit UiWatch(std::atomic<uint32_t>* word)
      : interrupted_(Queue().Watch(word)) {}
  ~UiWatch() { Queue().Unwatch(interrupted_); }

 private:
  UiWatch(const UiWatch&) = delete;
  UiWatch& operator=(const UiWatch&) = delete;
  std::atomic<uint32_t>* const interrupted_;
};

}  // namespace

void WaitForCompletedBit(std::atomic<uint32_t>& state) {
  if (!CefCurrentlyOn(TID_UI)) {
    for (;;) {
      const uint32_t seen = state.load(std::memory_order_acquire);
      if (seen & kCompletedBit)
        return;
      WaitUntilChangedServingSentMessages(state, seen);
    }
  }
  UiWatch watch(&state);
  for (;;) {
    const uint32_t seen = state.load(std::memory_order_acquire);
    if (seen & kCompletedBit)
      return;
    if (seen & kUiReadQueuedBit) {
      // Cleared before the queue is taken: a read queued after the take
      // sets the bit again.
      state.fetch_and(~kUiReadQueuedBit, std::memory_order_acq_rel);
      AnswerQueuedReads();
      continue;
    }
    WaitUntilChangedServingSentMessages(state, seen);
  }
}

void PutToUiThread(std::shared_ptr<UiRead> read) {
  Queue().Put(read);
  // A task CEF refuses is released here, which answers the read at once
  // unless the UI thread already has.
  CefPostTask(TID_UI, new UiReadTask(std::move(read)));
}

}  // namespace zinc
