// A CefTask that runs a function: how the suites put work on CEF's named
// threads.
#ifndef TESTS_SUPPORT_FUNCTION_TASK_H_
#define TESTS_SUPPORT_FUNCTION_TASK_H_

#include <functional>
#include <utility>

#include "include/cef_task.h"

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

}  // namespace test_support

#endif  // TESTS_SUPPORT_FUNCTION_TASK_H_
