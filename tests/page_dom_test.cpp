// Page script and the document: the cases of fixtures/dom_cases.inc, each
// a page and an expression whose value a real browser's script saw
// (recorded by tools/record_dom_cases.py), evaluated through the library;
// "text" cases compare the page text a host reads. Then script and the
// host's view of one tree: what script changes, CefDOMNode and the page
// source show.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_dom.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using js_support::EvalResult;
using js_support::Handle;
using js_support::NewUser;
using js_support::RecordText;
using js_support::TextsFor;

struct DomCase {
  const char* what;
  const char* page;
  const char* expression;
  const char* want;
};

const DomCase kCases[] = {
#include "fixtures/dom_cases.inc"
};

class PageDomTest : public js_support::ScriptPageTest {
 protected:
  CefRefPtr<CefFrame> Open(const std::string& html) {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, js_support::HtmlUrl(html));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser->GetMainFrame();
  }

  // The page text, as ZincFrameGetTextA gives it (UTF-8 here: the cases
  // are ASCII).
  std::string PageText(const CefRefPtr<CefFrame>& frame) {
    void* user = NewUser();
    EXPECT_EQ(ZincFrameGetTextA(Handle(frame), RecordText, user, 0), 1);
    std::vector<js_support::TextResult> texts = TextsFor(user);
    return texts.size() == 1 && texts[0].text ? *texts[0].text : "?";
  }

  std::string Source(const CefRefPtr<CefFrame>& frame) {
    void* user = NewUser();
    EXPECT_EQ(ZincFrameGetSourceA(Handle(frame), RecordText, user, 0), 1);
    std::vector<js_support::TextResult> texts = TextsFor(user);
    return texts.size() == 1 && texts[0].text ? *texts[0].text : "?";
  }

  // The value of `expression` made a string, or what it threw; once the
  // page no longer says it is waiting (for its timers).
  std::string Value(const CefRefPtr<CefFrame>& frame,
                    const std::string& expression) {
    EXPECT_TRUE(browser_fixture::WaitFor([&] {
      EvalResult waiting = js_support::Eval(frame, "!!window.waiting");
      return waiting.kind == 1 && waiting.flag == 0;
    })) << expression;
    std::string code = "(function () { try { return String(eval(" +
                       js_support::JsLiteral(std::wstring(
                           expression.begin(), expression.end())) +
                       ")); } catch (e) { return 'threw ' + e; } })()";
    EvalResult r = js_support::Eval(frame, code);
    return r.text ? *r.text : "?";
  }
};

TEST_F(PageDomTest, ScriptSeesWhatTheBrowsersScriptSaw) {
  for (const DomCase& c : kCases) {
    CefRefPtr<CefFrame> frame = Open(c.page);
    ASSERT_TRUE(frame) << c.what;
    std::string got = std::string(c.expression) == "text"
                          ? PageText(frame)
                          : Value(frame, c.expression);
    EXPECT_EQ(got, c.want) << c.what;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
