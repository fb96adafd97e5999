// ZincFrameGetSourceA / ZincFrameGetTextA as a host sees them: the text in
// the ANSI code page with its byte length, one delivery per call on the
// right thread, the refusal of synchronous calls on CEF's UI and render
// threads, and an end to every wait, also for a frame whose browser is gone.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/cef_control.h"
#include "include/cef_task.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::RunOn;
using js_support::Ansi;
using js_support::Handle;
using js_support::NewUser;
using js_support::RecordText;
using js_support::TextResult;
using js_support::TextsFor;

// Both exports share this signature, so a test can loop over kExports. The final int chooses the
// mode: 0 delivers before the call returns, 1 delivers on another thread.
typedef int(ZINC_API* PageTextExport)(ZincFrame*, ZincTextCallback, void*,
                                      int);

struct Export {
  const char* name;
  PageTextExport get;
};
// Tests index this table, so entry 0 must stay the source export and entry 1 the text export.
const Export kExports[] = {{"ZincFrameGetSourceA", ZincFrameGetSourceA},
                           {"ZincFrameGetTextA", ZincFrameGetTextA}};

class PageTextTest : public js_support::ScriptPageTest {
 protected:
  // The base class goes first, so that what it prepares is in place before the inherited facts_ is
  // read for words_.
  void SetUp() override {
    ScriptPageTest::SetUp();
    // Visible text with characters the code page has and one it lacks.
    words_ = L"Zinc " + facts_.present + L" " + facts_.absent + L" text";
    html_ = L"<html><head><title>t</title></head><body><p>" + words_ +
            L"</p></body></html>";
  }

  // Uses EXPECT because a function that returns a value cannot contain ASSERT. Null means that no
  // browser was created; a failed load is recorded but still yields the main frame.
  CefRefPtr<CefFrame> Open(const std::wstring& html) {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, js_support::HtmlUrl(js_support::Utf8(html)));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    // Kept in the order of opening; the test that closes its browser relies on its page being
    // browsers_[0].
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser->GetMainFrame();
  }

  // Runs |get| synchronously; expects exactly one delivery, on this thread,
  // before the export returned.
  TextResult GetSync(const Export& e, const CefRefPtr<CefFrame>& frame) {
    // A fresh user pointer is the key under which the deliveries of RecordText are found again, so
    // an earlier call cannot be mistaken for this one.
    void* user = NewUser();
    EXPECT_EQ(e.get(Handle(frame), RecordText, user, 0), 1) << e.name;
    // Read at once, without WaitForTexts: a delivery still under way when the export returned
    // would show here as a count of 0.
    std::vector<TextResult> texts = TextsFor(user);
    EXPECT_EQ(texts.size(), 1u) << e.name;
    if (texts.empty())
      return TextResult();
    EXPECT_EQ(texts[0].thread, GetCurrentThreadId()) << e.name;
    return texts[0];
  }

  // An ASSERT here leaves this helper, not the calling test. The first check tells a null text
  // from an empty one, which is a valid result with length 0.
  static void ExpectText(const TextResult& r, const std::string& expected,
                         const char* what) {
    ASSERT_TRUE(r.text) << what;
    EXPECT_EQ(*r.text, expected) << what;
    EXPECT_EQ(r.length, static_cast<int>(r.text->size())) << what;
  }

  std::wstring words_, html_;
};

TEST_F(PageTextTest, SourceAndTextArriveInTheAnsiCodePage) {
  CefRefPtr<CefFrame> frame = Open(html_);
  ASSERT_TRUE(frame);
  const TextResult source = GetSync(kExports[0], frame);
  ExpectText(source, Ansi(html_), "source");
  const TextResult text = GetSync(kExports[1], frame);
  ASSERT_TRUE(text.text);
  // Looks for the words instead of comparing the whole, so whitespace around the paragraph does
  // not matter. The next check, that no paragraph tag is left, tells text from source.
  EXPECT_NE(text.text->find(Ansi(words_)), std::string::npos) << *text.text;
  EXPECT_EQ(text.text->find("<p>"), std::string::npos) << *text.text;
  EXPECT_EQ(text.length, static_cast<int>(text.text->size()));
  // The length counts bytes of the converted text, which hold the code
  // page's default character for what it lacks.
  EXPECT_NE(text.text->find(facts_.present_bytes + " ?"), std::string::npos);
  // Code page 936 stores a Chinese character in two bytes, so the byte length must exceed the
  // count of wide characters; a length taken before the conversion would equal that count and
  // fail.
  if (facts_.code_page == 936) {
    EXPECT_GT(source.length, static_cast<int>(html_.size()));
  }
}

TEST_F(PageTextTest, APageWithoutTextGivesAnEmptyText) {
  CefRefPtr<CefFrame> frame = Open(L"<p></p>");
  ASSERT_TRUE(frame);
  // The loop value is passed on as the mode. WaitForTexts suits both, as a synchronous delivery is
  // already recorded when it is reached.
  for (int async : {0, 1}) {
    void* user = NewUser();
    EXPECT_EQ(ZincFrameGetTextA(Handle(frame), RecordText, user, async), 1);
    ASSERT_TRUE(js_support::WaitForTexts(user, 1));
    ExpectText(TextsFor(user)[0], "", async ? "async" : "sync");
  }
  // The source of such a page is its markup.
  ExpectText(GetSync(kExports[0], frame), "<p></p>", "source");
}

TEST_F(PageTextTest, AsyncDeliversOnceOnAWorker) {
  CefRefPtr<CefFrame> frame = Open(html_);
  ASSERT_TRUE(frame);
  for (const Export& e : kExports) {
    void* user = NewUser();
    EXPECT_EQ(e.get(Handle(frame), RecordText, user, 1), 1) << e.name;
    ASSERT_TRUE(js_support::WaitForTexts(user, 1)) << e.name;
    const TextResult r = TextsFor(user)[0];
    EXPECT_NE(r.thread, GetCurrentThreadId()) << e.name;
    EXPECT_NE(r.thread, cef_control::ThreadIdOf(TID_UI)) << e.name;
    EXPECT_NE(r.thread, cef_control::ThreadIdOf(TID_RENDERER)) << e.name;
    // A synchronous call behind it has gone through every side.
    GetSync(e, frame);
    EXPECT_EQ(TextsFor(user).size(), 1u) << e.name;
  }
}

TEST_F(PageTextTest, RetrievalsInFlightKeepTheirOwnTexts) {
  CefRefPtr<CefFrame> first = Open(L"<p>first page</p>");
  CefRefPtr<CefFrame> second = Open(L"<p>second page</p>");
  ASSERT_TRUE(first && second);
  // All four retrievals start before the first wait, so they can overlap. Each has its own user
  // pointer, which ties a text to its request whatever the order of arrival.
  void* users[4] = {NewUser(), NewUser(), NewUser(), NewUser()};
  EXPECT_EQ(ZincFrameGetSourceA(Handle(first), RecordText, users[0], 1), 1);
  EXPECT_EQ(ZincFrameGetSourceA(Handle(second), RecordText, users[1], 1), 1);
  EXPECT_EQ(ZincFrameGetTextA(Handle(first), RecordText, users[2], 1), 1);
  EXPECT_EQ(ZincFrameGetTextA(Handle(second), RecordText, users[3], 1), 1);
  for (void* user : users)
    ASSERT_TRUE(js_support::WaitForTexts(user, 1));
  ExpectText(TextsFor(users[0])[0], "<p>first page</p>", "first source");
  ExpectText(TextsFor(users[1])[0], "<p>second page</p>", "second source");
  ASSERT_TRUE(TextsFor(users[2])[0].text);
  ASSERT_TRUE(TextsFor(users[3])[0].text);
  EXPECT_NE(TextsFor(users[2])[0].text->find("first page"), std::string::npos);
  EXPECT_NE(TextsFor(users[3])[0].text->find("second page"),
            std::string::npos);
  // Counted again once all four have arrived, so a second text under the same user shows as 2.
  for (void* user : users)
    EXPECT_EQ(TextsFor(user).size(), 1u);
}

TEST_F(PageTextTest, SyncCallsOnTheUiAndRenderThreadsAreRefused) {
  CefRefPtr<CefFrame> frame = Open(html_);
  ASSERT_TRUE(frame);
  for (const Export& e : kExports) {
    for (CefThreadId thread : {TID_UI, TID_RENDERER}) {
      void* sync_user = NewUser();
      void* async_user = NewUser();
      // -1 is neither of the accepted answers, so a task that did not run cannot pass. The lambda
      // writes both by reference, which relies on RunOn returning after the task has run.
      int sync_result = -1, async_result = -1;
      RunOn(thread, [&] {
        sync_result = e.get(Handle(frame), RecordText, sync_user, 0);
        async_result = e.get(Handle(frame), RecordText, async_user, 1);
      });
      EXPECT_EQ(sync_result, 0) << e.name << " on thread " << thread;
      EXPECT_EQ(async_result, 1) << e.name << " on thread " << thread;
      ASSERT_TRUE(js_support::WaitForTexts(async_user, 1)) << e.name;
      // Gives a delivery wrongly queued for sync_user time to arrive before the next line expects
      // none.
      GetSync(e, frame);
      EXPECT_TRUE(TextsFor(sync_user).empty()) << e.name;
    }
  }
}

TEST_F(PageTextTest, ANullFrameIsRefused) {
  // The user pointers below are thrown away, so the total over all users is compared instead.
  const size_t before = js_support::TextCount();
  for (const Export& e : kExports) {
    EXPECT_EQ(e.get(nullptr, RecordText, NewUser(), 0), 0) << e.name;
    EXPECT_EQ(e.get(nullptr, RecordText, NewUser(), 1), 0) << e.name;
  }
  EXPECT_EQ(js_support::TextCount(), before);
}

TEST_F(PageTextTest, AFrameWhoseBrowserIsGoneStillEndsTheWait) {
  CefRefPtr<CefFrame> frame = Open(html_);
  ASSERT_TRUE(frame);
  // The reference in frame outlives the browser, so the exports get a live object with no browser
  // behind it. They must still answer 1 and deliver an empty text.
  EXPECT_TRUE(browser_fixture::CloseAndWait(browsers_[0], true));
  for (const Export& e : kExports) {
    const TextResult sync = GetSync(e, frame);
    ExpectText(sync, "", e.name);
    void* user = NewUser();
    EXPECT_EQ(e.get(Handle(frame), RecordText, user, 1), 1);
    ASSERT_TRUE(js_support::WaitForTexts(user, 1)) << e.name;
    ExpectText(TextsFor(user)[0], "", e.name);
  }
  frame = nullptr;
}

TEST_F(PageTextTest, ANullCallbackIsHarmless) {
  CefRefPtr<CefFrame> frame = Open(html_);
  ASSERT_TRUE(frame);
  for (const Export& e : kExports) {
    EXPECT_EQ(e.get(Handle(frame), nullptr, nullptr, 0), 1) << e.name;
    EXPECT_EQ(e.get(Handle(frame), nullptr, nullptr, 1), 1) << e.name;
    // A normal retrieval after the two calls without a callback shows that the export still works.
    GetSync(e, frame);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
