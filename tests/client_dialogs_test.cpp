// Script and file dialogs as the host answers them: callback slots 24 and 25
// with their converted texts, answers given inside the slot and later from
// another thread through ZincJSDialogContinue, ZincFileDialogContinue and
// ZincFileDialogCancel, what the page then sees, and the continuation
// references given back.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_browser.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::CallsFor;
using browser_fixture::SlotCall;
using browser_fixture::WaitFor;
using browser_fixture::WaitForCalls;
using browser_fixture::WaitForLiveCount;

// A callback a slot kept with ZincAddRef, for an answer after it returned.
std::mutex g_kept_lock;
// Holds one callback at a time, together with the reference KeepCallback took for it.
void* g_kept = nullptr;

// Used as a slot hook; the callback is the last address of the call. The reference is taken before
// the pointer is stored, so a thread that finds the pointer also has a reference to give back.
void KeepCallback(const SlotCall& call) {
  void* callback = call.addresses.back();
  ZincAddRef(callback);
  std::lock_guard<std::mutex> guard(g_kept_lock);
  g_kept = callback;
}

// Moves the kept callback and its reference to the caller, who must end with ZincRelease. Null
// when no callback was kept since the last take.
void* TakeKept() {
  std::lock_guard<std::mutex> guard(g_kept_lock);
  void* kept = g_kept;
  g_kept = nullptr;
  return kept;
}

// The text a slot-24 hook answers with (ANSI).
std::string g_answer;

// The caller frees the list with ZincStrVectorDestory. No paths give an empty list, which the
// tests tell apart from a null one.
ZincStrVector* Paths(const std::vector<std::string>& paths) {
  ZincStrVector* list = ZincStrVectorAlloc();
  for (const std::string& path : paths)
    ZincStrVectorAppendA(list, path.c_str());
  return list;
}

// Checks around each test that the dialog callbacks created in it are gone again, so a reference
// left behind by a slot or a test shows up as a failure.
class ClientDialogs : public js_support::ScriptPageTest {
 protected:
  void SetUp() override {
    ScriptPageTest::SetUp();
    callbacks_at_start_ = browser_fixture::LiveCount("CefJSDialogCallback");
    file_callbacks_at_start_ =
        browser_fixture::LiveCount("CefFileDialogCallback");
  }

  // The counts are compared only after the base class has torn down, and by waiting, since a last
  // reference may be dropped on another thread.
  void TearDown() override {
    ScriptPageTest::TearDown();
    EXPECT_TRUE(WaitForLiveCount("CefJSDialogCallback", callbacks_at_start_));
    EXPECT_TRUE(
        WaitForLiveCount("CefFileDialogCallback", file_callbacks_at_start_));
  }

  // A browser that cannot be created is recorded as a failure and comes back null, so each test
  // asserts the result before using it.
  CefRefPtr<CefBrowser> OpenPage(const std::string& html) {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, js_support::HtmlUrl(html));
    EXPECT_TRUE(browser.get());
    if (browser) {
      EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
      browsers_.push_back(browser);
    }
    return browser;
  }

  // Runs |code| in the page without waiting for it (a dialog may hold it).
  void Start(const CefRefPtr<CefBrowser>& browser, const std::string& code) {
    browser->GetMainFrame()->ExecuteJavaScript(code, "", 0);
  }

  // Waits until the page's global |result| is |expected|.
  std::string WaitForResult(const CefRefPtr<CefBrowser>& browser,
                            const std::string& expected) {
    // The last value read is returned even when the wait runs out, so the caller's comparison
    // prints what the page really held.
    std::string seen;
    WaitFor([&] {
      seen = js_support::Eval(browser->GetMainFrame(), "String(result)")
                 .text.value_or("");
      return seen == expected;
    }, 5000);
    return seen;
  }

  // Live callback objects counted in SetUp, the level TearDown waits to see again.
  int callbacks_at_start_ = 0;
  int file_callbacks_at_start_ = 0;
};

// Each dialog answered inside slot 24, with the texts CEF gave converted.
TEST_F(ClientDialogs, ScriptDialogsAnsweredInsideSlot24) {
  CefRefPtr<CefBrowser> browser = OpenPage("<script>var result;</script>");
  ASSERT_TRUE(browser);
  // Answering 1 claims the dialog for the host; the hook then supplies the user's answer.
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnJSDialog), 1);
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnJSDialog), [](const SlotCall& call) {
        // 0x101 is a yes that is not simply 1: its low byte is 1, and confirm must give true for
        // it.
        ZincJSDialogContinue(
            static_cast<ZincJSDialogCallback*>(call.addresses.back()), 0x101,
            g_answer.c_str());
      });
  // An accepted prompt gives its text even when that is empty, so the last case expects an empty
  // string; a cancelled prompt would give null and read as "null".
  struct Case {
    const char* code;
    int type;
    const char* message;
    const char* prompt;
    const char* answer;
    const char* result;
  } cases[] = {
      {"result = alert('Hi')", 0, "Hi", "", "", "undefined"},
      {"result = confirm('Sure?')", 1, "Sure?", "", "", "true"},
      {"result = prompt('Name', 'Ann')", 2, "Name", "Ann", "Bob", "Bob"},
      {"result = prompt('Empty')", 2, "Empty", "", nullptr, ""},
  };
  for (const Case& c : cases) {
    // Emptying the log lets the check below demand exactly one call for this case.
    browser_fixture::ClearLog();
    // Overwrites the previous case's result, so a dialog that never answers cannot pass on an old
    // value.
    js_support::Eval(browser->GetMainFrame(), "result = 'none'");
    // A std::string cannot be made from a null pointer, so the null answer turns into an empty
    // text here.
    g_answer = c.answer ? c.answer : "";
    // Waiting for the script is possible because the hook answers before the slot returns; a
    // dialog left open would hold this call, which is why the later tests use Start.
    js_support::EvalResult ran = js_support::Eval(browser->GetMainFrame(),
                                                  std::string(c.code) +
                                                      "; String(result)");
    EXPECT_EQ(ran.text.value_or("?"), c.result) << c.code;
    std::vector<SlotCall> calls =
        CallsFor(ZINC_SLOT_INDEX(OnJSDialog), browser->GetIdentifier());
    ASSERT_EQ(calls.size(), 1u) << c.code;
    EXPECT_EQ(calls[0].thread, cef_control::ThreadIdOf(TID_UI));
    EXPECT_EQ(calls[0].ints, (std::vector<int>{c.type}));
    ASSERT_EQ(calls[0].texts.size(), 4u);
    EXPECT_TRUE(calls[0].texts[0].has_value());  // the origin
    EXPECT_EQ(calls[0].texts[2], std::string(c.message));
    EXPECT_EQ(calls[0].texts[3], std::string(c.prompt));
  }
  // A null callback is harmless.
  ZincJSDialogContinue(nullptr, 1, "x");
}

// A host that shows its own dialog keeps the callback and answers later,
// from another thread; the page waits until then. The answer's text goes
// through the ANSI code page both ways.
TEST_F(ClientDialogs, PromptAnsweredLaterFromAnotherThread) {
  CefRefPtr<CefBrowser> browser = OpenPage("<script>var result;</script>");
  ASSERT_TRUE(browser);
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnJSDialog), 1);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnJSDialog), KeepCallback);
  // One character the code page has and one it lacks: the first must arrive as its ANSI bytes, the
  // second as a question mark.
  const std::wstring question = L"Q " + facts_.present + facts_.absent;
  Start(browser, "result = prompt(" + js_support::JsLiteral(question) +
                     ", 'd');");
  ASSERT_TRUE(
      WaitForCalls(ZINC_SLOT_INDEX(OnJSDialog), 1, browser->GetIdentifier()));
  SlotCall call =
      CallsFor(ZINC_SLOT_INDEX(OnJSDialog), browser->GetIdentifier())[0];
  EXPECT_EQ(call.texts[2], "Q " + facts_.present_bytes + "?");
  EXPECT_EQ(call.texts[3], std::string("d"));

  void* kept = TakeKept();
  ASSERT_TRUE(kept);
  // Only the character the code page has is used, as the other could not make the way back
  // unchanged.
  const std::string answer = "A " + facts_.present_bytes;
  // The thread works on its own copies of the pointer and the text, and the join makes sure both
  // answers and the release are done before the page is checked.
  std::thread([kept, answer] {
    ZincJSDialogContinue(static_cast<ZincJSDialogCallback*>(kept), 1,
                         answer.c_str());
    // A second answer changes nothing.
    ZincJSDialogContinue(static_cast<ZincJSDialogCallback*>(kept), 1, "late");
    // Gives back the reference KeepCallback took; without it TearDown would still count a live
    // callback.
    ZincRelease(kept);
  }).join();
  EXPECT_EQ(WaitForResult(browser, answer), answer);

  // A kept confirm given back unanswered is cancelled.
  browser_fixture::ClearLog();
  // The hook is still KeepCallback, so this second dialog is kept in the same way.
  Start(browser, "result = confirm('ok?');");
  ASSERT_TRUE(
      WaitForCalls(ZINC_SLOT_INDEX(OnJSDialog), 1, browser->GetIdentifier()));
  // Dropping the kept reference without an answer must not leave the page waiting: confirm returns
  // false.
  ZincRelease(TakeKept());
  EXPECT_EQ(WaitForResult(browser, "false"), "false");
}

// With slot 24 null the engine's own dialog takes it.
TEST_F(ClientDialogs, NullSlot24LeavesTheDialogToCef) {
  CefRefPtr<CefBrowser> browser = OpenPage("<script>var result;</script>");
  ASSERT_TRUE(browser);
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnJSDialog), false);
  // The list of dialogs the engine handled itself keeps growing, so the test compares with its
  // size before the call.
  const size_t before = cef_control::DefaultJSDialogs().size();
  js_support::Eval(browser->GetMainFrame(), "result = confirm('own?')");
  ASSERT_EQ(cef_control::DefaultJSDialogs().size(), before + 1);
  EXPECT_EQ(cef_control::DefaultJSDialogs().back(), "confirm: own?");
}

// A file input asks slot 25; the host's two paths fill the input, a
// cancel leaves it empty.
TEST_F(ClientDialogs, FileInputContinuedWithTwoPathsOrCancelled) {
  // The page writes result only in its change handler, so "none" means that no change event came.
  CefRefPtr<CefBrowser> browser = OpenPage(
      "<script>var result = 'none';"
      "var input = document.createElement('input');"
      "input.type = 'file'; input.multiple = true;"
      "input.accept = '.txt, image/*';"
      "input.addEventListener('change', function () {"
      "  var names = [];"
      "  for (var i = 0; i < input.files.length; ++i)"
      "    names.push(input.files[i].name);"
      "  result = names.join(',');"
      "});</script>");
  ASSERT_TRUE(browser);
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnFileDialog), 1);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnFileDialog), KeepCallback);

  // The click is started without waiting, because the dialog stays open until the test answers it.
  Start(browser, "input.click();");
  ASSERT_TRUE(
      WaitForCalls(ZINC_SLOT_INDEX(OnFileDialog), 1, browser->GetIdentifier()));
  SlotCall call =
      CallsFor(ZINC_SLOT_INDEX(OnFileDialog), browser->GetIdentifier())[0];
  EXPECT_EQ(call.thread, cef_control::ThreadIdOf(TID_UI));
  EXPECT_EQ(call.ints, (std::vector<int>{1, 0}));  // open multiple, filter 0
  EXPECT_EQ(call.texts, (std::vector<std::optional<std::string>>{"", ""}));
  EXPECT_EQ(call.list, (std::vector<std::string>{".txt", "image/*"}));

  void* kept = TakeKept();
  ASSERT_TRUE(kept);
  ZincStrVector* paths = Paths({"C:\\data\\a.txt", "C:\\data\\b " +
                                                       facts_.present_bytes +
                                                       ".png"});
  // A null list uses up nothing: the same callback must still take the real answer from the thread
  // below.
  ZincFileDialogContinue(static_cast<ZincFileDialogCallback*>(kept), 0,
                         nullptr);  // nothing is called
  std::thread([kept, paths] {
    ZincFileDialogContinue(static_cast<ZincFileDialogCallback*>(kept), 0,
                           paths);
    ZincRelease(kept);
  }).join();
  ZincStrVectorDestory(paths);  // only read during the call
  // The page sees file names without their folders, in the order of the list.
  const std::string names = "a.txt,b " + facts_.present_bytes + ".png";
  EXPECT_EQ(WaitForResult(browser, names), names);

  // Cancelled: no change, the input keeps what it had.
  browser_fixture::ClearLog();
  // The first round left the two names in result; the reset makes an unwanted second change event
  // visible.
  js_support::Eval(browser->GetMainFrame(), "result = 'none'");
  Start(browser, "input.click();");
  ASSERT_TRUE(
      WaitForCalls(ZINC_SLOT_INDEX(OnFileDialog), 1, browser->GetIdentifier()));
  kept = TakeKept();
  ZincFileDialogCancel(static_cast<ZincFileDialogCallback*>(kept));
  ZincRelease(kept);
  ZincFileDialogCancel(nullptr);
  // The wanted value is already there, so waiting for it would prove nothing. Passing through the
  // render thread, the UI thread and the render thread again gives a change event the time to
  // arrive first.
  js_support::DrainRenderThread();
  browser_fixture::RunOn(TID_UI, [] {});
  js_support::DrainRenderThread();
  EXPECT_EQ(WaitForResult(browser, "none"), "none");
  EXPECT_EQ(js_support::Eval(browser->GetMainFrame(), "input.files.length")
                .number,
            2);
}

// The host's RunFileDialog: what Continue and a release unanswered give the
// dialog's own callback; with slot 25 null the engine cancels it itself.
class DismissedRecorder : public CefRunFileDialogCallback {
 public:
  // The three values are stored under one lock, so a test that sees calls() reach 1 also reads the
  // filter and count of that same call.
  void OnFileDialogDismissed(int selected_accept_filter,
                             const std::vector<CefString>& file_paths)
      OVERRIDE {
    std::lock_guard<std::mutex> guard(lock_);
    filter_ = selected_accept_filter;
    count_ = static_cast<int>(file_paths.size());
    ++calls_;
  }
  int calls() {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_;
  }
  int filter() {
    std::lock_guard<std::mutex> guard(lock_);
    return filter_;
  }
  int count() {
    std::lock_guard<std::mutex> guard(lock_);
    return count_;
  }

 private:
  std::mutex lock_;
  // The -1 values cannot be mistaken for a real answer with filter 0 or no files.
  int calls_ = 0, filter_ = -1, count_ = -1;
  IMPLEMENT_REFCOUNTING(DismissedRecorder);
};

// Runs a save dialog twice through the host, then an open dialog with the slot unbound. The
// dialog's own callback must be called once each time, with no paths.
TEST_F(ClientDialogs, RunFileDialogContinuedEmptyOrLeftToCef) {
  CefRefPtr<CefBrowser> browser = OpenPage("page");
  ASSERT_TRUE(browser);
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnFileDialog), 1);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(OnFileDialog), KeepCallback);
  std::vector<CefString> filters = {".png"};
  // The dialog opens with filter 1. Answering with 3 shows that the host's filter is passed on;
  // the null list passes nothing on, so there the release reports the 1 the dialog began with.
  struct Case {
    bool empty_list;  // else a null list, then the callback released
    int filter;
  } cases[] = {{true, 3}, {false, 1}};
  for (const Case& c : cases) {
    browser_fixture::ClearLog();
    // A fresh recorder for each case keeps the count of calls starting at 0.
    CefRefPtr<DismissedRecorder> recorder = new DismissedRecorder();
    browser->GetHost()->RunFileDialog(FILE_DIALOG_SAVE, "Save as",
                                      "C:\\out.png", filters, 1, recorder);
    ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnFileDialog), 1,
                             browser->GetIdentifier()));
    SlotCall call =
        CallsFor(ZINC_SLOT_INDEX(OnFileDialog), browser->GetIdentifier())[0];
    EXPECT_EQ(call.texts[0], std::string("Save as"));
    EXPECT_EQ(call.texts[1], std::string("C:\\out.png"));
    EXPECT_EQ(call.ints, (std::vector<int>{FILE_DIALOG_SAVE, 1}));
    void* kept = TakeKept();
    if (c.empty_list) {
      ZincStrVector* none = Paths({});
      ZincFileDialogContinue(static_cast<ZincFileDialogCallback*>(kept),
                             c.filter, none);
      ZincStrVectorDestory(none);
    } else {
      ZincFileDialogContinue(static_cast<ZincFileDialogCallback*>(kept),
                             c.filter, nullptr);
    }
    // For the empty list this only returns the reference, as the answer was already given. For the
    // null list it is what ends the dialog.
    ZincRelease(kept);
    // The callback may come later on another thread, so its call is awaited before the values are
    // read.
    EXPECT_TRUE(WaitFor([&] { return recorder->calls() == 1; }));
    EXPECT_EQ(recorder->filter(), c.filter) << c.empty_list;
    EXPECT_EQ(recorder->count(), 0);
  }

  // The hook no longer runs from here on, so no callback is kept and there is nothing to release.
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnFileDialog), false);
  const size_t before = cef_control::DefaultFileDialogs().size();
  CefRefPtr<DismissedRecorder> recorder = new DismissedRecorder();
  browser->GetHost()->RunFileDialog(FILE_DIALOG_OPEN, "", "", filters, 0,
                                    recorder);
  EXPECT_TRUE(WaitFor([&] { return recorder->calls() == 1; }));
  EXPECT_EQ(recorder->count(), 0);
  ASSERT_EQ(cef_control::DefaultFileDialogs().size(), before + 1);
  EXPECT_EQ(cef_control::DefaultFileDialogs().back(), "open: ");
}

}  // namespace

// The value BrowserMain returns becomes the exit code of the test program.
int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
