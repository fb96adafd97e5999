// The client's life-span, display and load events as the host sees them:
// which slot each reaches, on which CEF thread, with which converted texts;
// the events that are not passed on; popups shaped or cancelled through the
// records slot 8 lends; the window handling of a close the host leaves to
// the library; and the references every event gives back.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_frame.h"
#include "support/browser_fixture.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::SlotCall;
using browser_fixture::WaitFor;
using browser_fixture::WindowOf;
using Text = std::optional<std::string>;

class ClientEvents : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    facts_ = test_support::CurrentCodePageFacts();
    if (UINT expected = test_support::ExpectedCodePage()) {
      ASSERT_EQ(facts_.code_page, expected) << "the run did not get its page";
    }
    BrowserTest::SetUp();
    parent_ = browser_fixture::CreateParentWindow();
    ASSERT_TRUE(parent_);
  }

  CefRefPtr<CefBrowser> Open(const std::string& url = "about:blank") {
    CefRefPtr<CefBrowser> browser =
        browser_fixture::CreateChildBrowser(parent_, url);
    EXPECT_TRUE(browser.get()) << "no browser for " << url;
    if (browser) {
      EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    }
    return browser;
  }

  // A wide text with a character the code page has and one it lacks, and
  // the ANSI bytes the host must receive for it.
  std::wstring Wide(const std::wstring& ascii) const {
    return ascii + facts_.present + facts_.absent;
  }
  std::string Ansi(const std::string& ascii) const {
    return ascii + facts_.present_bytes + "?";
  }

  // Raises a title change and waits for it: the UI thread handles events in
  // order, so every event raised before it has been handled once it comes.
  void Marker(const CefRefPtr<CefBrowser>& browser) {
    const size_t before =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnTitleChange));
    cef_control::RaiseTitleChange(browser, "marker");
    ASSERT_TRUE(browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnTitleChange),
                                              before + 1));
  }

  test_support::CodePageFacts facts_;
  HWND parent_ = nullptr;
};

// Every display event reaches its slot on CEF's UI thread, with the lent
// browser (and frame) and texts converted to the ANSI code page: a
// character the page lacks arrives as '?'.
TEST_F(ClientEvents, DisplayEventsReachTheirSlotsOnTheUiThread) {
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  const DWORD ui = cef_control::ThreadIdOf(TID_UI);

  struct Case {
    const char* name;
    std::function<void()> raise;
    int slot;
    std::vector<Text> texts;
    std::vector<int> ints;
    std::vector<std::string> list;
    bool with_main_frame;
  };
  using cef_control::RaiseConsoleMessage;
  const std::vector<CefString> icons = {CefString(L"http://a/1.ico"),
                                        CefString(Wide(L"http://a/"))};
  const std::vector<Case> cases = {
      {"address",
       [&] { cef_control::RaiseAddressChange(browser, main, Wide(L"a:")); },
       ZINC_SLOT_INDEX(OnAddressChange),
       {Ansi("a:")},
       {},
       {},
       true},
      {"title",
       [&] { cef_control::RaiseTitleChange(browser, Wide(L"T ")); },
       ZINC_SLOT_INDEX(OnTitleChange),
       {Ansi("T ")},
       {},
       {},
       false},
      {"icons",
       [&] { cef_control::RaiseFaviconURLChange(browser, icons); },
       ZINC_SLOT_INDEX(OnFaviconURLChange),
       {},
       {},
       {"http://a/1.ico", Ansi("http://a/")},
       false},
      {"no icons",
       [&] { cef_control::RaiseFaviconURLChange(browser, {}); },
       ZINC_SLOT_INDEX(OnFaviconURLChange),
       {},
       {},
       {},
       false},
      {"full screen on",
       [&] { cef_control::RaiseFullscreenModeChange(browser, true); },
       ZINC_SLOT_INDEX(OnFullscreenModeChange),
       {},
       {1},
       {},
       false},
      {"full screen off",
       [&] { cef_control::RaiseFullscreenModeChange(browser, false); },
       ZINC_SLOT_INDEX(OnFullscreenModeChange),
       {},
       {0},
       {},
       false},
      {"tooltip",
       [&] {
         bool handled = true;
         cef_control::RaiseTooltip(browser, Wide(L"tip "), &handled);
         EXPECT_FALSE(handled) << "CEF shows the tooltip itself";
       },
       ZINC_SLOT_INDEX(OnTooltip),
       {Ansi("tip ")},
       {},
       {},
       false},
      {"status text, same slot",
       [&] { cef_control::RaiseStatusMessage(browser, Wide(L"tip ")); },
       ZINC_SLOT_INDEX(OnTooltip),
       {Ansi("tip ")},
       {},
       {},
       false},
      {"console",
       [&] { RaiseConsoleMessage(browser, Wide(L"m "), Wide(L"s:"), 12); },
       ZINC_SLOT_INDEX(OnConsoleMessage),
       {Ansi("m "), Ansi("s:")},
       {-1, 12},
       {},
       false},
      {"console without source",
       [&] { RaiseConsoleMessage(browser, L"msg", L"", 3); },
       ZINC_SLOT_INDEX(OnConsoleMessage),
       {std::string("msg"), std::string("about:blank")},
       {-1, 3},
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = browser_fixture::CallCount(c.slot);
    c.raise();
    ASSERT_TRUE(browser_fixture::WaitForCalls(c.slot, before + 1));
    const std::vector<SlotCall> calls = browser_fixture::Calls(c.slot);
    ASSERT_EQ(calls.size(), before + 1);
    const SlotCall& call = calls.back();
    EXPECT_EQ(call.thread, ui);
    EXPECT_EQ(call.browser_id, browser->GetIdentifier());
    EXPECT_EQ(call.texts, c.texts);
    EXPECT_EQ(call.ints, c.ints);
    EXPECT_EQ(call.list, c.list);
    if (c.with_main_frame) {
      EXPECT_EQ(call.frame_id, main->GetIdentifier());
      EXPECT_TRUE(call.frame_is_main);
    }
  }
  main = nullptr;
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// Empty texts do not reach slots 2, 3, 6 and 7, and an aborted load does not
// reach slot 15; the events raised after them still do.
TEST_F(ClientEvents, EmptyTextsAndAbortedLoadsAreNotPassedOn) {
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Marker(browser);
  browser_fixture::ClearLog();

  cef_control::RaiseAddressChange(browser, main, L"");
  cef_control::RaiseTitleChange(browser, L"");
  cef_control::RaiseTooltip(browser, L"");
  cef_control::RaiseStatusMessage(browser, L"");
  cef_control::RaiseConsoleMessage(browser, L"", L"http://s/", 1);
  cef_control::RaiseLoadError(browser, main, ERR_ABORTED, L"aborted",
                              L"http://a/");
  Marker(browser);

  for (const SlotCall& call : browser_fixture::Calls()) {
    const std::vector<Text> marker = {std::string("marker")};
    if (call.slot == ZINC_SLOT_INDEX(OnTitleChange) && call.texts == marker)
      continue;
    ADD_FAILURE() << "slot " << call.slot << " was called";
  }
  main = nullptr;
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// Slot 7's answer decides whether CEF writes the message to its own
// console: true stops it; false, no slot, or an empty message (which never
// reaches the slot) let it through. Only the answer's low byte counts.
TEST_F(ClientEvents, ConsoleAnswerDecidesCefsOwnOutput) {
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  struct Case {
    const char* name;
    bool bound;
    int result;
    const wchar_t* message;
    bool cef_writes;
  };
  const Case cases[] = {
      {"host keeps it", true, 1, L"kept", false},
      {"host declines", true, 0, L"declined", true},
      {"only the low byte counts", true, 0x100, L"low byte", true},
      {"no slot", false, 1, L"unbound", true},
      {"empty message", true, 1, L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_fixture::SetBound(ZINC_SLOT_INDEX(OnConsoleMessage), c.bound);
    browser_fixture::SetResult(ZINC_SLOT_INDEX(OnConsoleMessage), c.result);
    const size_t written = cef_control::DefaultConsoleOutput().size();
    const size_t asked =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnConsoleMessage));
    const bool handled =
        cef_control::RaiseConsoleMessage(browser, c.message, L"", 1);
    EXPECT_EQ(handled, !c.cef_writes);
    EXPECT_EQ(cef_control::DefaultConsoleOutput().size(),
              written + (c.cef_writes ? 1 : 0));
    EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnConsoleMessage)),
              asked + (c.bound && c.message[0] ? 1 : 0));
  }
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// A real page load: slots 12, 13, 14 in that order on the UI thread, slot
// 13's third argument 0, slot 14 with the status, the address and the
// page's title converted.
TEST_F(ClientEvents, PageLoadReachesLoadSlotsInOrder) {
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  const int id = browser->GetIdentifier();
  browser_fixture::ClearLog();
  const size_t loads = browser_fixture::MainFrameLoads(id);
  // The title reaches CEF as UTF-16; the page spells its characters as
  // HTML character references ('#' escaped in the URL) so the URL stays
  // ASCII.
  std::string title_ref = "Page ";
  for (wchar_t c : facts_.present + facts_.absent)
    title_ref += "&%23" + std::to_string(static_cast<int>(c)) + ";";
  browser->GetMainFrame()->LoadURL("data:text/html,<title>" + title_ref +
                                   "</title>body");
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
  ASSERT_TRUE(WaitFor([&] {
    return !browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id)
                .empty();
  }));

  const DWORD ui = cef_control::ThreadIdOf(TID_UI);
  std::vector<int> order;
  for (const SlotCall& call : browser_fixture::Calls()) {
    if (call.browser_id != id ||
        call.slot < ZINC_SLOT_INDEX(OnLoadingStateChange) ||
        call.slot > ZINC_SLOT_INDEX(OnLoadError))
      continue;
    EXPECT_EQ(call.thread, ui) << "slot " << call.slot;
    if (order.empty() || order.back() != call.slot)
      order.push_back(call.slot);
  }
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], ZINC_SLOT_INDEX(OnLoadingStateChange));
  EXPECT_EQ(order[1], ZINC_SLOT_INDEX(OnLoadStart));
  EXPECT_EQ(order[2], ZINC_SLOT_INDEX(OnLoadEnd));

  const std::vector<SlotCall> starts =
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnLoadStart), id);
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts[0].ints, std::vector<int>{0});
  EXPECT_TRUE(starts[0].frame_is_main);
  const std::vector<SlotCall> ends =
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnLoadEnd), id);
  ASSERT_FALSE(ends.empty());
  EXPECT_EQ(ends[0].ints, std::vector<int>{200});
  // Loading starts from about:blank and ends with the page committed, one
  // step back possible.
  const std::vector<SlotCall> states =
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnLoadingStateChange), id);
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.front().ints.at(0), 1);
  EXPECT_EQ(states.back().ints, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnTitleChange), id)
                .back()
                .texts,
            std::vector<Text>{Ansi("Page ")});
  const std::vector<SlotCall> addresses =
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnAddressChange), id);
  ASSERT_FALSE(addresses.empty());
  ASSERT_EQ(addresses.back().texts.size(), 1u);
  EXPECT_EQ(addresses.back().texts[0].value().substr(0, 15), "data:text/html,");
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// Load errors: the code and both texts, a null text where CEF's is empty;
// one without a failed URL never reaches the client (CEF's translation
// drops it, and the engine as CEF); a refused connection is reported; an
// aborted load never is.
TEST_F(ClientEvents, LoadErrorsPassCodeAndTextsOrNulls) {
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  struct Case {
    const char* name;
    int code;
    std::wstring text;
    std::wstring url;
    std::vector<Text> expected;  // Empty: slot 15 is not called.
  };
  const std::vector<Case> cases = {
      {"both texts", ERR_CONNECTION_REFUSED, Wide(L"refused "),
       Wide(L"http://a/"), {Ansi("refused "), Ansi("http://a/")}},
      {"no text", -105, L"", L"http://b/",
       {std::nullopt, std::string("http://b/")}},
      {"no url", -2, L"failed", L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnLoadError));
    cef_control::RaiseLoadError(browser, main,
                                static_cast<cef_errorcode_t>(c.code), c.text,
                                c.url);
    if (c.expected.empty()) {
      Marker(browser);
      EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnLoadError)),
                before);
      continue;
    }
    ASSERT_TRUE(browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnLoadError),
                                              before + 1));
    const SlotCall call =
        browser_fixture::Calls(ZINC_SLOT_INDEX(OnLoadError)).back();
    EXPECT_EQ(call.thread, cef_control::ThreadIdOf(TID_UI));
    EXPECT_EQ(call.ints, std::vector<int>{c.code});
    EXPECT_EQ(call.texts, c.expected);
    EXPECT_EQ(call.frame_id, main->GetIdentifier());
  }

  // A real connection refused on a loopback port nobody listens on.
  const size_t before =
      browser_fixture::CallCount(ZINC_SLOT_INDEX(OnLoadError));
  main->LoadURL("http://127.0.0.1:1/refused");
  ASSERT_TRUE(
      browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnLoadError), before + 1));
  const SlotCall refused =
      browser_fixture::Calls(ZINC_SLOT_INDEX(OnLoadError)).back();
  EXPECT_EQ(refused.ints, std::vector<int>{ERR_CONNECTION_REFUSED});
  ASSERT_EQ(refused.texts.size(), 2u);
  EXPECT_EQ(refused.texts[1], Text(std::string("http://127.0.0.1:1/refused")));
  main = nullptr;
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// A load that a second navigation aborts is reported to CEF's load handler
// as error -3 and never reaches slot 15; the second load completes.
TEST_F(ClientEvents, NavigationThatAbortsALoadIsNoError) {
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  const int id = browser->GetIdentifier();
  browser_fixture::ClearLog();
  cef_control::SetLoadsHeld(true);
  browser->GetMainFrame()->LoadURL("data:text/html,first");
  ASSERT_TRUE(
      browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnLoadStart), 1, id));
  browser->GetMainFrame()->LoadURL("data:text/html,second");
  ASSERT_TRUE(
      browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnLoadStart), 2, id));
  cef_control::SetLoadsHeld(false);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
  Marker(browser);
  EXPECT_TRUE(
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnLoadError), id).empty());
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnLoadEnd), id).size(),
            1u);
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// Slot 8 runs on CEF's IO thread with CEF's own records: the features the
// page asked for, and the window info and settings the host edits there,
// which shape the popup CEF then creates; the popup gets the same client.
TEST_F(ClientEvents, PopupRecordsEditedInSlot8ShapeThePopup) {
  CefRefPtr<CefBrowser> opener = Open();
  ASSERT_TRUE(opener);
  const DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPSIBLINGS;
  HWND parent = parent_;
  int flag_seen = -1, width_asked = -1, width_set = -1;
  browser_fixture::SetPopupHook([&](ZincTypePf* features, ZincWindow* window,
                                    ZincTypeBs* settings, ZincBool8* no_js) {
    // The handles are CEF's own record objects.
    const CefPopupFeatures* asked =
        reinterpret_cast<const CefPopupFeatures*>(features);
    width_asked = asked->width;
    width_set = asked->widthSet;
    flag_seen = no_js ? *no_js : -1;
    // As a host would: make the popup a child of its own window, at its
    // own place and size, with its own style.
    ZincWindowSetAsChild(window, parent, 7, 9, 321, 123);
    ZincWindowModifyStyle(window, kStyle, 0);
    ZincTypeBsJavaScript(settings, STATE_DISABLED);
  });
  const size_t created_before =
      browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
  EXPECT_TRUE(cef_control::OpenPopup(opener->GetMainFrame(),
                                     L"about:blank", Wide(L"name "),
                                     L"width=300,height=200"));
  ASSERT_TRUE(browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnAfterCreated),
                                            created_before + 1));

  ASSERT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforePopup)), 1u);
  const SlotCall popup_call =
      browser_fixture::Calls(ZINC_SLOT_INDEX(OnBeforePopup)).back();
  EXPECT_EQ(popup_call.thread, cef_control::ThreadIdOf(TID_IO));
  EXPECT_EQ(popup_call.browser_id, opener->GetIdentifier());
  EXPECT_TRUE(popup_call.frame_is_main);
  EXPECT_EQ(popup_call.texts,
            (std::vector<Text>{std::string("about:blank"), Ansi("name ")}));
  ASSERT_EQ(popup_call.addresses.size(), 4u);
  for (void* address : popup_call.addresses)
    EXPECT_TRUE(address != nullptr);
  EXPECT_EQ(flag_seen, 0);
  EXPECT_EQ(width_asked, 300);
  EXPECT_EQ(width_set, 1);

  const int popup_id =
      browser_fixture::Calls(ZINC_SLOT_INDEX(OnAfterCreated)).back().browser_id;
  CefRefPtr<CefBrowser> popup = browser_fixture::TakeCreated(popup_id);
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->IsPopup());
  HWND window = WindowOf(popup);
  ASSERT_TRUE(IsWindow(window));
  EXPECT_EQ(GetParent(window), parent_);
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, parent_, reinterpret_cast<POINT*>(&rect), 2);
  EXPECT_EQ(rect.left, 7);
  EXPECT_EQ(rect.top, 9);
  EXPECT_EQ(rect.right - rect.left, 321);
  EXPECT_EQ(rect.bottom - rect.top, 123);
  EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_BORDER);
  EXPECT_TRUE(popup->GetHost()->GetClient().get() ==
              opener->GetHost()->GetClient().get());
  EXPECT_EQ(ZincManagerGetCount(), 2);

  // The settings edited in slot 8 hold for the popup: with script windows
  // disabled it may open no popup of its own.
  EXPECT_FALSE(cef_control::OpenPopup(popup->GetMainFrame(), L"about:blank",
                                      L"", L""));
  EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforePopup)), 1u);

  EXPECT_TRUE(browser_fixture::CloseAndWait(popup));
  EXPECT_TRUE(browser_fixture::CloseAndWait(opener));
}

// Slot 8 answering true cancels the popup; false, a value whose low byte is
// 0, or no slot let CEF open it.
TEST_F(ClientEvents, PopupCancelledBySlot8OrOpenedWithoutIt) {
  CefRefPtr<CefBrowser> opener = Open();
  ASSERT_TRUE(opener);
  struct Case {
    const char* name;
    bool bound;
    int result;
    bool opens;
  };
  const Case cases[] = {
      {"cancelled", true, 1, false},
      {"low byte only: not cancelled", true, 0x100, true},
      {"declined", true, 0, true},
      {"no slot", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_fixture::SetBound(ZINC_SLOT_INDEX(OnBeforePopup), c.bound);
    browser_fixture::SetResult(ZINC_SLOT_INDEX(OnBeforePopup), c.result);
    const size_t asked =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforePopup));
    const size_t created =
        browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated));
    const int live = cef_control::LiveBrowserCount();
    EXPECT_EQ(cef_control::OpenPopup(opener->GetMainFrame(), L"about:blank",
                                     L"", L""),
              c.opens);
    EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforePopup)),
              asked + (c.bound ? 1 : 0));
    if (c.opens) {
      ASSERT_TRUE(browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnAfterCreated),
                                                created + 1));
      CefRefPtr<CefBrowser> popup = browser_fixture::TakeCreated(
          browser_fixture::Calls(ZINC_SLOT_INDEX(OnAfterCreated))
              .back()
              .browser_id);
      ASSERT_TRUE(popup);
      EXPECT_TRUE(browser_fixture::CloseAndWait(popup));
    } else {
      // Whatever CEF would have done after slot 8 has run once the UI
      // thread has turned over.
      browser_fixture::RunOn(TID_UI, [] {});
      EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnAfterCreated)),
                created);
      EXPECT_EQ(cef_control::LiveBrowserCount(), live);
    }
  }
  EXPECT_TRUE(browser_fixture::CloseAndWait(opener));
}

// The registry during the life-span slots: the new browser is counted in
// slot 9, the closing one still in slots 10 and 11, and not after.
TEST_F(ClientEvents, RegistryCountsDuringLifeSpanSlots) {
  CefRefPtr<CefBrowser> first = Open();
  CefRefPtr<CefBrowser> second = Open();
  ASSERT_TRUE(first && second);
  const int first_id = first->GetIdentifier();
  const int second_id = second->GetIdentifier();
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnAfterCreated), first_id)
                .at(0)
                .registry_count,
            1);
  EXPECT_EQ(
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnAfterCreated), second_id)
          .at(0)
          .registry_count,
      2);
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnAfterCreated), first_id)
                .at(0)
                .thread,
            cef_control::ThreadIdOf(TID_UI));

  EXPECT_TRUE(browser_fixture::CloseAndWait(first));
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(DoClose), first_id)
                .at(0)
                .registry_count,
            2);
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnBeforeClose), first_id)
                .at(0)
                .registry_count,
            2);
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnBeforeClose), first_id)
                .at(0)
                .thread,
            cef_control::ThreadIdOf(TID_UI));
  EXPECT_EQ(ZincManagerGetCount(), 1);
  EXPECT_TRUE(browser_fixture::CloseAndWait(second));
  EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnBeforeClose), second_id)
                .at(0)
                .registry_count,
            1);
  EXPECT_EQ(ZincManagerGetCount(), 0);
}

// A close the host takes care of (slot 10 true) leaves the browser window
// visible and in the host's window; otherwise (false, a value whose low byte
// is 0, or no slot) the library hides it and makes it a top-level window
// before CEF goes on, so CEF's close message never reaches the host's
// window.
TEST_F(ClientEvents, DoCloseHidesAndDetachesUnlessTheHostCloses) {
  struct Case {
    const char* name;
    bool bound;
    int result;
    bool host_closes;
  };
  const Case cases[] = {
      {"host closes", true, 1, true},
      {"host declines", true, 0, false},
      {"low byte 0", true, 0x100, false},
      {"no slot", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    browser_fixture::SetBound(ZINC_SLOT_INDEX(DoClose), c.bound);
    browser_fixture::SetResult(ZINC_SLOT_INDEX(DoClose), c.result);
    CefRefPtr<CefBrowser> browser = Open();
    ASSERT_TRUE(browser);
    HWND window = WindowOf(browser);
    ASSERT_EQ(GetParent(window), parent_);

    // The state before the library touches the window, seen from slot 10.
    bool visible_in_slot = false;
    HWND parent_in_slot = nullptr;
    browser_fixture::SetHook(ZINC_SLOT_INDEX(DoClose), [&](const SlotCall&) {
      visible_in_slot = IsWindowVisible(window) != 0;
      parent_in_slot = GetParent(window);
    });

    // Called as CEF calls it, on the UI thread; nothing else closes yet.
    bool handled = false;
    browser_fixture::RunOn(TID_UI, [&] {
      handled = browser->GetHost()->GetClient()->GetLifeSpanHandler()->DoClose(
          browser);
    });
    EXPECT_EQ(handled, c.host_closes);
    if (c.bound) {
      EXPECT_TRUE(visible_in_slot);
      EXPECT_EQ(parent_in_slot, parent_);
    }
    if (c.host_closes) {
      EXPECT_TRUE(IsWindowVisible(window));
      EXPECT_EQ(GetParent(window), parent_);
      // Through CEF's own close flow too: the browser stays open, shown and
      // in the host's window, until the host closes it.
      const size_t asked = browser_fixture::CallCount(ZINC_SLOT_INDEX(DoClose));
      browser->GetHost()->CloseBrowser(false);
      ASSERT_TRUE(
          browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(DoClose), asked + 1));
      browser_fixture::RunOn(TID_UI, [] {});
      EXPECT_TRUE(IsWindowVisible(window));
      EXPECT_EQ(GetParent(window), parent_);
      EXPECT_EQ(ZincManagerGetCount(), 1);
      EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforeClose)), 0u);
    } else {
      EXPECT_FALSE(IsWindowVisible(window));
      EXPECT_EQ(GetAncestor(window, GA_PARENT), GetDesktopWindow());
      EXPECT_EQ(GetAncestor(window, GA_ROOT), window);
    }
    browser_fixture::SetHook(ZINC_SLOT_INDEX(DoClose), nullptr);

    // The whole close: CEF's own close flow ends the browser; the host's
    // window never receives its close message.
    browser_fixture::SetBound(ZINC_SLOT_INDEX(DoClose), true);
    browser_fixture::SetResult(ZINC_SLOT_INDEX(DoClose), 0);
    EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindow(parent_));
    EXPECT_EQ(browser_fixture::CloseMessagesOf(parent_), 0);
    EXPECT_EQ(ZincManagerGetCount(), 0);
  }
}

// Every event gives back the references it lent: after many events on a
// browser and its close, no browser or frame object is left.
TEST_F(ClientEvents, EventsGiveBackTheirReferences) {
  const int browsers = cef_control::LiveObjectCount("CefBrowser");
  CefRefPtr<CefBrowser> browser = Open();
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  for (int i = 0; i < 20; ++i) {
    cef_control::RaiseAddressChange(browser, main, L"http://a/");
    cef_control::RaiseTitleChange(browser, L"t");
    cef_control::RaiseTooltip(browser, L"t");
    cef_control::RaiseConsoleMessage(browser, L"m", L"", 1);
    cef_control::RaiseLoadError(browser, main, ERR_FAILED, L"e", L"u");
    cef_control::RaiseFaviconURLChange(browser, {CefString("http://a/i")});
  }
  Marker(browser);
  main = nullptr;
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
  EXPECT_TRUE(browser_fixture::WaitForLiveCount("CefBrowser", browsers));
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
