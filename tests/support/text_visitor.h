// A string visitor that keeps what it is given (a frame's source or text)
// and the thread it was given on, for a test thread to wait for.
#ifndef TESTS_SUPPORT_TEXT_VISITOR_H_
#define TESTS_SUPPORT_TEXT_VISITOR_H_

#include <windows.h>

#include <mutex>
#include <string>

#include "include/cef_string_visitor.h"

namespace test_support {

class TextVisitor : public CefStringVisitor {
 public:
  void Visit(const CefString& text) override {
    std::lock_guard<std::mutex> guard(lock_);
    text_ = text.ToString();
    thread_ = GetCurrentThreadId();
    visited_ = true;
  }
  bool visited() {
    std::lock_guard<std::mutex> guard(lock_);
    return visited_;
  }
  std::string text() {
    std::lock_guard<std::mutex> guard(lock_);
    return text_;
  }
  DWORD thread() {
    std::lock_guard<std::mutex> guard(lock_);
    return thread_;
  }

 private:
  std::mutex lock_;
  bool visited_ = false;
  std::string text_;
  DWORD thread_ = 0;
  IMPLEMENT_REFCOUNTING(TextVisitor);
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_TEXT_VISITOR_H_
