// ZincExFrameEvalJsonW: the JSON the library writes for every kind of
// script value (a table of cases), what cannot be written, and the
// completion rules it shares with ZincFrameEvalA: synchronous on the
// caller's thread, asynchronous on a worker, at once on the render thread,
// and exactly once when the browser closes first.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_task.h"
#include "support/browser_fixture.h"
#include "support/function_task.h"
#include "support/js_support.h"
#include "zincaro_ext.h"

namespace {

using browser_fixture::RunOn;
using browser_fixture::WaitFor;
using js_support::Handle;
using js_support::HtmlUrl;

struct JsonResult {
  int kind = -100;
  bool has_text = false;
  std::wstring text;
  DWORD thread = 0;
};

struct Results {
  std::mutex lock;
  std::vector<JsonResult> list;
  size_t size() {
    std::lock_guard<std::mutex> guard(lock);
    return list.size();
  }
};

void ZINC_CALLBACK Record(int kind, const wchar_t* text, void* user) {
  JsonResult result;
  result.kind = kind;
  result.has_text = text != nullptr;
  if (text)
    result.text = text;
  result.thread = GetCurrentThreadId();
  Results* results = static_cast<Results*>(user);
  std::lock_guard<std::mutex> guard(results->lock);
  results->list.push_back(result);
}

class ExtEvalJson : public js_support::ScriptPageTest {
 protected:
  CefRefPtr<CefFrame> OpenMainFrame() {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, HtmlUrl("<p>json</p>"));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser->GetMainFrame();
  }

  JsonResult EvalSync(const CefRefPtr<CefFrame>& frame,
                      const std::wstring& code) {
    Results results;
    EXPECT_EQ(ZincExFrameEvalJsonW(Handle(frame), code.c_str(), 0, Record,
                                   &results),
              1);
    EXPECT_EQ(results.size(), 1u);
    return results.list.empty() ? JsonResult() : results.list[0];
  }
};

TEST_F(ExtEvalJson, EveryValueIsWrittenAsJson) {
  const struct {
    const wchar_t* code;
    int kind;
    const wchar_t* json;  // for ZINC_EX_JSON_VALUE
  } kCases[] = {
      {L"1 + 1", ZINC_EX_JSON_VALUE, L"2"},
      {L"-7", ZINC_EX_JSON_VALUE, L"-7"},
      {L"4294967295", ZINC_EX_JSON_VALUE, L"4294967295"},
      {L"1.5", ZINC_EX_JSON_VALUE, L"1.5"},
      {L"0.1 + 0.2", ZINC_EX_JSON_VALUE, L"0.30000000000000004"},
      {L"1e21", ZINC_EX_JSON_VALUE, L"1e+21"},
      {L"123456789012345680000", ZINC_EX_JSON_VALUE, L"123456789012345680000"},
      {L"0.000001", ZINC_EX_JSON_VALUE, L"0.000001"},
      {L"1e-7", ZINC_EX_JSON_VALUE, L"1e-7"},
      {L"-0", ZINC_EX_JSON_VALUE, L"0"},
      {L"5e-324", ZINC_EX_JSON_VALUE, L"5e-324"},
      {L"1.7976931348623157e308", ZINC_EX_JSON_VALUE,
       L"1.7976931348623157e+308"},
      {L"999.5", ZINC_EX_JSON_VALUE, L"999.5"},
      // Short decimals and the edges of their quick path.
      {L"-0.05", ZINC_EX_JSON_VALUE, L"-0.05"},
      {L"123.456", ZINC_EX_JSON_VALUE, L"123.456"},
      {L"0.0000015", ZINC_EX_JSON_VALUE, L"0.0000015"},
      {L"0.123456789", ZINC_EX_JSON_VALUE, L"0.123456789"},
      {L"0.1234567891", ZINC_EX_JSON_VALUE, L"0.1234567891"},
      {L"1125899906842623.5", ZINC_EX_JSON_VALUE, L"1125899906842623.5"},
      {L"1125899906842624.5", ZINC_EX_JSON_VALUE, L"1125899906842624.5"},
      {L"-1e15", ZINC_EX_JSON_VALUE, L"-1000000000000000"},
      {L"NaN", ZINC_EX_JSON_VALUE, L"null"},
      {L"-Infinity", ZINC_EX_JSON_VALUE, L"null"},
      {L"true", ZINC_EX_JSON_VALUE, L"true"},
      {L"false", ZINC_EX_JSON_VALUE, L"false"},
      {L"null", ZINC_EX_JSON_VALUE, L"null"},
      {L"'plain'", ZINC_EX_JSON_VALUE, L"\"plain\""},
      {L"'q\"b\\\\s\\n\\r\\t\\b\\f'", ZINC_EX_JSON_VALUE,
       L"\"q\\\"b\\\\s\\n\\r\\t\\b\\f\""},
      {L"'\\u0001\\u001f'", ZINC_EX_JSON_VALUE, L"\"\\u0001\\u001f\""},
      {L"'\\u00e9\\u4e2d\\ud83d\\ude00'", ZINC_EX_JSON_VALUE,
       L"\"\u00e9\u4e2d\U0001F600\""},
      {L"'\\ud800x'", ZINC_EX_JSON_VALUE, L"\"\\ud800x\""},
      {L"[]", ZINC_EX_JSON_VALUE, L"[]"},
      {L"({})", ZINC_EX_JSON_VALUE, L"{}"},
      {L"[1, 'x', null, undefined, function() {}, NaN, true]",
       ZINC_EX_JSON_VALUE, L"[1,\"x\",null,null,null,null,true]"},
      {L"({z: 1, a: 'x', u: undefined, f: function() {}, n: null})",
       ZINC_EX_JSON_VALUE, L"{\"z\":1,\"a\":\"x\",\"n\":null}"},
      {L"({'k\"ey': 1})", ZINC_EX_JSON_VALUE, L"{\"k\\\"ey\":1}"},
      {L"({a: [{b: [1, {c: true}]}], d: {}})", ZINC_EX_JSON_VALUE,
       L"{\"a\":[{\"b\":[1,{\"c\":true}]}],\"d\":{}}"},
      {L"var shared = {v: 1}; [shared, shared]", ZINC_EX_JSON_VALUE,
       L"[{\"v\":1},{\"v\":1}]"},
      {L"new Date(Date.UTC(2020, 0, 2, 3, 4, 5, 6))", ZINC_EX_JSON_VALUE,
       L"\"2020-01-02T03:04:05.006Z\""},
      {L"({when: new Date(Date.UTC(1999, 11, 31, 23, 59, 59, 999))})",
       ZINC_EX_JSON_VALUE, L"{\"when\":\"1999-12-31T23:59:59.999Z\"}"},
      // The page's own JSON.stringify is never asked.
      {L"JSON.stringify = function() { return 'replaced'; }; ({a: [1]})",
       ZINC_EX_JSON_VALUE, L"{\"a\":[1]}"},
      // Exactly as deep as is allowed.
      {L"var d = 0; for (var i = 0; i < 100; i++) d = [d]; d",
       ZINC_EX_JSON_VALUE, nullptr},
      {L"undefined", ZINC_EX_JSON_NONE, nullptr},
      {L"(function() {})", ZINC_EX_JSON_NONE, nullptr},
      {L"var o = {}; o.self = o; o", ZINC_EX_JSON_THREW, nullptr},
      {L"var a = [1]; a.push({back: a}); a", ZINC_EX_JSON_THREW, nullptr},
      {L"var d = 0; for (var i = 0; i < 101; i++) d = [d]; d",
       ZINC_EX_JSON_THREW, nullptr},
      {L"throw new Error('boom')", ZINC_EX_JSON_THREW, nullptr},
  };
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << js_support::Utf8(c.code));
    JsonResult result = EvalSync(frame, c.code);
    EXPECT_EQ(result.kind, c.kind);
    if (c.kind == ZINC_EX_JSON_VALUE && c.json) {
      EXPECT_EQ(js_support::Utf8(result.text), js_support::Utf8(c.json));
    }
    EXPECT_EQ(result.has_text, c.kind != ZINC_EX_JSON_NONE);
    if (c.kind == ZINC_EX_JSON_THREW) {
      EXPECT_NE(result.text.find(L"at <"), std::wstring::npos);
    }
  }
  // The thrown message reaches the host.
  EXPECT_NE(EvalSync(frame, L"throw new Error('boom')").text.find(L"boom"),
            std::wstring::npos);
}

TEST_F(ExtEvalJson, CompletionFollowsTheEvaluationRules) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  // Synchronous: on this thread, before returning.
  JsonResult sync = EvalSync(frame, L"[1]");
  EXPECT_EQ(sync.thread, GetCurrentThreadId());
  // Asynchronous: later, on another thread.
  Results async;
  ASSERT_EQ(ZincExFrameEvalJsonW(Handle(frame), L"({a: 1})", 1, Record,
                                 &async),
            1);
  ASSERT_TRUE(WaitFor([&] { return async.size() == 1; }));
  EXPECT_EQ(async.list[0].kind, ZINC_EX_JSON_VALUE);
  EXPECT_EQ(js_support::Utf8(async.list[0].text), "{\"a\":1}");
  EXPECT_NE(async.list[0].thread, GetCurrentThreadId());
  // Synchronous on the render thread, which would have to answer: no
  // value, at once.
  Results on_render;
  RunOn(TID_RENDERER, [&] {
    ZincExFrameEvalJsonW(Handle(frame), L"1", 0, Record, &on_render);
  });
  ASSERT_EQ(on_render.size(), 1u);
  EXPECT_EQ(on_render.list[0].kind, ZINC_EX_JSON_NONE);
  // Nothing to evaluate: the callback never runs.
  Results none;
  EXPECT_EQ(ZincExFrameEvalJsonW(nullptr, L"1", 0, Record, &none), 0);
  EXPECT_EQ(ZincExFrameEvalJsonW(Handle(frame), nullptr, 0, Record, &none),
            0);
  EXPECT_EQ(none.size(), 0u);
}

// Evaluations of a browser that is closing, or closed, end once with no
// value.
TEST_F(ExtEvalJson, EvaluationsOfAClosingBrowserEndWithNoValue) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  CefRefPtr<CefBrowser> browser = browsers_.back();
  browsers_.clear();
  const HWND window = browser_fixture::WindowOf(browser);
  const int id = browser->GetIdentifier();
  Results async;
  {
    // The close gets as far as the render side, which is kept busy: the
    // browser is going but has not gone.
    std::atomic<bool> running{false};
    std::atomic<bool> go{false};
    CefPostTask(TID_RENDERER, new test_support::FunctionTask([&] {
                  running = true;
                  const ULONGLONG give_up = GetTickCount64() + 5000;
                  while (!go.load() && GetTickCount64() < give_up)
                    Sleep(1);
                }));
    ASSERT_TRUE(WaitFor([&] { return running.load(); }));
    browser->GetHost()->CloseBrowser(true);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    EXPECT_EQ(EvalSync(frame, L"[1]").kind, ZINC_EX_JSON_NONE);
    ASSERT_EQ(ZincExFrameEvalJsonW(Handle(frame), L"[1]", 1, Record, &async),
              1);
    EXPECT_TRUE(WaitFor([&] { return async.size() == 1; }));
    go = true;
    js_support::DrainRenderThread();
  }
  browser = nullptr;
  ASSERT_TRUE(browser_fixture::WaitForClosed(id));
  EXPECT_EQ(EvalSync(frame, L"[1]").kind, ZINC_EX_JSON_NONE);
  js_support::DrainRenderThread();
  ASSERT_EQ(async.size(), 1u);
  EXPECT_EQ(async.list[0].kind, ZINC_EX_JSON_NONE);
  frame = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
