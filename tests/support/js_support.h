// Helpers of the script suites (evaluation, bindings, values, page text):
// pages made from HTML, a thread-safe log of the results the library hands
// to ZincEvalCallback and ZincTextCallback, and synchronous evaluation as a
// test reads it.
#ifndef TESTS_SUPPORT_JS_SUPPORT_H_
#define TESTS_SUPPORT_JS_SUPPORT_H_

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "support/browser_fixture.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace js_support {

// A data: URL whose body is |html| (UTF-8), every byte but letters and
// digits percent-escaped.
std::string HtmlUrl(const std::string& html);

// |text| as a JavaScript string literal made of \uXXXX escapes, so that a
// page carries it whatever the encodings on the way.
std::string JsLiteral(const std::wstring& text);

// UTF-16 to the ANSI code page and to UTF-8, as the tests expect them.
std::string Ansi(const std::wstring& text);
std::string Utf8(const std::wstring& text);

inline ZincFrame* Handle(const CefRefPtr<CefFrame>& frame) {
  return reinterpret_cast<ZincFrame*>(frame.get());
}

// One delivery to ZincEvalCallback.
struct EvalResult {
  int kind = -100;
  std::optional<std::string> text;
  int flag = -1;
  int number = -1;
  double real = -1;
  void* user = nullptr;
  std::optional<std::string> error;
  DWORD thread = 0;
};

// One delivery to ZincTextCallback.
struct TextResult {
  std::optional<std::string> text;
  int length = -1;
  void* user = nullptr;
  DWORD thread = 0;
};

// The callbacks record every delivery; the log is shared by all threads.
void ZINC_CALLBACK RecordEval(int kind, const char* text, int flag, int number,
                              double real, void* user, const char* error);
void ZINC_CALLBACK RecordText(const char* text, int length, void* user);

std::vector<EvalResult> EvalsFor(void* user);
std::vector<TextResult> TextsFor(void* user);
size_t EvalCount();
size_t TextCount();

// A user value no other call of the process has used.
void* NewUser();

// Evaluates |code| synchronously and returns what the callback got. Fails
// the test unless exactly one result arrived, on this thread, before the
// export returned.
EvalResult Eval(const CefRefPtr<CefFrame>& frame, const std::string& code);

// Waits (pumping) until |user| has received |count| results.
bool WaitForEvals(void* user, size_t count, DWORD timeout_ms = 10000);
bool WaitForTexts(void* user, size_t count, DWORD timeout_ms = 10000);

// Waits until the render thread has handled everything sent to it so far.
void DrainRenderThread();

// Value lists, as a binding callback reads and fills them (render thread).
// The first |count| elements, each as "bool:1", "int:7", "double:7.5", "string:text",
// "string:null" (an empty string's record) or "none" (no kind that crosses),
// read through ZincV8ValueGetType and ZincV8ValueGetValue; every record is
// released again.
std::vector<std::string> DescribeList(ZincV8Value* list, int count);
void AppendBool(ZincV8Value* list, bool value);
void AppendInt(ZincV8Value* list, int value);
void AppendDouble(ZincV8Value* list, double value);
void AppendString(ZincV8Value* list, const char* ansi);

// The base of the script suites: it checks that the run got its code page,
// keeps the code page's facts and a parent window, and closes the browsers a
// test put in |browsers_| before the live-count checks run.
class ScriptPageTest : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    facts_ = test_support::CurrentCodePageFacts();
    if (UINT expected = test_support::ExpectedCodePage()) {
      ASSERT_EQ(facts_.code_page, expected) << "the run did not get its page";
    }
    parent_ = browser_fixture::CreateParentWindow();
  }

  void TearDown() override {
    for (CefRefPtr<CefBrowser>& browser : browsers_) {
      if (browser) {
        EXPECT_TRUE(browser_fixture::CloseAndWait(browser, true));
      }
    }
    browsers_.clear();
    BrowserTest::TearDown();
  }

  test_support::CodePageFacts facts_;
  HWND parent_ = nullptr;
  std::vector<CefRefPtr<CefBrowser>> browsers_;
};

}  // namespace js_support

#endif  // TESTS_SUPPORT_JS_SUPPORT_H_
