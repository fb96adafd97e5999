// A CefTask that runs a function: how the suites put work on CEF's named
// threads.
#ifndef TESTS_SUPPORT_FUNCTION_TASK_H_
#define TESTS_SUPPORT_FUNCTION_TASK_H_

#include <atomic>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "include/cef_task.h"
#include "support/test_support.h"

namespace test_support {

class FunctionTask : public CefTask {
 public:
  explicit FunctionTask(std::function<void()> work) : work_(std::move(work)) {}

  // CefTask:
  void Execute() override { work_(); }

 private:
  std::function<void()> work_;
  IMPLEMENT_REFCOUNTING(FunctionTask);
};

// Ends a window in which nothing may happen: a task posted to each of
// |threads| in turn, each waited for. Each thread runs its tasks in order,
// so whatever it was given before (and passed on to the next one named) has
// been handled by then. False when a task was refused or never ran.
inline bool PassThrough(std::initializer_list<CefThreadId> threads) {
  for (CefThreadId thread : threads) {
    auto ran = std::make_shared<std::atomic<bool>>(false);
    if (!CefPostTask(thread, new FunctionTask([ran] { *ran = true; })))
      return false;
    if (!WaitUntil([ran] { return ran->load(); }))
      return false;
  }
  return true;
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_FUNCTION_TASK_H_
