// ZincFrameEvalA as a host sees it: the kind and value of each result, the
// exception text, both delivery modes and their threads, frame routing by
// name, and every evaluation ending exactly once, also when its answer can
// no longer come (browser closed, frame gone, called on the render thread)
// or when someone else sends a message named "EVAL".
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "control/cef_control.h"
#include "include/cef_process_message.h"
#include "include/cef_task.h"
#include "include/cef_values.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::RunOn;
using browser_fixture::WaitFor;
using js_support::Eval;
using js_support::EvalResult;
using js_support::EvalsFor;
using js_support::Handle;
using js_support::HtmlUrl;
using js_support::NewUser;
using js_support::RecordEval;

const char* const kTrackedTypes[] = {"CefV8Value", "CefV8Context", "CefV8Exception",
                                     "CefProcessMessage", "CefListValue"};

// Blocks CEF's render thread until released (or, should the code under test
// never let the test release it, for a few seconds), so that requests queue
// behind it.
class RenderThreadBlocker {
 public:
  RenderThreadBlocker() {
    CefPostTask(TID_RENDERER, new Task(this));
    WaitFor([this] { return running_.load(); });
  }
  ~RenderThreadBlocker() { Release(); }
  void Release() {
    released_ = true;
    WaitFor([this] { return finished_.load(); });
  }

 private:
  class Task : public CefTask {
   public:
    explicit Task(RenderThreadBlocker* owner) : owner_(owner) {}
    void Execute() override {
      owner_->running_ = true;
      const ULONGLONG give_up = GetTickCount64() + 5000;
      while (!owner_->released_ && GetTickCount64() < give_up)
        Sleep(1);
      owner_->finished_ = true;
    }

   private:
    RenderThreadBlocker* owner_;
    IMPLEMENT_REFCOUNTING(Task);
  };

  std::atomic<bool> running_{false};
  std::atomic<bool> released_{false};
  std::atomic<bool> finished_{false};
};

class EvalTest : public js_support::ScriptPageTest {
 protected:
  void SetUp() override {
    ScriptPageTest::SetUp();
    for (size_t i = 0; i < kTypeCount; ++i)
      live_at_start_[i] = browser_fixture::LiveCount(kTrackedTypes[i]);
  }

  void TearDown() override {
    ScriptPageTest::TearDown();
    for (size_t i = 0; i < kTypeCount; ++i) {
      EXPECT_TRUE(browser_fixture::WaitForLiveCount(kTrackedTypes[i],
                                                    live_at_start_[i]))
          << kTrackedTypes[i] << " references were not given back: "
          << browser_fixture::LiveCount(kTrackedTypes[i]) << " live, "
          << live_at_start_[i] << " at the start";
    }
  }

  // A browser showing |html|, loaded.
  CefRefPtr<CefBrowser> Open(const std::string& html) {
    CefRefPtr<CefBrowser> browser =
        browser_fixture::CreateChildBrowser(parent_, HtmlUrl(html));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser;
  }

  CefRefPtr<CefFrame> OpenMainFrame(const std::string& html = "<p>page</p>") {
    CefRefPtr<CefBrowser> browser = Open(html);
    return browser ? browser->GetMainFrame() : nullptr;
  }

  static constexpr size_t kTypeCount =
      sizeof(kTrackedTypes) / sizeof(kTrackedTypes[0]);
  int live_at_start_[kTypeCount] = {};
};

// What a result with no value of its kind carries.
void ExpectOnlyKind(const EvalResult& r, int kind, const std::string& code) {
  EXPECT_EQ(r.kind, kind) << code;
  if (kind != 4) {
    EXPECT_FALSE(r.text) << code;
  }
  if (kind != 1) {
    EXPECT_EQ(r.flag, 0) << code;
  }
  if (kind != 2) {
    EXPECT_EQ(r.number, 0) << code;
  }
  if (kind != 3) {
    EXPECT_EQ(r.real, 0.0) << code;
  }
  if (kind != -1) {
    EXPECT_FALSE(r.error) << code;
  }
}

TEST_F(EvalTest, EachValueArrivesAsItsKind) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  struct Case {
    const char* code;
    int kind;
    int flag;
    int number;
    double real;
    const char* text;
  };
  const Case cases[] = {
      {"1+1", 2, 0, 2, 0.0, nullptr},
      {"-7", 2, 0, -7, 0.0, nullptr},
      {"1.5", 3, 0, 0, 1.5, nullptr},
      {"4294967296", 3, 0, 0, 4294967296.0, nullptr},
      // uint32 values travel as int32: 2^31 and above arrive less 2^32.
      {"3e9", 2, 0, static_cast<int>(3000000000LL - 4294967296LL), 0.0,
       nullptr},
      {"2147483648", 2, 0, INT_MIN, 0.0, nullptr},
      {"'a'+'b'", 4, 0, 0, 0.0, "ab"},
      {"''", 4, 0, 0, 0.0, ""},
      {"true", 1, 1, 0, 0.0, nullptr},
      {"1 > 2", 1, 0, 0, 0.0, nullptr},
      {"null", 0, 0, 0, 0.0, nullptr},
      {"undefined", 0, 0, 0, 0.0, nullptr},
      {"({a: 1})", 0, 0, 0, 0.0, nullptr},
      {"[1, 2]", 0, 0, 0, 0.0, nullptr},
      {"(function () {})", 0, 0, 0, 0.0, nullptr},
      {"new Date(0)", 0, 0, 0, 0.0, nullptr},
      {"var declared = 5", 0, 0, 0, 0.0, nullptr},
  };
  for (const Case& c : cases) {
    const EvalResult r = Eval(frame, c.code);
    ExpectOnlyKind(r, c.kind, c.code);
    EXPECT_EQ(r.flag, c.flag) << c.code;
    EXPECT_EQ(r.number, c.number) << c.code;
    EXPECT_EQ(r.real, c.real) << c.code;
    if (c.text) {
      ASSERT_TRUE(r.text) << c.code << ": a string arrives as non-null text";
      EXPECT_EQ(*r.text, c.text) << c.code;
    }
  }
}

TEST_F(EvalTest, StringsArriveInTheAnsiCodePage) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  const EvalResult r =
      Eval(frame, js_support::JsLiteral(facts_.present + facts_.absent));
  ExpectOnlyKind(r, 4, "non-ANSI string");
  ASSERT_TRUE(r.text);
  // A character the page lacks arrives as its default character.
  EXPECT_EQ(*r.text, facts_.present_bytes + "?");
}

TEST_F(EvalTest, ThrowsArriveWithTheExceptionTextLast) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  for (const char* code : {"throw new Error('boom')", "1 +* 2",
                           "undefinedFunction()"}) {
    const EvalResult r = Eval(frame, code);
    ExpectOnlyKind(r, -1, code);
    ASSERT_TRUE(r.error) << code;
    const size_t at = r.error->find("at <");
    ASSERT_NE(at, std::string::npos) << *r.error;
    EXPECT_NE(r.error->find(">:", at + 4), std::string::npos) << *r.error;
    // The location's three fields: source line, start and end column.
    const std::string location = r.error->substr(r.error->find(">:", at));
    EXPECT_EQ(std::count(location.begin(), location.end(), ':'), 3)
        << *r.error;
  }
  const EvalResult thrown = Eval(frame, "throw new Error('boom')");
  ASSERT_TRUE(thrown.error);
  EXPECT_NE(thrown.error->find("boom"), std::string::npos) << *thrown.error;
}

TEST_F(EvalTest, ScriptUrlAndStartLineChangeNothing) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  for (const char* code : {"6*7", "'text'", "throw new Error('x')"}) {
    const EvalResult plain = Eval(frame, code);
    void* user = NewUser();
    ZincFrameEvalA(Handle(frame), code, "http://zinc.test/other.js", 250,
                   RecordEval, user, 0);
    std::vector<EvalResult> with_url = EvalsFor(user);
    ASSERT_EQ(with_url.size(), 1u) << code;
    EXPECT_EQ(with_url[0].kind, plain.kind) << code;
    EXPECT_EQ(with_url[0].number, plain.number) << code;
    EXPECT_EQ(with_url[0].text, plain.text) << code;
    EXPECT_EQ(with_url[0].error, plain.error) << code;
  }
  // Null texts are empty ones. CEF refuses to evaluate empty code (its
  // code is required) and gives no exception: the evaluation fails with
  // "NULL".
  void* user = NewUser();
  ZincFrameEvalA(Handle(frame), nullptr, nullptr, 0, RecordEval, user, 0);
  ASSERT_EQ(EvalsFor(user).size(), 1u);
  EXPECT_EQ(EvalsFor(user)[0].kind, -1);
  EXPECT_EQ(EvalsFor(user)[0].error, std::optional<std::string>("NULL"));
}

TEST_F(EvalTest, AsyncReturnsAtOnceAndDeliversOnceOnAWorker) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  void* user = NewUser();
  {
    // The render thread cannot answer before the export returns.
    RenderThreadBlocker blocker;
    ZincFrameEvalA(Handle(frame), "20+22", "", 0, RecordEval, user, 1);
    EXPECT_TRUE(EvalsFor(user).empty()) << "delivered before returning";
  }
  ASSERT_TRUE(js_support::WaitForEvals(user, 1));
  const EvalResult r = EvalsFor(user)[0];
  EXPECT_EQ(r.kind, 2);
  EXPECT_EQ(r.number, 42);
  EXPECT_NE(r.thread, GetCurrentThreadId());
  EXPECT_NE(r.thread, cef_control::ThreadIdOf(TID_RENDERER));
  EXPECT_NE(r.thread, cef_control::ThreadIdOf(TID_UI));
  // Exactly once: nothing more arrives after later work went through both
  // sides.
  Eval(frame, "0");
  js_support::DrainRenderThread();
  EXPECT_EQ(EvalsFor(user).size(), 1u);
}

TEST_F(EvalTest, EvaluationsInFlightKeepTheirOwnResults) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  void* first = NewUser();
  void* second = NewUser();
  void* third = NewUser();
  {
    RenderThreadBlocker blocker;
    ZincFrameEvalA(Handle(frame), "'first'", "", 0, RecordEval, first, 1);
    ZincFrameEvalA(Handle(frame), "2", "", 0, RecordEval, second, 1);
    ZincFrameEvalA(Handle(frame), "2.25", "", 0, RecordEval, third, 1);
  }
  // A synchronous one behind them.
  const EvalResult sync = Eval(frame, "true");
  EXPECT_EQ(sync.kind, 1);
  EXPECT_EQ(sync.flag, 1);
  ASSERT_TRUE(js_support::WaitForEvals(first, 1));
  ASSERT_TRUE(js_support::WaitForEvals(second, 1));
  ASSERT_TRUE(js_support::WaitForEvals(third, 1));
  ASSERT_EQ(EvalsFor(first).size(), 1u);
  EXPECT_EQ(EvalsFor(first)[0].kind, 4);
  EXPECT_EQ(EvalsFor(first)[0].text, std::optional<std::string>("first"));
  ASSERT_EQ(EvalsFor(second).size(), 1u);
  EXPECT_EQ(EvalsFor(second)[0].kind, 2);
  EXPECT_EQ(EvalsFor(second)[0].number, 2);
  ASSERT_EQ(EvalsFor(third).size(), 1u);
  EXPECT_EQ(EvalsFor(third)[0].kind, 3);
  EXPECT_EQ(EvalsFor(third)[0].real, 2.25);

  // Two synchronous callers on two threads at once.
  EvalResult a, b;
  std::thread other([&] { a = Eval(frame, "'from a thread'"); });
  b = Eval(frame, "'from the test'");
  other.join();
  EXPECT_EQ(a.text, std::optional<std::string>("from a thread"));
  EXPECT_EQ(b.text, std::optional<std::string>("from the test"));
}

// Callbacks that wait for one another, as a host that gathers several
// results in its callbacks does: each waits (a few seconds at most) until
// all have arrived.
struct Rendezvous {
  int expected = 0;
  std::atomic<int> arrived{0};
  std::atomic<int> met{0};
  std::atomic<int> left{0};
};

void ZINC_CALLBACK MeetTheOthers(int kind, const char*, int, int number,
                                 double, void* user, const char*) {
  Rendezvous* r = static_cast<Rendezvous*>(user);
  ++r->arrived;
  if (test_support::WaitUntil([r] { return r->arrived.load() >= r->expected; },
                              5000) &&
      kind == 2 && number == 7)
    ++r->met;
  ++r->left;
}

TEST_F(EvalTest, FortyAsyncCallbacksThatWaitForEachOtherAllMeet) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  Rendezvous r;
  r.expected = 40;
  for (int i = 0; i < r.expected; ++i)
    ZincFrameEvalA(Handle(frame), "3+4", "", 0, MeetTheOthers, &r, 1);
  ASSERT_TRUE(WaitFor([&] { return r.left.load() == r.expected; }, 20000));
  EXPECT_EQ(r.met.load(), r.expected)
      << "some deliveries started only after others gave up";
}

// The commonest host pattern: a synchronous evaluation from a slot that
// CEF runs on its UI thread, when a browser is made (slot 9) and when its
// page has loaded (slot 14). The render thread answers without the UI
// thread, so each call ends with its one result before the slot returns.
TEST_F(EvalTest, SyncEvaluationFromUiThreadSlotsEnds) {
  struct Seen {
    std::atomic<bool> done{false};
    size_t results = 0;
    EvalResult result;
    DWORD thread = 0;
  };
  const auto evaluate = [](Seen* seen, ZincBrowser* browser,
                           const char* code) {
    if (seen->done)
      return;
    ZincFrame* frame = ZincBrowserGetMainFrame(browser);
    void* user = NewUser();
    ZincFrameEvalA(frame, code, "", 0, RecordEval, user, 0);
    ZincRelease(frame);
    const std::vector<EvalResult> results = EvalsFor(user);
    seen->results = results.size();
    if (!results.empty())
      seen->result = results[0];
    seen->thread = GetCurrentThreadId();
    seen->done = true;
  };
  Seen created, loaded;
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnAfterCreated),
                           [&](const browser_fixture::SlotCall& call) {
                             evaluate(&created, call.browser, "1+1");
                           });
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnLoadEnd), [&](const browser_fixture::SlotCall& call) {
        if (call.frame_is_main)
          evaluate(&loaded, call.browser, "document.title + ':' + 6*7");
      });
  ASSERT_TRUE(Open("<title>t</title>"));
  ASSERT_TRUE(WaitFor([&] { return created.done && loaded.done; }));
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnAfterCreated), nullptr);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnLoadEnd), nullptr);
  const DWORD ui = cef_control::ThreadIdOf(TID_UI);
  // A new browser may have no page to evaluate in yet: the empty result,
  // or the value once it has.
  EXPECT_EQ(created.results, 1u);
  EXPECT_EQ(created.thread, ui);
  EXPECT_TRUE(created.result.kind == 0 ||
              (created.result.kind == 2 && created.result.number == 2))
      << created.result.kind;
  EXPECT_EQ(loaded.results, 1u);
  EXPECT_EQ(loaded.thread, ui);
  EXPECT_EQ(loaded.result.kind, 4);
  EXPECT_EQ(loaded.result.text, std::optional<std::string>("t:42"));
}

TEST_F(EvalTest, TheFrameNameChoosesTheFrame) {
  const std::string child =
      HtmlUrl("<script>var where = 'child';</script>");
  CefRefPtr<CefBrowser> browser =
      Open("<script>var where = 'main';</script><iframe name=\"inner\" src=\"" +
           child + "\"></iframe>");
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> inner;
  ASSERT_TRUE(WaitFor([&] {
    inner = browser->GetFrame("inner");
    return inner && Eval(inner, "typeof where").text ==
                        std::optional<std::string>("string");
  }));
  EXPECT_EQ(Eval(browser->GetMainFrame(), "where").text,
            std::optional<std::string>("main"));
  EXPECT_EQ(Eval(inner, "where").text, std::optional<std::string>("child"));
}

TEST_F(EvalTest, NullFrameDeliversNothing) {
  const size_t before = js_support::EvalCount();
  void* user = NewUser();
  ZincFrameEvalA(nullptr, "1", "", 0, RecordEval, user, 0);
  ZincFrameEvalA(nullptr, "1", "", 0, RecordEval, user, 1);
  EXPECT_EQ(js_support::EvalCount(), before);
}

TEST_F(EvalTest, SyncOnTheRenderThreadEndsAtOnceWithTheEmptyResult) {
  CefRefPtr<CefFrame> frame = OpenMainFrame();
  ASSERT_TRUE(frame);
  void* sync_user = NewUser();
  void* async_user = NewUser();
  size_t delivered_during_call = 0;
  RunOn(TID_RENDERER, [&] {
    ZincFrameEvalA(Handle(frame), "window.ran = 1", "", 0, RecordEval,
                   sync_user, 0);
    delivered_during_call = EvalsFor(sync_user).size();
    // An asynchronous one from the same thread is answered normally.
    ZincFrameEvalA(Handle(frame), "7", "", 0, RecordEval, async_user, 1);
  });
  EXPECT_EQ(delivered_during_call, 1u);
  std::vector<EvalResult> sync = EvalsFor(sync_user);
  ASSERT_EQ(sync.size(), 1u);
  ExpectOnlyKind(sync[0], 0, "sync on the render thread");
  EXPECT_EQ(sync[0].thread, cef_control::ThreadIdOf(TID_RENDERER));
  // Nothing was requested.
  EXPECT_EQ(Eval(frame, "typeof window.ran").text,
            std::optional<std::string>("undefined"));

  // Whether the render side may send a request to itself is CEF's choice;
  // either way the call ends once, off the render thread.
  ASSERT_TRUE(js_support::WaitForEvals(async_user, 1));
  const EvalResult async = EvalsFor(async_user)[0];
  EXPECT_TRUE((async.kind == 2 && async.number == 7) || async.kind == 0)
      << async.kind;
  EXPECT_NE(async.thread, cef_control::ThreadIdOf(TID_RENDERER));
  js_support::DrainRenderThread();
  EXPECT_EQ(EvalsFor(async_user).size(), 1u);
}

TEST_F(EvalTest, AForgedEvalMessageIsIgnored) {
  CefRefPtr<CefBrowser> browser = Open("<p>page</p>");
  ASSERT_TRUE(browser);
  const size_t before = js_support::EvalCount();
  // Laid out as the library's own request, with tokens that name no
  // pending evaluation.
  for (int token : {0, 1, 0x7FFFFFF0, -1, 0x12345678}) {
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("EVAL");
    CefRefPtr<CefListValue> args = message->GetArgumentList();
    args->SetSize(5);
    args->SetString(0, "");
    args->SetString(1, "window.forged = 1");
    args->SetString(2, "");
    args->SetInt(3, 0);
    args->SetInt(4, token);
    EXPECT_TRUE(browser->SendProcessMessage(PID_RENDERER, message));
  }
  // Through the library's own export, with a binary argument.
  const char bytes[] = "\x01\x02\x03\x04";
  ZincBrowserSendProcessMessageA(reinterpret_cast<ZincBrowser*>(browser.get()),
                                 1, "EVAL", bytes, 4);
  ZincBrowserSendProcessMessageA(reinterpret_cast<ZincBrowser*>(browser.get()),
                                 1, "EVAL", nullptr, 0);
  js_support::DrainRenderThread();
  EXPECT_EQ(js_support::EvalCount(), before);
  EXPECT_EQ(Eval(browser->GetMainFrame(), "typeof window.forged").text,
            std::optional<std::string>("undefined"));
}

// An evaluation that reached the render side before the close is answered
// there or ends with the empty result when the browser goes; either way
// exactly once.
void ExpectAnsweredOrEmpty(const EvalResult& r, int number,
                           const char* what) {
  if (r.kind == 0) {
    ExpectOnlyKind(r, 0, what);
  } else {
    EXPECT_EQ(r.kind, 2) << what;
    EXPECT_EQ(r.number, number) << what;
  }
}

TEST_F(EvalTest, AnEvaluationQueuedBeforeTheCloseEndsOnce) {
  CefRefPtr<CefBrowser> browser = Open("<p>page</p>");
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  void* user = NewUser();
  const int id = browser->GetIdentifier();
  {
    RenderThreadBlocker blocker;
    ZincFrameEvalA(Handle(frame), "5", "", 0, RecordEval, user, 1);
    browser->GetHost()->CloseBrowser(true);
  }
  browser = nullptr;
  browsers_.clear();
  ASSERT_TRUE(browser_fixture::WaitForClosed(id));
  ASSERT_TRUE(js_support::WaitForEvals(user, 1));
  js_support::DrainRenderThread();
  ASSERT_EQ(EvalsFor(user).size(), 1u);
  ExpectAnsweredOrEmpty(EvalsFor(user)[0], 5, "queued before the close");
  frame = nullptr;
}

TEST_F(EvalTest, AnEvaluationOfAClosingBrowserEndsWithTheEmptyResult) {
  CefRefPtr<CefBrowser> browser = Open("<p>page</p>");
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  const HWND window = browser_fixture::WindowOf(browser);
  const int id = browser->GetIdentifier();
  void* user = NewUser();
  {
    // The close gets as far as the render side, which is busy: the browser
    // is going but has not gone.
    RenderThreadBlocker blocker;
    browser->GetHost()->CloseBrowser(true);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(window); }));
    ExpectOnlyKind(Eval(frame, "5"), 0, "sync, browser closing");
    ZincFrameEvalA(Handle(frame), "5", "", 0, RecordEval, user, 1);
    ASSERT_TRUE(js_support::WaitForEvals(user, 1));
    ExpectOnlyKind(EvalsFor(user)[0], 0, "async, browser closing");
  }
  browser = nullptr;
  browsers_.clear();
  ASSERT_TRUE(browser_fixture::WaitForClosed(id));
  // After the close the frame names a browser that is gone.
  ExpectOnlyKind(Eval(frame, "5"), 0, "browser closed");
  js_support::DrainRenderThread();
  EXPECT_EQ(EvalsFor(user).size(), 1u);
  frame = nullptr;
}

TEST_F(EvalTest, ASyncEvaluationEndsWhileAnotherThreadClosesTheBrowser) {
  CefRefPtr<CefBrowser> browser = Open("<p>page</p>");
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  const HWND window = browser_fixture::WindowOf(browser);
  const int id = browser->GetIdentifier();
  std::atomic<bool> window_went{false};
  EvalResult result;
  {
    RenderThreadBlocker blocker;
    // The browser's window is a child of this thread's window: closing it
    // sends this thread messages while it waits for the result, which the
    // wait has to serve for the close to go on. Only then is the render
    // thread let go.
    std::thread closer([&] {
      browser->GetHost()->CloseBrowser(true);
      const ULONGLONG give_up = GetTickCount64() + 4000;
      while (IsWindow(window) && GetTickCount64() < give_up)
        Sleep(1);
      window_went = !IsWindow(window);
      blocker.Release();
    });
    result = Eval(frame, "5");
    closer.join();
  }
  EXPECT_TRUE(window_went.load()) << "the wait kept the close from going on";
  ExpectAnsweredOrEmpty(result, 5, "evaluated while closing");
  browser = nullptr;
  browsers_.clear();
  EXPECT_TRUE(browser_fixture::WaitForClosed(id));
  frame = nullptr;
}

TEST_F(EvalTest, AFrameThatIsGoneEndsWithTheEmptyResult) {
  CefRefPtr<CefBrowser> browser =
      Open("<iframe name=\"inner\" src=\"" + HtmlUrl("<p>inner</p>") +
           "\"></iframe>");
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> inner;
  ASSERT_TRUE(WaitFor([&] { return (inner = browser->GetFrame("inner")); }));
  ASSERT_EQ(Eval(inner, "1").kind, 2);
  const size_t loads = browser_fixture::MainFrameLoads(browser->GetIdentifier());
  browser->GetMainFrame()->LoadURL(HtmlUrl("<p>no frames</p>"));
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
  ExpectOnlyKind(Eval(inner, "1"), 0, "frame gone");
  void* user = NewUser();
  ZincFrameEvalA(Handle(inner), "1", "", 0, RecordEval, user, 1);
  ASSERT_TRUE(js_support::WaitForEvals(user, 1));
  ExpectOnlyKind(EvalsFor(user)[0], 0, "frame gone, async");
  inner = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
