// The reads the library puts to CEF's UI thread (zoom level, windowless
// frame rate) while the UI thread itself waits in the library: a UI-thread
// task runs a synchronous evaluation or cookie listing, and the thread that
// wait depends on (render or IO, directly or through another wait) asks for
// a UI-thread read from inside a slot. Each cycle must end with the real
// value read, never hang.
#include <windows.h>

#include <ctype.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/cef_task.h"
#include "support/browser_fixture.h"
#include "support/function_task.h"
#include "support/js_support.h"
#include "support/test_server.h"
#include "zincaro.h"

namespace {

using browser_fixture::SetHook;
using browser_fixture::SetResult;
using browser_fixture::SlotCall;

enum Slot {
  kContextCreated = 16,
  kExecute = 20,
  kBeforeResourceLoad = 21,
};

// What the UI-thread task waits for, in the library.
enum class UiWait { kEvaluation, kCookieListing };
// Where the UI-thread read is asked from.
enum class Reader {
  kNativeFunction,         // slot 20, render thread
  kListingThenFunction,    // slot 20 after a cookie listing of its own
  kRequestEvent,           // slot 21, IO thread
};
enum class Read { kZoom, kFrameRate };

struct Case {
  const char* name;
  UiWait wait;
  Reader reader;
  Read read;
  // Evaluated synchronously on the UI thread (UiWait::kEvaluation), or
  // asynchronously from the test thread to start the request whose slot 21
  // lists cookies on the UI thread (UiWait::kCookieListing).
  const char* script;
};

const char kSyncXhr[] =
    "var x = new XMLHttpRequest(); x.open('GET', '/net/echo?ui-read', false);"
    " x.send(); x.status";
const char kAsyncXhr[] =
    "var y = new XMLHttpRequest(); y.open('GET', '/net/echo?ui-read');"
    " y.send(); 0";

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case kCases[] = {
    {"evaluation, function reads the zoom", UiWait::kEvaluation,
     Reader::kNativeFunction, Read::kZoom, "app.f()"},
    {"evaluation, function reads the frame rate", UiWait::kEvaluation,
     Reader::kNativeFunction, Read::kFrameRate, "app.f()"},
    {"evaluation, function lists cookies then reads the zoom",
     UiWait::kEvaluation, Reader::kListingThenFunction, Read::kZoom,
     "app.f()"},
    {"evaluation, synchronous request whose slot 21 reads the zoom",
     UiWait::kEvaluation, Reader::kRequestEvent, Read::kZoom, kSyncXhr},
    {"cookie listing while slot 21 reads the zoom", UiWait::kCookieListing,
     Reader::kRequestEvent, Read::kZoom, kAsyncXhr},
    {"cookie listing while slot 21 reads the frame rate",
     UiWait::kCookieListing, Reader::kRequestEvent, Read::kFrameRate,
     kAsyncXhr},
};

const double kZoom = 1.5;
const int kFrameRate = 30;  // CEF's default for a windowed browser

void ZINC_CALLBACK IgnoreCookie(int, const char*, const char*, const char*,
                                int, int, int, const ZincTime*, void*) {}

void ZINC_CALLBACK CountEval(int kind, const char*, int, int, double,
                             void* user, const char*) {
  static_cast<std::atomic<int>*>(user)->fetch_add(kind == 0 ? 100 : 1);
}

void ListCookies() {
  ZincCookieManager* manager = ZincCookieInitFromGlobal();
  ZincCookieGetAllCookies(manager, IgnoreCookie, nullptr);
  ZincRelease(manager);
}

class UiReadsTest : public js_support::ScriptPageTest,
                    public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    ScriptPageTest::SetUp();
    SetHook(kContextCreated, [](const SlotCall&) {
      ZincV8Object* app = ZincV8SpecCreateAccessor("app");
      ZincV8SpecRegisterFunction(app, "f");
      ZincRelease(app);
    });
    SetResult(kExecute, 1);
  }

  void TearDown() override {
    if (host_)
      ZincRelease(host_);
    ScriptPageTest::TearDown();
  }

  // A page of the loopback server, so that its requests are same-origin.
  CefRefPtr<CefFrame> Open() {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, test_server::HttpUrl("/net/frame"));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    host_ = ZincBrowserGetHost(reinterpret_cast<ZincBrowser*>(browser.get()));
    return browser->GetMainFrame();
  }

  // The read of |c|, as the host makes it from the slot's thread.
  void ReadAndRecord(Read read) {
    const double value = read == Read::kZoom
                             ? ZincBrowserHostGetZoomLevel(host_)
                             : ZincBrowserHostGetWindowlessFrameRate(host_);
    std::lock_guard<std::mutex> guard(lock_);
    values_.push_back(value);
  }

  std::vector<double> Values() {
    std::lock_guard<std::mutex> guard(lock_);
    return values_;
  }

  ZincBrowserHost* host_ = nullptr;
  std::mutex lock_;
  std::vector<double> values_;
};

TEST_P(UiReadsTest, AReadAskedWhileTheUiThreadWaitsIsAnswered) {
  const Case& c = GetParam();
  CefRefPtr<CefFrame> frame = Open();
  ASSERT_TRUE(frame);
  ZincBrowserHostSetZoomLevel(host_, kZoom);
  ASSERT_EQ(ZincBrowserHostGetZoomLevel(host_), kZoom);
  ZincFrame* frame_handle = js_support::Handle(frame);
  {
    std::atomic<bool> armed{true};
    std::atomic<bool> ui_done{false};
    std::atomic<int> evals{0};

    // What the UI thread does: its task waits in the library.
    auto ui_wait = [&, c] {
      if (c.wait == UiWait::kEvaluation)
        ZincFrameEvalA(frame_handle, c.script, "", 0, CountEval, &evals, 0);
      else
        ListCookies();
      ui_done.store(true);
    };

    if (c.reader == Reader::kRequestEvent) {
      SetHook(kBeforeResourceLoad, [&, c, ui_wait](const SlotCall&) {
        if (!armed.exchange(false))
          return;
        // The UI thread starts waiting before the read's own task can
        // reach it.
        if (c.wait == UiWait::kCookieListing)
          CefPostTask(TID_UI, new test_support::FunctionTask(ui_wait));
        ReadAndRecord(c.read);
      });
    } else {
      SetHook(kExecute, [&, c](const SlotCall& call) {
        if (c.reader == Reader::kListingThenFunction)
          ListCookies();
        ReadAndRecord(c.read);
        js_support::AppendInt(static_cast<ZincV8Value*>(call.addresses[1]),
                              7);
      });
    }

    if (c.wait == UiWait::kEvaluation) {
      ASSERT_TRUE(CefPostTask(TID_UI, new test_support::FunctionTask(ui_wait)));
    } else {
      ZincFrameEvalA(frame_handle, c.script, "", 0, CountEval, &evals, 1);
    }
    ASSERT_TRUE(browser_fixture::WaitFor([&] { return ui_done.load(); },
                                         20000))
        << "the UI thread still waits";
    if (c.wait == UiWait::kEvaluation) {
      EXPECT_EQ(evals.load(), 1) << "one result, not the empty one";
    }
    const double expected = c.read == Read::kZoom ? kZoom : kFrameRate;
    EXPECT_EQ(Values(), std::vector<double>{expected});
    SetHook(kBeforeResourceLoad, nullptr);
    SetHook(kExecute, nullptr);
    browser_fixture::WaitFor([&] { return evals.load() >= 1; });
  }
}

INSTANTIATE_TEST_SUITE_P(Cycles, UiReadsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p) {
                             if (isalnum(static_cast<unsigned char>(*p)))
                               name += *p;
                           }
                           return name;
                         });

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
