// The one-shot completion event behind every synchronous facade (page text,
// evaluation, cookie listing): CEF answers asynchronously, on its own
// thread; the caller either blocks until the answer is there or attaches
// steps that run on a library worker thread once it is.
//
// And the rule of the reads the library puts to CEF's UI thread (state CEF
// answers there only, such as the zoom level): a read asked from another
// thread is queued, and the UI thread answers it either in the task posted
// for it or, while it waits in the library itself (a synchronous
// evaluation, page text or cookie listing made on the UI thread), from
// inside that wait, whichever comes first. Without the second, a UI-thread
// wait for the render or IO thread while that thread, inside a slot, waits
// for a UI-thread read would never end. The queue is the library's own,
// added on purpose to end that cycle; nothing in it times out.
#ifndef ZINC_SRC_RUNTIME_COMPLETION_H_
#define ZINC_SRC_RUNTIME_COMPLETION_H_

#include <stdint.h>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "include/cef_task.h"
#include "src/runtime/address_wait.h"
#include "src/runtime/guard.h"
#include "src/runtime/slim_lock.h"
#include "src/runtime/workers.h"

namespace zinc {

// The bits of a completion event's word: set once completed; set by a read
// queued for the UI thread while a UI-thread wait watches the word.
const uint32_t kCompletedBit = 1;
const uint32_t kUiReadQueuedBit = 2;

// Blocks until |state| has kCompletedBit, without a time-out, serving the
// messages other threads send to this thread's windows meanwhile, and, on
// CEF's UI thread, every read queued for the UI thread until then.
void WaitForCompletedBit(std::atomic<uint32_t>& state);

// Completed once with a value of type T; every method may be called on any
// thread. The event is shared (std::shared_ptr): whoever may still complete
// it, wait on it or run its steps holds it, and it goes when the last of
// them lets go.
template <typename T>
class Completion : public std::enable_shared_from_this<Completion<T>> {
 public:
  typedef std::function<void(T& value)> Step;

  static std::shared_ptr<Completion> Create() {
    return std::make_shared<Completion>();
  }

  Completion() = default;
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;

  // The first call stores |value|, wakes every waiter and starts the
  // attached steps, and returns true. Later calls change nothing and return
  // false.
  bool Complete(T value) {
    bool start = false;
    {
      std::lock_guard<SlimLock> guard(lock_);
      if (state_.load(std::memory_order_relaxed) & kCompletedBit)
        return false;
      value_ = std::move(value);
      state_.fetch_or(kCompletedBit, std::memory_order_release);
      start = !steps_.empty();
      running_ = start;
    }
    WakeAllWaiters(state_);
    if (start)
      StartSteps();
    return true;
  }

  bool IsCompleted() const {
    return (state_.load(std::memory_order_acquire) & kCompletedBit) != 0;
  }

  // Blocks until the event is completed, without a time-out, serving the
  // messages other threads send to this thread's windows meanwhile and, on
  // the UI thread, the reads queued for it (WaitForCompletedBit). The value
  // lives as long as the event.
  T& Wait() {
    WaitForCompletedBit(state_);
    return value_;
  }

  // Attaches a step that runs on a library worker thread once the event is
  // completed (soon, when it already is). Steps run one after the other, in
  // the order attached. When |step| throws, |recover| runs in its place
  // (what it throws is dropped); the event stays alive until both are done.
  void Then(Step step, Step recover = Step()) {
    bool start = false;
    {
      std::lock_guard<SlimLock> guard(lock_);
      steps_.push_back(Continuation{std::move(step), std::move(recover)});
      if ((state_.load(std::memory_order_relaxed) & kCompletedBit) &&
          !running_) {
        running_ = true;
        start = true;
      }
    }
    if (start)
      StartSteps();
  }

 private:
  struct Continuation {
    Step step;
    Step recover;
  };

  // One worker task runs the steps, also those attached while it runs.
  void StartSteps() {
    std::shared_ptr<Completion> self = this->shared_from_this();
    RunOnWorker([self] { self->RunSteps(); });
  }

  void RunSteps() {
    for (;;) {
      std::vector<Continuation> steps;
      {
        std::lock_guard<SlimLock> guard(lock_);
        if (steps_.empty()) {
          running_ = false;
          return;
        }
        steps.swap(steps_);
      }
      for (Continuation& c : steps) {
        try {
          if (c.step)
            c.step(value_);
        } catch (...) {
          if (c.recover)
            Guarded([&] { c.recover(value_); });
        }
      }
    }
  }

  SlimLock lock_;
  std::atomic<uint32_t> state_{0};  // kCompletedBit, kUiReadQueuedBit
  T value_{};  // written once under lock_ before kCompletedBit is set
  std::vector<Continuation> steps_;  // guarded by lock_; not yet run
  bool running_ = false;  // a worker runs the steps; guarded by lock_
};

// The rule of every facade that turns CEF's asynchronous answer into one
// call of a host callback, in two parts.
//
// First, never wait on a thread that must produce the answer: true when
// |async| is 0 and the calling thread is one of |answering| (the CEF
// threads the answer comes from), where a wait could never end. The facade
// then refuses as its family says, before asking CEF anything.
inline bool WaitWouldNeverEnd(int async,
                              std::initializer_list<CefThreadId> answering) {
  if (async)
    return false;
  for (CefThreadId thread : answering) {
    if (CefCurrentlyOn(thread))
      return true;
  }
  return false;
}

// Then deliver once: makes a new event, lets |start| ask CEF for the answer
// that completes it, and hands the value to |deliver| exactly once, on the
// calling thread before returning when |async| is 0 (the thread waits,
// serving sent messages), else later on a worker thread. Whatever fails on
// the way (making the event, the request, the wait, a conversion in
// |deliver|) ends in one call of |deliver_empty| instead, so the host's
// callback always runs once. A request that fails after it was made
// completes the event with the empty value; an answer that still comes
// later is ignored.
template <typename T, typename Start, typename Deliver, typename DeliverEmpty>
void DeliverOnce(int async, Start start, Deliver deliver,
                 DeliverEmpty deliver_empty) noexcept {
  std::shared_ptr<Completion<T>> event;
  try {
    event = Completion<T>::Create();
    start(event);
  } catch (...) {
    if (!event) {
      Guarded(deliver_empty);
      return;
    }
    Guarded([&] { event->Complete(T()); });
  }
  if (async) {
    try {
      event->Then([deliver](T& value) { deliver(value); },
                  [deliver_empty](T&) { deliver_empty(); });
    } catch (...) {
      // No step could be attached: the empty result now, not none ever.
      Guarded(deliver_empty);
    }
    return;
  }
  try {
    deliver(event->Wait());
  } catch (...) {
    Guarded(deliver_empty);
  }
}

// A read put to the UI thread: answered exactly once, by whichever claims
// it first, the UI thread running it or its task being dropped unrun.
class UiRead {
 public:
  virtual ~UiRead() = default;
  bool Claim() { return !claimed_.exchange(true, std::memory_order_acq_rel); }
  // Runs the read and answers with its value (UI thread), or answers the
  // empty value (any thread). Called once, by the claimant.
  virtual void Answer() = 0;
  virtual void AnswerEmpty() = 0;

 private:
  std::atomic<bool> claimed_{false};
};

// Queues |read| and posts the UI thread a task that answers the queue.
void PutToUiThread(std::shared_ptr<UiRead> read);

template <typename T>
class TypedUiRead : public UiRead {
 public:
  typedef std::function<T()> Read;
  TypedUiRead(Read read, std::shared_ptr<Completion<T>> answer)
      : read_(std::move(read)), answer_(std::move(answer)) {}

  void Answer() override {
    T value = T();
    Guarded([&] { value = read_(); });
    Finish(std::move(value));
  }
  void AnswerEmpty() override { Finish(T()); }

 private:
  // What the read holds (a browser host) is let go once it is answered.
  void Finish(T value) {
    Guarded([&] { read_ = Read(); });
    answer_->Complete(std::move(value));
  }

  Read read_;
  const std::shared_ptr<Completion<T>> answer_;
};

// |read|'s value as the UI thread gives it: at once on the UI thread, else
// through the queue, waiting (serving sent messages) for the answer. A read
// whose task CEF drops unrun answers T().
template <typename T>
T ReadOnUiThread(std::function<T()> read) {
  if (CefCurrentlyOn(TID_UI))
    return read();
  std::shared_ptr<Completion<T>> answer = Completion<T>::Create();
  PutToUiThread(std::make_shared<TypedUiRead<T>>(std::move(read), answer));
  return answer->Wait();
}

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_COMPLETION_H_
