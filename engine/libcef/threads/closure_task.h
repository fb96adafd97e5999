// Posting a plain function to a named thread, the way the runtime's own code
// hands work between threads.
#ifndef CEF_LIBCEF_THREADS_CLOSURE_TASK_H_
#define CEF_LIBCEF_THREADS_CLOSURE_TASK_H_

#include <functional>
#include <utility>

#include "include/cef_task.h"
#include "libcef/threads/sync.h"
#include "libcef/threads/threads.h"

namespace engine {

class ClosureTask : public CefTask {
 public:
  explicit ClosureTask(std::function<void()> closure)
      : closure_(std::move(closure)) {}
  void Execute() OVERRIDE {
    // What the closure holds goes here, on the running thread, as the run
    // ends: a poster still holding the task a moment longer holds nothing.
    std::function<void()> closure;
    closure.swap(closure_);
    if (closure)
      closure();
  }

 private:
  std::function<void()> closure_;
  IMPLEMENT_REFCOUNTING(ClosureTask);
};

// False when the thread is not running; the closure is then dropped.
inline bool PostClosure(CefThreadId id, std::function<void()> closure,
                        int64 delay_ms = 0) {
  return PostToThread(id, new ClosureTask(std::move(closure)), delay_ms);
}

// Runs |closure| on |id| and returns when it has run: at once when already
// on that thread. False when the thread is not running. Messages sent to the
// caller's windows are served while it waits.
inline bool RunOnThreadAndWait(CefThreadId id, std::function<void()> closure) {
  if (CurrentThreadId() == static_cast<int>(id)) {
    closure();
    return true;
  }
  OneShotEvent done;
  if (!PostClosure(id, [&closure, &done] {
        closure();
        done.Set();
      }))
    return false;
  done.WaitServingSentMessages();
  return true;
}

}  // namespace engine

#endif  // CEF_LIBCEF_THREADS_CLOSURE_TASK_H_
