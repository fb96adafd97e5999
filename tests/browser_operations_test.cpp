// Browser creation and the browser and frame exports, on real browsers of
// the runtime: child windows of a parent window owned by this thread, a page
// with a named and an unnamed iframe, references counted back to where each
// test started.
#include <gtest/gtest.h>

#include <string.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_navigation_entry.h"
#include "include/cef_request.h"
#include "include/cef_request_context.h"
#include "support/browser_fixture.h"
#include "support/test_support.h"
#include "support/url_request.h"
#include "zincaro.h"

namespace {

using browser_fixture::BrowserTest;
using browser_fixture::CallsFor;
using browser_fixture::CloseAndWait;
using browser_fixture::CreateChildBrowser;
using browser_fixture::CreateParentWindow;
using browser_fixture::LiveCount;
using browser_fixture::SlotCall;
using browser_fixture::TakeCreated;
using browser_fixture::WaitFor;
using browser_fixture::WaitForCalls;
using browser_fixture::WaitForMainFrameLoad;
using browser_fixture::WindowOf;
using test_support::NewUrlRequest;

// A page with a named and an unnamed child frame.
const char kFramesPage[] =
    "data:text/html,<html><head><title>frames</title></head><body>"
    "<iframe name=\"left\" src=\"about:blank\"></iframe>"
    "<iframe src=\"about:blank\"></iframe></body></html>";

// The handle is the CefBrowser's own address and carries no reference of its own. It stays usable
// only while some CefRefPtr holds the browser, and must not be passed to ZincRelease. The frame
// overload below works the same way.
ZincBrowser* Handle(const CefRefPtr<CefBrowser>& browser) {
  return reinterpret_cast<ZincBrowser*>(browser.get());
}
ZincFrame* Handle(const CefRefPtr<CefFrame>& frame) {
  return reinterpret_cast<ZincFrame*>(frame.get());
}
// Turns a frame an export returned into a CefRefPtr, for tests that want to keep it past the next
// few lines. The pointer takes a second reference before ZincRelease gives back the export's one.
// In the other order the count could reach zero and the frame be gone before it is held. A null
// frame gives an empty pointer and releases nothing.
CefRefPtr<CefFrame> Adopt(ZincFrame* frame) {
  CefRefPtr<CefFrame> object(reinterpret_cast<CefFrame*>(frame));
  if (frame)
    ZincRelease(frame);  // the CefRefPtr holds the reference now
  return object;
}

// The browser created by the next slot 9 after |known_creations| of them.
CefRefPtr<CefBrowser> WaitForNewBrowser(size_t known_creations) {
  if (!WaitForCalls(ZINC_SLOT_INDEX(OnAfterCreated), known_creations + 1))
    return nullptr;
  return TakeCreated(
      browser_fixture::Calls(ZINC_SLOT_INDEX(OnAfterCreated))[known_creations]
          .browser_id);
}

// Copies the list out, so a test can compare the values after the list is destroyed. Destroying it
// stays the caller's job. The bound is used as a count: the last index read is one below it.
std::vector<long long> Identifiers(ZincInt64Vector* list) {
  std::vector<long long> ids;
  for (int i = 0; i < ZincInt64VectorGetBound(list); ++i)
    ids.push_back(ZincInt64VectorGetElement(list, i));
  return ids;
}

// Like Identifiers, copies the entries and leaves the list to the caller.
std::vector<std::string> Names(ZincStrVector* list) {
  std::vector<std::string> names;
  for (int i = 0; i < ZincStrVectorGetBound(list); ++i) {
    char buffer[256] = {};
    int n = ZincStrVectorGetElementA(list, i, buffer, 255);
    // The returned length gives the string its size, so an empty name becomes an empty entry and
    // keeps its place in the result.
    names.push_back(std::string(buffer, n));
  }
  return names;
}

std::string FrameName(ZincFrame* frame) {
  char buffer[256] = {};
  // The export writes no terminator, so the returned length says where the name ends. A null frame
  // returns 0 and gives an empty string.
  int n = ZincFrameGetNameA(frame, buffer, 255);
  return std::string(buffer, n);
}

// The URLs of the browser's history entries, as GetNavigationEntries
// visits them, the current one marked " *"; empty when the visit never
// ended.
std::vector<std::string> EntryUrls(CefRefPtr<CefBrowser> browser) {
  class Entries : public CefNavigationEntryVisitor {
   public:
    bool Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index,
               int total) override {
      urls.push_back(entry->GetURL().ToString() + (current ? " *" : ""));
      if (index + 1 == total)
        done = true;
      return true;
    }
    std::vector<std::string> urls;
    std::atomic<bool> done{false};
    IMPLEMENT_REFCOUNTING(Entries);
  };
  CefRefPtr<Entries> entries = new Entries;
  browser->GetHost()->GetNavigationEntries(entries, false);
  if (!browser_fixture::WaitFor([&] { return entries->done.load(); }))
    return std::vector<std::string>();
  return entries->urls;
}

std::string FrameUrl(ZincFrame* frame) {
  char buffer[512] = {};
  int n = ZincFrameGetURLA(frame, buffer, 511);
  return std::string(buffer, n);
}

// The slots called for a browser so far, with their texts, for failure
// messages.
std::string SlotTrace(int browser_id) {
  // Keeps the order of the calls and puts each on a line of its own. A null text prints as
  // [(null)], which sets it apart from an empty one, printed as [].
  std::string trace;
  for (const SlotCall& call : browser_fixture::Calls()) {
    if (call.browser_id != browser_id)
      continue;
    trace += "\n  slot " + std::to_string(call.slot);
    for (const auto& text : call.texts)
      trace += " [" + text.value_or("(null)") + "]";
  }
  return trace;
}

// ---------------------------------------------------------------------------
// Creation.

class BrowserCreation : public BrowserTest {};

// In a process where no client exists yet, creation calls that are refused
// for a missing record make none; the first accepted one does. The library's
// client is internal, so a host program linked with the library's objects
// reports it.
TEST_F(BrowserCreation, RefusedCallsMakeNoClient) {
  test_support::ChildResult child =
      test_support::RunChild(L"first_client_host.exe", L"", 60000);
  // Both are asserted before the output is compared, so a child that did not start or did not end
  // shows up as that and not as a puzzling text difference.
  ASSERT_TRUE(child.started);
  ASSERT_TRUE(child.finished);
  // The zero after each named call is its refusal, and after_refused=0 says that none of the four
  // left a client behind. Only the accepted call moves the count from 0 to 1.
  EXPECT_EQ(child.output,
            "started=1 before=0 a_null_window=0 a_all_null=0 w_null_window=0 "
            "w_null_settings=0 after_refused=0 accepted=1 after_accepted=1\n");
}

// Refused calls create no browser here either: the next accepted call's
// browser is the only one that appears.
TEST_F(BrowserCreation, NullRecordsAreRefused) {
  HWND parent = CreateParentWindow();
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsChild(window, parent, 0, 0, 200, 100);
  ZincTypeBs* settings = ZincTypeBsCreate();
  const size_t creations =
      browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
  const int browsers = LiveCount("CefBrowser");

  EXPECT_EQ(
      ZincBrowserHostCreateBrowserA("about:blank", nullptr, settings, nullptr),
      0);
  EXPECT_EQ(
      ZincBrowserHostCreateBrowserA("about:blank", nullptr, nullptr, nullptr),
      0);
  EXPECT_EQ(
      ZincBrowserHostCreateBrowserW(L"about:blank", nullptr, settings, nullptr),
      0);
  EXPECT_EQ(
      ZincBrowserHostCreateBrowserW(L"about:blank", window, nullptr, nullptr),
      0);
  // A null W URL is the empty URL: the browser opens on no page.
  EXPECT_EQ(ZincBrowserHostCreateBrowserW(nullptr, window, settings, nullptr),
            1);
  ZincWindowDestoryed(window);
  ZincTypeBsDestoryed(settings);

  CefRefPtr<CefBrowser> browser = WaitForNewBrowser(creations);
  ASSERT_TRUE(browser);
  EXPECT_EQ(LiveCount("CefBrowser"), browsers + 1);
  EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated)),
            creations + 1);
  EXPECT_TRUE(CloseAndWait(browser));
}

// The A variant without settings and request-context settings: default
// settings, the global request context, and every browser on one client.
TEST_F(BrowserCreation, DefaultsAndTheSharedClient) {
  HWND parent = CreateParentWindow();
  CefRefPtr<CefBrowser> first = CreateChildBrowser(parent);
  CefRefPtr<CefBrowser> second = CreateChildBrowser(parent);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // The client is held while the second browser's is fetched, so equal addresses can only mean the
  // same object and not one address used twice.
  CefRefPtr<CefClient> client = first->GetHost()->GetClient();
  ASSERT_TRUE(client);
  EXPECT_EQ(client.get(), second->GetHost()->GetClient().get());
  CefRefPtr<CefRequestContext> context = first->GetHost()->GetRequestContext();
  ASSERT_TRUE(context);
  EXPECT_TRUE(context->IsGlobal());
  EXPECT_TRUE(context->IsSame(CefRequestContext::GetGlobalContext()));
  // Given up before the browsers close, so the test itself keeps neither the client nor the
  // context alive past them.
  client = nullptr;
  context = nullptr;
  EXPECT_TRUE(CloseAndWait(first));
  EXPECT_TRUE(CloseAndWait(second));
}

// Each request-context record gives its browser a context of its own, even
// with the same cache path; all records may go right after the call, and the
// browser still gets what they held.
TEST_F(BrowserCreation, RecordsMayGoRightAfterTheCall) {
  HWND parent = CreateParentWindow();
  std::vector<CefRefPtr<CefBrowser>> browsers;
  for (int i = 0; i < 2; ++i) {
    const size_t creations =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
    ZincWindow* window = ZincWindowCreate();
    ZincWindowSetAsChild(window, parent, 10 + i, 20, 300, 200);
    ZincTypeBs* settings = ZincTypeBsCreate();
    ZincTypeRcs* context_settings = ZincTypeRcsCreate();
    ZincTypeRcsCachePathW(context_settings, L"");
    ZincTypeRcsAcceptLanguageListW(context_settings, L"de");
    const int accepted = ZincBrowserHostCreateBrowserW(
        L"about:blank", window, settings, context_settings);
    ZincWindowDestoryed(window);
    ZincTypeBsDestoryed(settings);
    ZincTypeRcsDestoryed(context_settings);
    ASSERT_EQ(accepted, 1);
    browsers.push_back(WaitForNewBrowser(creations));
    ASSERT_TRUE(browsers.back());
  }

  CefRefPtr<CefRequestContext> first =
      browsers[0]->GetHost()->GetRequestContext();
  CefRefPtr<CefRequestContext> second =
      browsers[1]->GetHost()->GetRequestContext();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_FALSE(first->IsGlobal());
  EXPECT_FALSE(second->IsGlobal());
  EXPECT_FALSE(first->IsSame(second));

  // The window record's geometry reached the window.
  for (int i = 0; i < 2; ++i) {
    HWND window = WindowOf(browsers[i]);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), parent);
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10 + i);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right - rect.left, 300);
    EXPECT_EQ(rect.bottom - rect.top, 200);
  }
  first = nullptr;
  second = nullptr;
  for (CefRefPtr<CefBrowser>& browser : browsers)
    EXPECT_TRUE(CloseAndWait(browser));
}

// A popup window record: the title of the record, destroyed right after the
// call, is the window's.
TEST_F(BrowserCreation, PopupRecordTitlesTheWindow) {
  const size_t creations =
      browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsPopupW(window, nullptr, L"zinc popup \u00e9");
  ASSERT_EQ(
      ZincBrowserHostCreateBrowserA("about:blank", window, nullptr, nullptr),
      1);
  ZincWindowDestoryed(window);
  CefRefPtr<CefBrowser> browser = WaitForNewBrowser(creations);
  ASSERT_TRUE(browser);
  wchar_t title[64] = {};
  GetWindowTextW(WindowOf(browser), title, 63);
  EXPECT_STREQ(title, L"zinc popup \u00e9");
  EXPECT_TRUE(CloseAndWait(browser));
}

// A page whose script retitles it: its reported title tells whether the
// browser's settings let script run.
const char kScriptedPage[] =
    "data:text/html,<title>static</title>"
    "<script>document.title='script';</script>";
// The same page for the W variant. It has to stay in step with the narrow one, since both are
// checked against the same two titles.
const wchar_t kScriptedPageW[] =
    L"data:text/html,<title>static</title>"
    L"<script>document.title='script';</script>";

// The title slot 3 last reported for |browser| once its page loaded.
std::string LoadedTitle(const CefRefPtr<CefBrowser>& browser) {
  const int id = browser->GetIdentifier();
  if (!WaitFor([&] { return browser_fixture::MainFrameLoads(id) > 0; }))
    return "(not loaded)";
  const std::vector<SlotCall> titles =
      CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id);
  if (titles.empty() || titles.back().texts.empty())
    return "(no title)";
  return titles.back().texts[0].value_or("(null)");
}

// The settings record reaches the browser, also when destroyed right after
// the call; the A variant without one uses the defaults (script on).
TEST_F(BrowserCreation, SettingsRecordReachesTheBrowser) {
  HWND parent = CreateParentWindow();
  struct Case {
    const char* what;
    bool wide;
    int javascript;  // -1: no settings record (A only)
    const char* title;
  };
  const Case cases[] = {
      {"A, no settings", false, -1, "script"},
      {"A, script enabled", false, 1, "script"},
      {"A, script disabled", false, 2, "static"},
      {"W, script disabled", true, 2, "static"},
      {"W, default", true, 0, "script"},
  };
  for (const Case& c : cases) {
    const size_t creations =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
    ZincWindow* window = ZincWindowCreate();
    ZincWindowSetAsChild(window, parent, 0, 0, 200, 100);
    ZincTypeBs* settings = nullptr;
    if (c.javascript >= 0) {
      settings = ZincTypeBsCreate();
      ZincTypeBsJavaScript(settings, c.javascript);
    }
    const int accepted = c.wide ? ZincBrowserHostCreateBrowserW(
                                      kScriptedPageW, window, settings, nullptr)
                                : ZincBrowserHostCreateBrowserA(
                                      kScriptedPage, window, settings, nullptr);
    ZincWindowDestoryed(window);
    ZincTypeBsDestoryed(settings);
    ASSERT_EQ(accepted, 1) << c.what;
    CefRefPtr<CefBrowser> browser = WaitForNewBrowser(creations);
    ASSERT_TRUE(browser) << c.what;
    EXPECT_EQ(LoadedTitle(browser), c.title) << c.what;
    EXPECT_TRUE(CloseAndWait(browser));
  }
}

// The records CEF lends in slot 8, edited with the record setters, shape
// the popup CEF then makes.
TEST_F(BrowserCreation, PopupRecordsLentBySlot8) {
  HWND parent = CreateParentWindow();
  CefRefPtr<CefBrowser> opener = CreateChildBrowser(parent);
  ASSERT_TRUE(opener);
  struct Seen {
    int location = -1, scrollbars = -1, width = -1, tool_bar = -1;
  } seen;
  browser_fixture::SetPopupHook([&](ZincTypePf* features, ZincWindow* window,
                                    ZincTypeBs* settings, ZincBool8*) {
    ZincWindowSetAsPopupW(window, nullptr, L"from slot 8");
    ZincTypeBsJavaScript(settings, 2);
    ZincTypePfSetFeatures(features, 1, 1, 2, 1, 333, 1, 444, 1, 0, 0, 0, 0);
    const cef_popup_features_t* lent =
        reinterpret_cast<const CefPopupFeatures*>(features);
    seen.location = lent->locationBarVisible;
    seen.scrollbars = lent->scrollbarsVisible;
    seen.width = lent->width;
    seen.tool_bar = lent->toolBarVisible;
  });
  const size_t creations =
      browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
  ASSERT_TRUE(cef_control::OpenPopup(opener->GetMainFrame(), kScriptedPage,
                                     "_blank", "location=no"));
  CefRefPtr<CefBrowser> popup = WaitForNewBrowser(creations);
  ASSERT_TRUE(popup);
  browser_fixture::SetPopupHook(nullptr);
  EXPECT_EQ(seen.location, 0);  // as the page asked: not the twelfth value
  EXPECT_EQ(seen.scrollbars, 0);
  EXPECT_EQ(seen.width, 333);
  EXPECT_EQ(seen.tool_bar, 0);
  EXPECT_EQ(ZincBrowserIsPopup(Handle(popup)), 1);
  wchar_t title[64] = {};
  GetWindowTextW(WindowOf(popup), title, 63);
  EXPECT_STREQ(title, L"from slot 8");
  EXPECT_EQ(LoadedTitle(popup), "static");
  EXPECT_TRUE(CloseAndWait(popup));
  EXPECT_TRUE(CloseAndWait(opener));
}

// ---------------------------------------------------------------------------
// Browser and frame exports on one browser showing the frames page.

class BrowserOperations : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    // Counted before the fixture makes its browser. ExpectReferencesBack relies on this when it
    // allows exactly one host more.
    hosts_at_start_ = LiveCount("CefBrowserHost");
    parent_ = CreateParentWindow();
    browser_ = CreateChildBrowser(parent_, kFramesPage);
    ASSERT_TRUE(browser_);
    // Three frames are the main one and the two iframes. They appear while the page loads, so the
    // fixture waits for the count and then for the end of loading before it looks any of them up.
    ASSERT_TRUE(WaitFor([&] { return browser_->GetFrameCount() == 3; }))
        << "the page's frames did not appear";
    ASSERT_TRUE(WaitFor([&] { return !browser_->IsLoading(); }));
    main_ = browser_->GetMainFrame();
    left_ = browser_->GetFrame(CefString("left"));
    ASSERT_TRUE(main_);
    ASSERT_TRUE(left_);
    // The frame without a name cannot be looked up by a name known here. It is found by
    // elimination: of the three identifiers, the one that belongs neither to the main frame nor to
    // "left".
    std::vector<int64> ids;
    browser_->GetFrameIdentifiers(ids);
    for (int64 id : ids) {
      if (id != main_->GetIdentifier() && id != left_->GetIdentifier())
        unnamed_ = browser_->GetFrame(id);
    }
    ASSERT_TRUE(unnamed_);
    // Taken last, when main_, left_ and unnamed_ are all held. The baseline includes the fixture's
    // own frames, and any later difference comes from the test body.
    frames_after_setup_ = LiveCount("CefFrame");
  }

  // Runs also when SetUp stopped at a failed assertion, hence the check for a browser. The frame
  // pointers go first, so they do not outlive the browser they belong to. The host count is waited
  // for and not just read, because the last host reference may be dropped a little after the
  // close.
  void TearDown() override {
    main_ = nullptr;
    left_ = nullptr;
    unnamed_ = nullptr;
    if (browser_) {
      EXPECT_TRUE(CloseAndWait(browser_));
    }
    BrowserTest::TearDown();
    EXPECT_TRUE(
        browser_fixture::WaitForLiveCount("CefBrowserHost", hosts_at_start_));
  }

  // Every object a getter returned has been given back: the live counts are
  // where set-up left them.
  void ExpectReferencesBack() {
    // Read at once, without waiting. A test has to release what it took, clear its local pointers
    // and close any extra browser before calling this. The one browser and one host above the
    // start counts are the fixture's.
    EXPECT_EQ(LiveCount("CefFrame"), frames_after_setup_);
    EXPECT_EQ(LiveCount("CefBrowser"), browsers_at_start_ + 1);
    EXPECT_EQ(LiveCount("CefBrowserHost"), hosts_at_start_ + 1);
  }

  // Borrowed from browser_, so tests pass it on but never release it.
  ZincBrowser* browser() { return Handle(browser_); }

  HWND parent_ = nullptr;
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefFrame> main_, left_, unnamed_;
  int hosts_at_start_ = 0;
  int frames_after_setup_ = 0;
};

TEST_F(BrowserOperations, NullHandlesReturnNothing) {
  // Filled with a visible character, so that a single byte written for a null frame is caught by
  // the comparison at the end.
  char buffer[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(ZincBrowserGetHost(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserCanGoBack(nullptr), 0);
  EXPECT_EQ(ZincBrowserCanGoForward(nullptr), 0);
  EXPECT_EQ(ZincBrowserIsLoading(nullptr), 0);
  ZincBrowserGoBack(nullptr);
  ZincBrowserGoForward(nullptr);
  ZincBrowserReload(nullptr);
  ZincBrowserReloadIgnoreCache(nullptr);
  ZincBrowserStopLoad(nullptr);
  EXPECT_EQ(ZincBrowserGetIdentifier(nullptr), 0);
  // Two null handles do not count as the same browser, so a result of 1 means that two real
  // browsers were compared.
  EXPECT_EQ(ZincBrowserIsSame(nullptr, nullptr), 0);
  EXPECT_EQ(ZincBrowserIsSame(nullptr, browser()), 0);
  EXPECT_EQ(ZincBrowserIsSame(browser(), nullptr), 0);
  EXPECT_EQ(ZincBrowserIsPopup(nullptr), 0);
  EXPECT_EQ(ZincBrowserHasDocument(nullptr), 0);
  EXPECT_EQ(ZincBrowserGetMainFrame(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserGetFocusedFrame(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserGetFrameFromId(nullptr, main_->GetIdentifier()),
            nullptr);
  EXPECT_EQ(ZincBrowserGetFrameFromNameA(nullptr, "left"), nullptr);
  EXPECT_EQ(ZincBrowserGetFrameFromNameW(nullptr, L"left"), nullptr);
  EXPECT_EQ(ZincBrowserGetFrameCount(nullptr), 0u);
  EXPECT_EQ(ZincBrowserGetFrameIdentifiers(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserGetFrameNames(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserSendProcessMessageA(nullptr, PID_RENDERER, "m", "x", 1),
            0);

  EXPECT_EQ(ZincFrameIsValid(nullptr), 0);
  EXPECT_EQ(ZincFrameIsFocused(nullptr), 0);
  ZincFrameUndo(nullptr);
  ZincFrameRedo(nullptr);
  ZincFrameCut(nullptr);
  ZincFrameCopy(nullptr);
  ZincFramePaste(nullptr);
  ZincFrameDelete(nullptr);
  ZincFrameSelectAll(nullptr);
  // These three answer 1 even without a frame. Their result therefore does not tell a caller that
  // anything was loaded or run.
  EXPECT_EQ(ZincFrameLoadURLA(nullptr, "about:blank"), 1);
  EXPECT_EQ(ZincFrameLoadStringA(nullptr, "<p>x</p>", "about:blank"), 1);
  EXPECT_EQ(ZincFrameExecuteJavaScriptA(nullptr, "1", "", 0), 1);
  ZincFrameLoadRequest(nullptr, nullptr);
  // Here the frame is real and only the request is null, which is a different path from the line
  // above.
  ZincFrameLoadRequest(Handle(main_), nullptr);
  EXPECT_EQ(ZincFrameIsMain(nullptr), 0);
  EXPECT_EQ(ZincFrameGetNameA(nullptr, buffer, 4), 0);
  EXPECT_EQ(ZincFrameGetURLA(nullptr, buffer, 4), 0);
  // A missing frame has the identifier -1, whereas a missing browser has 0. Callers cannot use one
  // test for both.
  EXPECT_EQ(ZincFrameGetIdentifier(nullptr), -1);
  EXPECT_EQ(ZincFrameGetParent(nullptr), nullptr);
  EXPECT_EQ(ZincFrameGetBrowser(nullptr), nullptr);
  EXPECT_EQ(std::string(buffer, 4), "####");
  ExpectReferencesBack();
}

TEST_F(BrowserOperations, IdentityAndHost) {
  EXPECT_EQ(ZincBrowserGetIdentifier(browser()), browser_->GetIdentifier());
  EXPECT_NE(ZincBrowserGetIdentifier(browser()), 0);
  EXPECT_EQ(ZincBrowserIsSame(browser(), browser()), 1);
  EXPECT_EQ(ZincBrowserIsPopup(browser()), 0);
  EXPECT_EQ(ZincBrowserHasDocument(browser()), 1);

  CefRefPtr<CefBrowser> other = CreateChildBrowser(parent_);
  ASSERT_TRUE(other);
  EXPECT_EQ(ZincBrowserIsSame(browser(), Handle(other)), 0);
  EXPECT_EQ(ZincBrowserIsSame(Handle(other), browser()), 0);
  // Closed before the reference check, which allows for the fixture's browser only.
  EXPECT_TRUE(CloseAndWait(other));

  ZincBrowserHost* host = ZincBrowserGetHost(browser());
  ASSERT_NE(host, nullptr);
  // The host handle is likewise the object's own address. The cast adds no reference, so
  // host_object may be used only until the ZincRelease below.
  CefBrowserHost* host_object = reinterpret_cast<CefBrowserHost*>(host);
  EXPECT_TRUE(host_object->GetBrowser()->IsSame(browser_));
  EXPECT_TRUE(browser_->GetHost()->GetBrowser()->IsSame(
      host_object->GetBrowser()));
  ZincRelease(host);

  // Asked from a child frame, so the answer has to be the browser that owns the frame tree.
  ZincBrowser* again = ZincFrameGetBrowser(Handle(left_));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ZincBrowserIsSame(again, browser()), 1);
  ZincRelease(again);
  ExpectReferencesBack();
}

// Every getter hands out exactly one reference: one ZincRelease each brings
// the counts back, and an object held only by the caller goes with it.
TEST_F(BrowserOperations, GettersReturnOneReference) {
  const int frames = LiveCount("CefFrame");
  const long long left_id = left_->GetIdentifier();
  // One signature for all the getters lets them share a table. The lambdas capture nothing, as a
  // plain function pointer requires, so the frame and its identifier come in as arguments even
  // where a getter ignores them.
  struct Getter {
    const char* name;
    void* (*get)(ZincBrowser* browser, ZincFrame* left, long long id);
  };
  const Getter getters[] = {
      {"GetHost",
       [](ZincBrowser* b, ZincFrame*, long long) -> void* {
         return ZincBrowserGetHost(b);
       }},
      {"GetMainFrame",
       [](ZincBrowser* b, ZincFrame*, long long) -> void* {
         return ZincBrowserGetMainFrame(b);
       }},
      {"GetFocusedFrame",
       [](ZincBrowser* b, ZincFrame*, long long) -> void* {
         return ZincBrowserGetFocusedFrame(b);
       }},
      {"GetFrameFromId",
       [](ZincBrowser* b, ZincFrame*, long long id) -> void* {
         return ZincBrowserGetFrameFromId(b, id);
       }},
      {"GetFrameFromNameA",
       [](ZincBrowser* b, ZincFrame*, long long) -> void* {
         return ZincBrowserGetFrameFromNameA(b, "left");
       }},
      {"GetFrameFromNameW",
       [](ZincBrowser* b, ZincFrame*, long long) -> void* {
         return ZincBrowserGetFrameFromNameW(b, L"left");
       }},
      {"FrameGetParent",
       [](ZincBrowser*, ZincFrame* f, long long) -> void* {
         return ZincFrameGetParent(f);
       }},
      {"FrameGetBrowser",
       [](ZincBrowser*, ZincFrame* f, long long) -> void* {
         return ZincFrameGetBrowser(f);
       }},
  };
  for (const Getter& getter : getters) {
    void* object = getter.get(browser(), Handle(left_), left_id);
    ASSERT_NE(object, nullptr) << getter.name;
    // The extra reference makes the check work for every object. One that nobody else holds goes
    // from 1 to 2, so it must not report a single reference, and the two releases bring it to 0.
    // Had the getter returned an object without a reference of its own, the second release would
    // take away somebody else's and the counts would be off.
    ZincAddRef(object);
    EXPECT_FALSE(ZincHasOenRef(object)) << getter.name;
    ZincRelease(object);
    ZincRelease(object);
    EXPECT_EQ(LiveCount("CefFrame"), frames) << getter.name;
    ExpectReferencesBack();
  }
}

TEST_F(BrowserOperations, FramesByIdentifierAndName) {
  const int64 main_id = main_->GetIdentifier();
  const int64 left_id = left_->GetIdentifier();
  const int64 unnamed_id = unnamed_->GetIdentifier();
  EXPECT_EQ(ZincBrowserGetFrameCount(browser()), 3u);

  ZincInt64Vector* ids = ZincBrowserGetFrameIdentifiers(browser());
  // A second list is fetched before the first is destroyed. Reading it afterwards shows that the
  // two share no storage.
  ZincInt64Vector* ids_again = ZincBrowserGetFrameIdentifiers(browser());
  ASSERT_NE(ids, nullptr);
  ASSERT_NE(ids_again, nullptr);
  EXPECT_NE(ids, ids_again);  // a new list per call
  std::vector<long long> listed = Identifiers(ids);
  ZincInt64VectorDestory(ids);
  EXPECT_EQ(Identifiers(ids_again), listed);
  ZincInt64VectorDestory(ids_again);
  std::vector<int64> expected_ids;
  browser_->GetFrameIdentifiers(expected_ids);
  // Compared in CEF's own order first. The sorting that follows is only for the comparison with
  // the three known frames, whose order in the list is not assumed.
  EXPECT_EQ(listed,
            std::vector<long long>(expected_ids.begin(), expected_ids.end()));
  std::sort(listed.begin(), listed.end());
  std::vector<long long> ours = {main_id, left_id, unnamed_id};
  std::sort(ours.begin(), ours.end());
  EXPECT_EQ(listed, ours);

  ZincStrVector* names = ZincBrowserGetFrameNames(browser());
  ZincStrVector* names_again = ZincBrowserGetFrameNames(browser());
  ASSERT_NE(names, nullptr);
  EXPECT_NE(names, names_again);
  std::vector<std::string> listed_names = Names(names);
  ZincStrVectorDestory(names);
  EXPECT_EQ(Names(names_again), listed_names);
  ZincStrVectorDestory(names_again);
  EXPECT_EQ(listed_names.size(), 3u);
  // Only "left" is looked for by name, since the page does not decide what the other iframe is
  // called.
  EXPECT_NE(std::find(listed_names.begin(), listed_names.end(), "left"),
            listed_names.end());

  // Each identifier finds its frame; an unknown one finds none.
  for (int64 id : {main_id, left_id, unnamed_id}) {
    ZincFrame* frame = ZincBrowserGetFrameFromId(browser(), id);
    ASSERT_NE(frame, nullptr) << id;
    EXPECT_EQ(ZincFrameGetIdentifier(frame), id);
    EXPECT_EQ(ZincFrameIsMain(frame), id == main_id ? 1 : 0);
    EXPECT_EQ(ZincFrameIsValid(frame), 1);
    ZincRelease(frame);
  }
  // Without negative identifiers, the sum plus 1000 is larger than each of the three and so
  // belongs to none of them. Identifiers 1, 2 and 3, for example, would give 1006.
  EXPECT_EQ(ZincBrowserGetFrameFromId(browser(),
                                      main_id + left_id + unnamed_id + 1000),
            nullptr);

  // By name, both variants; the empty (and the null W) name is what CEF
  // answers for the empty name: the main frame.
  CefRefPtr<CefFrame> by_a =
      Adopt(ZincBrowserGetFrameFromNameA(browser(), "left"));
  CefRefPtr<CefFrame> by_w =
      Adopt(ZincBrowserGetFrameFromNameW(browser(), L"left"));
  ASSERT_TRUE(by_a);
  ASSERT_TRUE(by_w);
  EXPECT_EQ(by_a->GetIdentifier(), left_id);
  EXPECT_EQ(by_w->GetIdentifier(), left_id);
  EXPECT_EQ(FrameName(Handle(by_a)), "left");
  EXPECT_EQ(ZincBrowserGetFrameFromNameA(browser(), "nowhere"), nullptr);
  CefRefPtr<CefFrame> cef_empty = browser_->GetFrame(CefString());
  CefRefPtr<CefFrame> by_null =
      Adopt(ZincBrowserGetFrameFromNameW(browser(), nullptr));
  // The test does not fix what CEF answers for an empty name. Both lookups must find a frame or
  // both must find none, and the identifiers are compared only in the first case.
  ASSERT_EQ(static_cast<bool>(by_null), static_cast<bool>(cef_empty));
  if (cef_empty) {
    EXPECT_EQ(by_null->GetIdentifier(), cef_empty->GetIdentifier());
  }
  // The local pointers must be empty before the counts are compared.
  by_a = by_w = by_null = cef_empty = nullptr;
  ExpectReferencesBack();
}

TEST_F(BrowserOperations, FrameTree) {
  EXPECT_EQ(ZincFrameGetParent(Handle(main_)), nullptr);
  for (const CefRefPtr<CefFrame>& child : {left_, unnamed_}) {
    ZincFrame* parent = ZincFrameGetParent(Handle(child));
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(ZincFrameGetIdentifier(parent), main_->GetIdentifier());
    EXPECT_EQ(ZincFrameIsMain(parent), 1);
    ZincRelease(parent);
    EXPECT_EQ(ZincFrameIsMain(Handle(child)), 0);
  }
  EXPECT_EQ(FrameName(Handle(main_)), "");  // the main frame has no name
  // The page gives this frame no name, so the expected text is whatever CEF itself reports for it.
  EXPECT_EQ(FrameName(Handle(unnamed_)), unnamed_->GetName().ToString());
  ExpectReferencesBack();
}

// The out-buffer rule on a frame's name and URL: the full length always,
// at most |size| bytes written, never a terminator.
TEST_F(BrowserOperations, NameAndUrlFollowTheOutBufferRule) {
  struct Case {
    const char* what;
    int (*get)(ZincFrame*, char*, int);
    ZincFrame* frame;
    std::string text;
  };
  const Case cases[] = {
      {"name", ZincFrameGetNameA, Handle(left_), "left"},
      {"url", ZincFrameGetURLA, Handle(left_), "about:blank"},
      {"main url", ZincFrameGetURLA, Handle(main_), main_->GetURL().ToString()},
  };
  for (const Case& c : cases) {
    const int length = static_cast<int>(c.text.size());
    // The text must be longer than the two-byte buffer used below, or nothing would be cut off.
    ASSERT_GT(length, 2) << c.what;
    char buffer[600];
    memset(buffer, '#', sizeof(buffer));
    // With size 0 the call only measures: "left" gives 4 and the buffer keeps its first '#'.
    EXPECT_EQ(c.get(c.frame, buffer, 0), length) << c.what;
    EXPECT_EQ(buffer[0], '#') << c.what;
    // For "left" the result is still 4 while the buffer reads "le#". The caller learns the needed
    // size from the result, and the third byte shows that the write stopped at the limit.
    EXPECT_EQ(c.get(c.frame, buffer, 2), length) << c.what;
    EXPECT_EQ(std::string(buffer, 3), c.text.substr(0, 2) + "#") << c.what;
    // Filled again so that bytes from the short read cannot pass for bytes of the full one.
    memset(buffer, '#', sizeof(buffer));
    // A buffer of exactly the text's length takes all of it. For "left" the five bytes checked are
    // "left#", where a terminator would have replaced the '#'.
    EXPECT_EQ(c.get(c.frame, buffer, length), length) << c.what;
    EXPECT_EQ(std::string(buffer, length + 1), c.text + "#") << c.what;
  }
  // The main frame's empty name: 0, buffer untouched.
  char buffer[2] = {'#', '#'};
  EXPECT_EQ(ZincFrameGetNameA(Handle(main_), buffer, 2), 0);
  EXPECT_EQ(buffer[0], '#');
}

// IsFocused answers the frame's validity, focused or not; the focused
// frame is the browser's to tell.
TEST_F(BrowserOperations, IsFocusedTellsValidityNotFocus) {
  CefRefPtr<CefFrame> focused = Adopt(ZincBrowserGetFocusedFrame(browser()));
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused->GetIdentifier(),
            browser_->GetFocusedFrame()->GetIdentifier());
  // All three frames answer 1 below although only one of them has the focus. The count of one is
  // what shows that the export's answer does not depend on it.
  int focused_count = 0;
  for (const CefRefPtr<CefFrame>& frame : {main_, left_, unnamed_}) {
    const bool has_focus = frame->GetIdentifier() == focused->GetIdentifier();
    EXPECT_EQ(ZincFrameIsFocused(Handle(frame)), 1) << frame->GetIdentifier();
    EXPECT_EQ(ZincFrameIsValid(Handle(frame)), 1);
    focused_count += has_focus;
  }
  EXPECT_EQ(focused_count, 1);
  focused = nullptr;
  ExpectReferencesBack();
}

TEST_F(BrowserOperations, EditingCommandsReachTheFrame) {
  ZincFrame* frame = Handle(left_);
  ZincFrameUndo(frame);
  ZincFrameRedo(frame);
  ZincFrameCut(frame);
  ZincFrameCopy(frame);
  ZincFramePaste(frame);
  ZincFrameDelete(frame);
  ZincFrameSelectAll(frame);
  const std::vector<std::string> expected = {
      "Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "SelectAll"};
  // The commands are carried out after the calls return, so the log is waited for. The wait
  // accepts a longer log too, and the comparison after it then shows any surplus command or wrong
  // order.
  EXPECT_TRUE(WaitFor([&] {
    return cef_control::FrameCommandLog(left_).size() >= expected.size();
  }));
  EXPECT_EQ(cef_control::FrameCommandLog(left_), expected);
  // Looked at after left_ has all seven, so a command sent to the wrong frame has had time to show
  // up.
  EXPECT_TRUE(cef_control::FrameCommandLog(main_).empty());
  EXPECT_TRUE(cef_control::FrameCommandLog(unnamed_).empty());
}

// Loading into a frame, script, history.
TEST_F(BrowserOperations, LoadScriptAndHistory) {
  const int id = browser_->GetIdentifier();
  size_t loads = browser_fixture::MainFrameLoads(id);
  EXPECT_EQ(ZincFrameLoadStringA(Handle(main_),
                                 "<html><head><title>one</title></head></html>",
                                 "http://zinc.invalid/one"),
            1);
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "http://zinc.invalid/one");
  // The old page's child frames went with it.
  EXPECT_EQ(ZincFrameIsValid(Handle(left_)), 0);
  EXPECT_EQ(ZincFrameIsFocused(Handle(left_)), 0);
  EXPECT_EQ(ZincBrowserGetFrameCount(browser()), 1u);

  loads = browser_fixture::MainFrameLoads(id);
  EXPECT_EQ(
      ZincFrameLoadURLA(Handle(main_), "data:text/html,<title>two</title>"), 1);
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "data:text/html,<title>two</title>");
  ASSERT_TRUE(WaitFor([&] { return ZincBrowserCanGoBack(browser()) == 1; }));
  EXPECT_EQ(ZincBrowserCanGoForward(browser()), 0);

  loads = browser_fixture::MainFrameLoads(id);
  ZincBrowserGoBack(browser());
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "http://zinc.invalid/one");
  ASSERT_TRUE(WaitFor([&] { return ZincBrowserCanGoForward(browser()) == 1; }));

  loads = browser_fixture::MainFrameLoads(id);
  ZincBrowserGoForward(browser());
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "data:text/html,<title>two</title>");

  loads = browser_fixture::MainFrameLoads(id);
  ZincBrowserReload(browser());
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  loads = browser_fixture::MainFrameLoads(id);
  ZincBrowserReloadIgnoreCache(browser());
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "data:text/html,<title>two</title>");

  // Script runs in the frame; its text is converted from the code page.
  const test_support::CodePageFacts facts =
      test_support::CurrentCodePageFacts();
  const std::string title = "t " + facts.present_bytes;
  const size_t titles = CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id).size();
  EXPECT_EQ(ZincFrameExecuteJavaScriptA(
                Handle(main_), ("document.title = '" + title + "';").c_str(),
                "http://zinc.invalid/script.js", 1),
            1);
  ASSERT_TRUE(
      WaitForCalls(ZINC_SLOT_INDEX(OnTitleChange), titles + 1, id, 30000))
      << SlotTrace(id);
  const SlotCall call = CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id).back();
  ASSERT_FALSE(call.texts.empty());
  EXPECT_EQ(call.texts[0].value_or(""), title);
  ExpectReferencesBack();
}

// Same-document navigations: a page's pushState and fragment change the
// frame's URL and add history entries with OnAddressChange and no load;
// the history exports then move between them with popstate (and
// hashchange for a fragment) and still no load, until a move crosses to
// another document, which loads.
TEST_F(BrowserOperations, PushStateAndFragmentsAreHistoryWithoutALoad) {
  const int id = browser_->GetIdentifier();
  size_t loads = browser_fixture::MainFrameLoads(id);
  // The page tells what it saw through its title.
  EXPECT_EQ(ZincFrameLoadStringA(
                Handle(main_),
                "<html><head><title>start</title><script>var log = [];"
                "function note(s) { log.push(s); document.title = "
                "log.join(' '); }"
                "addEventListener('popstate', function (e) { note('pop:' + "
                "JSON.stringify(e.state) + ':' + location.href); });"
                "addEventListener('hashchange', function (e) { note('hash:' "
                "+ e.oldURL + '>' + e.newURL); });</script></head></html>",
                "http://zinc.invalid/start"),
            1);
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  const size_t starts = CallsFor(ZINC_SLOT_INDEX(OnLoadStart), id).size();
  const size_t ends = CallsFor(ZINC_SLOT_INDEX(OnLoadEnd), id).size();
  const size_t states =
      CallsFor(ZINC_SLOT_INDEX(OnLoadingStateChange), id).size();
  size_t addresses = CallsFor(ZINC_SLOT_INDEX(OnAddressChange), id).size();
  auto address = [&](size_t i) {
    std::vector<SlotCall> calls = CallsFor(ZINC_SLOT_INDEX(OnAddressChange), id);
    return i < calls.size() && !calls[i].texts.empty()
               ? calls[i].texts[0].value_or("(null)")
               : std::string("(none)");
  };
  auto title_is = [&](const std::string& want) {
    return WaitFor([&] {
      std::vector<SlotCall> calls = CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id);
      return !calls.empty() && !calls.back().texts.empty() &&
             calls.back().texts[0].value_or("") == want;
    });
  };

  EXPECT_EQ(ZincFrameExecuteJavaScriptA(
                Handle(main_),
                "history.pushState({n: 1}, '', 'pushed'); location.hash = 'f';",
                "http://zinc.invalid/host.js", 1),
            1);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAddressChange), addresses + 2, id))
      << SlotTrace(id);
  EXPECT_EQ(address(addresses), "http://zinc.invalid/pushed");
  EXPECT_EQ(address(addresses + 1), "http://zinc.invalid/pushed#f");
  addresses += 2;
  EXPECT_EQ(FrameUrl(Handle(main_)), "http://zinc.invalid/pushed#f");
  EXPECT_EQ(ZincBrowserCanGoBack(browser()), 1);
  EXPECT_EQ(ZincBrowserCanGoForward(browser()), 0);
  // The fragment's own popstate and hashchange.
  EXPECT_TRUE(title_is("pop:null:http://zinc.invalid/pushed#f "
                       "hash:http://zinc.invalid/pushed>"
                       "http://zinc.invalid/pushed#f"));

  // The entries, as GetNavigationEntries visits them, after the page the
  // test started with.
  std::vector<std::string> urls = EntryUrls(browser_);
  ASSERT_EQ(urls.size(), 4u);
  urls.erase(urls.begin());
  EXPECT_EQ(urls, (std::vector<std::string>{"http://zinc.invalid/start",
                                            "http://zinc.invalid/pushed",
                                            "http://zinc.invalid/pushed#f *"}));

  // Back over the fragment: popstate with the pushed state, hashchange.
  ZincBrowserGoBack(browser());
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAddressChange), addresses + 1, id));
  EXPECT_EQ(address(addresses++), "http://zinc.invalid/pushed");
  EXPECT_TRUE(title_is("pop:null:http://zinc.invalid/pushed#f "
                       "hash:http://zinc.invalid/pushed>"
                       "http://zinc.invalid/pushed#f "
                       "pop:{\"n\":1}:http://zinc.invalid/pushed "
                       "hash:http://zinc.invalid/pushed#f>"
                       "http://zinc.invalid/pushed"));
  EXPECT_EQ(FrameUrl(Handle(main_)), "http://zinc.invalid/pushed");
  EXPECT_EQ(ZincBrowserCanGoForward(browser()), 1);

  // Back to the page's first entry, and forward again.
  ZincBrowserGoBack(browser());
  ZincBrowserGoForward(browser());
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAddressChange), addresses + 2, id));
  EXPECT_EQ(address(addresses++), "http://zinc.invalid/start");
  EXPECT_EQ(address(addresses++), "http://zinc.invalid/pushed");
  EXPECT_TRUE(WaitFor([&] {
    std::vector<SlotCall> calls = CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id);
    const std::string title =
        calls.empty() || calls.back().texts.empty()
            ? std::string()
            : calls.back().texts[0].value_or("");
    const std::string want =
        " pop:null:http://zinc.invalid/start "
        "pop:{\"n\":1}:http://zinc.invalid/pushed";
    return title.size() > want.size() &&
           title.compare(title.size() - want.size(), want.size(), want) == 0;
  })) << SlotTrace(id);
  // None of it loaded anything. Made after the page's load, each of the
  // five moves is told as a start and a stop of loading, as Chromium tells
  // a same-document navigation.
  EXPECT_EQ(CallsFor(ZINC_SLOT_INDEX(OnLoadStart), id).size(), starts);
  EXPECT_EQ(CallsFor(ZINC_SLOT_INDEX(OnLoadEnd), id).size(), ends);
  std::vector<SlotCall> loading =
      CallsFor(ZINC_SLOT_INDEX(OnLoadingStateChange), id);
  ASSERT_EQ(loading.size(), states + 10) << SlotTrace(id);
  for (size_t i = states; i < loading.size(); ++i) {
    ASSERT_FALSE(loading[i].ints.empty());
    EXPECT_EQ(loading[i].ints[0], (i - states) % 2 == 0 ? 1 : 0) << i;
  }
  EXPECT_EQ(browser_fixture::MainFrameLoads(id), loads + 1);

  // Back to the page's first entry, then another document, and back
  // across it: that loads.
  ZincBrowserGoBack(browser());
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAddressChange), addresses + 1, id));
  EXPECT_EQ(address(addresses++), "http://zinc.invalid/start");
  loads = browser_fixture::MainFrameLoads(id);
  ZincFrameLoadURLA(Handle(main_), "data:text/html,<title>other</title>");
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(ZincBrowserCanGoForward(browser()), 0);
  loads = browser_fixture::MainFrameLoads(id);
  ZincBrowserGoBack(browser());
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "http://zinc.invalid/start");
  // history.go(0) and location.reload() reload the entry (the page the
  // host gave, not a fetch of its URL); the one ahead stays.
  for (const char* reload : {"history.go(0)", "location.reload()"}) {
    loads = browser_fixture::MainFrameLoads(id);
    const size_t errors = CallsFor(ZINC_SLOT_INDEX(OnLoadError), id).size();
    ZincFrameExecuteJavaScriptA(Handle(main_), reload, "", 1);
    ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads)) << reload;
    EXPECT_EQ(CallsFor(ZINC_SLOT_INDEX(OnLoadError), id).size(), errors)
        << reload << SlotTrace(id);
    EXPECT_EQ(FrameUrl(Handle(main_)), "http://zinc.invalid/start");
    EXPECT_EQ(ZincBrowserCanGoForward(browser()), 1) << reload;
  }

  // The host's own navigation to a fragment of the page stays in it too.
  const size_t starts_now = CallsFor(ZINC_SLOT_INDEX(OnLoadStart), id).size();
  addresses = CallsFor(ZINC_SLOT_INDEX(OnAddressChange), id).size();
  EXPECT_EQ(ZincFrameLoadURLA(Handle(main_), "http://zinc.invalid/start#host"),
            1);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAddressChange), addresses + 1, id));
  EXPECT_EQ(address(addresses), "http://zinc.invalid/start#host");
  EXPECT_TRUE(title_is("pop:null:http://zinc.invalid/start#host "
                       "hash:http://zinc.invalid/start>"
                       "http://zinc.invalid/start#host"));
  EXPECT_EQ(ZincBrowserCanGoForward(browser()), 0);
  EXPECT_EQ(CallsFor(ZINC_SLOT_INDEX(OnLoadStart), id).size(), starts_now);
  ExpectReferencesBack();
}

// Page script's navigations to other documents: location.replace, and one
// made before the page's load event is over (by an inline script, in
// onload) take the current entry's place, as Chromium's do; one made after
// the load adds an entry. Back then skips the pages replaced.
TEST_F(BrowserOperations, ScriptNavigationsBeforeTheLoadReplaceTheEntry) {
  const int id = browser_->GetIdentifier();
  const size_t loads = browser_fixture::MainFrameLoads(id);
  ASSERT_EQ(ZincFrameLoadStringA(Handle(main_), "<title>start</title>",
                                 "http://zinc.invalid/start"),
            1);
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  const std::vector<std::string> before = EntryUrls(browser_);
  ASSERT_FALSE(before.empty());
  auto shows = [&](const std::string& url) {
    return WaitFor([&] {
      return FrameUrl(Handle(main_)) == url && !browser_->IsLoading();
    });
  };
  struct Case {
    const char* script;  // run by the host once the page has loaded
    const char* ends_at;
    size_t entries_added;  // since the page the test loaded
  } const kCases[] = {
      {"location.replace('data:text/html,<title>r</title>')",
       "data:text/html,<title>r</title>", 0},
      {"location.href = 'data:text/html,<script>location.href = "
       "\"data:text/html,<title>i</title>\"</script>'",
       "data:text/html,<title>i</title>", 1},
      {"location.assign('data:text/html,<script>onload = function () { "
       "location.assign(\"data:text/html,<title>o</title>\"); };</script>')",
       "data:text/html,<title>o</title>", 2},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(ZincFrameExecuteJavaScriptA(Handle(main_), c.script, "", 1), 1);
    ASSERT_TRUE(shows(c.ends_at)) << c.script << SlotTrace(id);
    std::vector<std::string> urls = EntryUrls(browser_);
    EXPECT_EQ(urls.size(), before.size() + c.entries_added) << c.script;
    EXPECT_EQ(urls.empty() ? "" : urls.back(), std::string(c.ends_at) + " *")
        << c.script;
  }
  for (const char* back : {"data:text/html,<title>i</title>",
                           "data:text/html,<title>r</title>"}) {
    ZincBrowserGoBack(browser());
    ASSERT_TRUE(shows(back)) << SlotTrace(id);
  }
  EXPECT_EQ(ZincBrowserCanGoForward(browser()), 1);

  // A link the page's script follows while it loads adds its entry.
  EXPECT_EQ(ZincFrameExecuteJavaScriptA(
                Handle(main_),
                "location.href = 'data:text/html,<a id=l href=data:text/html,"
                "k></a><script>document.getElementById(\"l\").click()"
                "</script>'",
                "", 1),
            1);
  ASSERT_TRUE(shows("data:text/html,k")) << SlotTrace(id);
  EXPECT_EQ(EntryUrls(browser_).size(), before.size() + 2);
  ExpectReferencesBack();
}

TEST_F(BrowserOperations, LoadRequestLoadsTheRequest) {
  const int id = browser_->GetIdentifier();
  const size_t loads = browser_fixture::MainFrameLoads(id);
  CefRefPtr<CefRequest> request =
      NewUrlRequest("data:text/html,<title>request</title>");
  ASSERT_TRUE(request);
  ZincRequest* handle = reinterpret_cast<ZincRequest*>(request.get());
  // With no frame there is nothing to load into. The request must come through unchanged and
  // unreferenced, since the next line uses it for the real load.
  ZincFrameLoadRequest(nullptr, handle);
  ZincFrameLoadRequest(Handle(main_), handle);
  ASSERT_TRUE(WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(FrameUrl(Handle(main_)), "data:text/html,<title>request</title>");
  // The handle was lent without a reference, so |request| must end up as the only holder. This is
  // polled because the load may let go of the request a little after it is reported finished.
  EXPECT_TRUE(WaitFor([&] { return request->HasOneRef(); }))
      << "a reference on the request was kept";
  ExpectReferencesBack();
}

TEST_F(BrowserOperations, LoadingStateAndStop) {
  cef_control::SetLoadsHeld(true);
  const int id = browser_->GetIdentifier();
  const size_t starts = CallsFor(ZINC_SLOT_INDEX(OnLoadStart), id).size();
  ZincFrameLoadURLA(Handle(main_), "data:text/html,<title>held</title>");
  EXPECT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnLoadStart), starts + 1, id));
  EXPECT_EQ(ZincBrowserIsLoading(browser()), 1);
  ZincBrowserStopLoad(browser());
  EXPECT_TRUE(WaitFor([&] { return ZincBrowserIsLoading(browser()) == 0; }));
  cef_control::SetLoadsHeld(false);
  cef_control::ReleaseHeldLoads();
}

// Process messages: CEF's result comes back (a browser-side caller may send
// to the render process only), a message without a name is refused, and the
// message, its list and its bytes are all given back once delivered. What
// the render side receives is the engine's to show (its own suite); the
// library's render handler ignores names other than "EVAL".
TEST_F(BrowserOperations, SendProcessMessage) {
  // A sent message consists of these three objects: the message, its argument list and the bytes
  // in it. Their counts are kept by index and compared one by one after the sends.
  const char* const kTypes[] = {"CefProcessMessage", "CefListValue",
                                "CefBinaryValue"};
  int live_at_start[3];
  for (int i = 0; i < 3; ++i)
    live_at_start[i] = LiveCount(kTypes[i]);

  // The zero at the front and the 0xFF at the end make this data that cannot be treated as a C
  // string; its length comes from |size| alone.
  const unsigned char bytes[] = {0, 1, 2, 0xFF};
  struct Case {
    int target;
    const char* name;
    const void* data;
    unsigned int size;
    int result;
  };
  // Missing data is no reason for refusal: null bytes and a size of 0 are both sent with result 1.
  // Only the empty name and the browser process as target give 0.
  const Case cases[] = {
      {PID_RENDERER, "", bytes, sizeof(bytes), 0},
      {PID_RENDERER, "zinc", bytes, sizeof(bytes), 1},
      {PID_RENDERER, "zinc", nullptr, 0, 1},
      {PID_RENDERER, "zinc", bytes, 0, 1},
      {PID_BROWSER, "zinc", bytes, sizeof(bytes), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZincBrowserSendProcessMessageA(browser(), c.target, c.name,
                                             c.data, c.size),
              c.result)
        << c.target << " '" << c.name << "' " << c.data << " " << c.size;
  }
  // Waited for, because an accepted message lives on until it is delivered. Refused ones have to
  // leave nothing behind either, as they are part of the same counts.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(browser_fixture::WaitForLiveCount(kTypes[i], live_at_start[i]))
        << kTypes[i] << " " << LiveCount(kTypes[i]);
  }
  ExpectReferencesBack();
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
