// CefTaskRunner and the free task functions over the named threads.
#include "include/cef_task.h"

#include "libcef/api/required_args.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/threads.h"

namespace {

engine::LiveCounter g_task_runner_counter("CefTaskRunner");

class CefTaskRunnerImpl : public CefTaskRunner {
 public:
  explicit CefTaskRunnerImpl(CefThreadId id) : id_(id) {}

  // Runners are created anew by each Get call, so identity is the thread id and not the object's
  // address. The cast relies on CefTaskRunnerImpl being the class behind |that|.
  bool IsSame(CefRefPtr<CefTaskRunner> that) OVERRIDE {
    if (engine::AnyMissing(that))
      return false;
    CefTaskRunnerImpl* impl = static_cast<CefTaskRunnerImpl*>(that.get());
    return impl && impl->id_ == id_;
  }
  bool BelongsToCurrentThread() OVERRIDE {
    // Off the named threads CurrentThreadId() is -1, which matches no runner, since both factories
    // refuse negative ids.
    return engine::CurrentThreadId() == id_;
  }
  bool BelongsToThread(CefThreadId threadId) OVERRIDE {
    return threadId == id_;
  }
  bool PostTask(CefRefPtr<CefTask> task) OVERRIDE {
    if (engine::AnyMissing(task))
      return false;
    // A runner may outlive the threads it names; PostToThread() then returns false and the task
    // does not run.
    return engine::PostToThread(id_, task, 0);
  }
  bool PostDelayedTask(CefRefPtr<CefTask> task, int64 delay_ms) OVERRIDE {
    if (engine::AnyMissing(task))
      return false;
    return engine::PostToThread(id_, task, delay_ms);
  }

 private:
  const CefThreadId id_;  // Immutable; any thread.
  engine::LiveObject live_{g_task_runner_counter};
  IMPLEMENT_REFCOUNTING(CefTaskRunnerImpl);
};

}  // namespace

CefRefPtr<CefTaskRunner> CefTaskRunner::GetForCurrentThread() {
  int id = engine::CurrentThreadId();
  // A thread that is not one of the named ones has no runner.
  if (id < 0)
    return NULL;
  return new CefTaskRunnerImpl(static_cast<CefThreadId>(id));
}

// Checks the range and that the threads run, because the id comes from the caller and not from the
// current thread.
CefRefPtr<CefTaskRunner> CefTaskRunner::GetForThread(CefThreadId threadId) {
  if (threadId < 0 || threadId >= engine::kThreadCount ||
      !engine::ThreadsRunning())
    return NULL;
  return new CefTaskRunnerImpl(threadId);
}

bool CefCurrentlyOn(CefThreadId threadId) {
  return engine::CurrentThreadId() == threadId;
}

bool CefPostTask(CefThreadId threadId, CefRefPtr<CefTask> task) {
  if (engine::AnyMissing(task))
    return false;
  return engine::PostToThread(threadId, task, 0);
}

// A delay of zero or less queues the task as an immediate one.
bool CefPostDelayedTask(CefThreadId threadId, CefRefPtr<CefTask> task,
                        int64 delay_ms) {
  if (engine::AnyMissing(task))
    return false;
  return engine::PostToThread(threadId, task, delay_ms);
}
