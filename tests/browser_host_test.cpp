// The browser-host exports on real browsers: what a null handle or record
// does, how int and bool arguments count, zoom and frame rate read from the
// host's thread, keys and mouse input through callback slots 26 and 29 to
// the page's listeners, focus, developer tools, printing, and the
// references each of them gives back.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <cmath>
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

using browser_fixture::Calls;
using browser_fixture::CallsFor;
using browser_fixture::SlotCall;
using browser_fixture::WaitFor;
using browser_fixture::WaitForCalls;
using browser_fixture::WaitForLiveCount;
using browser_fixture::WindowOf;

// A page that notes every event it hears in |log|.
const char kInputPage[] =
    "<html><head><title>input</title></head><body>input<script>"
    "var log = [];"
    "function mods(e) { return (e.shiftKey ? ' shift' : '') +"
    "                          (e.ctrlKey ? ' ctrl' : ''); }"
    "['keydown', 'keypress', 'keyup'].forEach(function (t) {"
    "  document.addEventListener(t, function (e) {"
    "    log.push(t + ' ' + e.keyCode + ' ' + e.charCode + mods(e));"
    "  });"
    "});"
    "['mousedown', 'mouseup', 'click', 'dblclick', 'mousemove', 'mouseleave',"
    " 'wheel', 'contextmenu'].forEach(function (t) {"
    "  document.addEventListener(t, function (e) {"
    "    log.push(t + ' ' + e.clientX + ',' + e.clientY + ' b' + e.button +"
    "             mods(e) + (t === 'wheel' ? ' d' + e.deltaY : ''));"
    "    if (t === 'contextmenu' && window.keepMenu) e.preventDefault();"
    "  });"
    "});"
    "window.addEventListener('focus', function () { log.push('focus'); });"
    "window.onbeforeunload = function () { return 'Leave ' + 'input?'; };"
    "</script></body></html>";

ZincBrowser* Handle(const CefRefPtr<CefBrowser>& browser) {
  return reinterpret_cast<ZincBrowser*>(browser.get());
}

// The host of a browser, as ZincBrowserGetHost hands it out, given back at
// the end of the scope.
class HostHandle {
 public:
  explicit HostHandle(const CefRefPtr<CefBrowser>& browser)
      : host_(ZincBrowserGetHost(Handle(browser))) {}
  ~HostHandle() { ZincRelease(host_); }
  ZincBrowserHost* get() const { return host_; }

 private:
  HostHandle(const HostHandle&) = delete;
  HostHandle& operator=(const HostHandle&) = delete;
  ZincBrowserHost* host_;
};

// Lets the UI and render threads finish what was handed to them: an input
// event goes UI -> render -> UI (-> render for a menu).
void Settle() {
  for (int i = 0; i < 3; ++i) {
    browser_fixture::RunOn(TID_UI, [] {});
    js_support::DrainRenderThread();
  }
}

class BrowserHost : public js_support::ScriptPageTest {
 protected:
  CefRefPtr<CefBrowser> OpenInputPage() {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, js_support::HtmlUrl(kInputPage), 0, 0, 400, 300);
    EXPECT_TRUE(browser.get());
    if (browser) {
      EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
      browsers_.push_back(browser);
    }
    return browser;
  }

  std::string PageLog(const CefRefPtr<CefBrowser>& browser) {
    js_support::EvalResult result =
        js_support::Eval(browser->GetMainFrame(), "log.join('|')");
    return result.text.value_or("");
  }

  // Waits until the page's log reads |expected|; returns what it read.
  std::string WaitForLog(const CefRefPtr<CefBrowser>& browser,
                         const std::string& expected) {
    std::string log;
    WaitFor([&] {
      log = PageLog(browser);
      return log == expected;
    }, 5000);
    return log;
  }

  void ClearPageLog(const CefRefPtr<CefBrowser>& browser) {
    js_support::Eval(browser->GetMainFrame(), "log.length = 0");
  }
};

TEST_F(BrowserHost, NullHostsReturnZeroAndCallNothing) {
  ZincKeyEvent key = {};
  ZincMouseEvent mouse = {};
  EXPECT_EQ(ZincBrowserHostGetBrowser(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserHostGetWindowHandle(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserHostGetZoomLevel(nullptr), 0.0);
  EXPECT_EQ(ZincBrowserHostGetWindowlessFrameRate(nullptr), 0);
  EXPECT_EQ(ZincBrowserHostIsMouseCursorChangeDisabled(nullptr), 0);
  EXPECT_EQ(ZincBrowserHostIsWindowRenderingDisabled(nullptr), 0);
  EXPECT_EQ(ZincBrowserHostGetRequestContext(nullptr), nullptr);
  EXPECT_EQ(ZincBrowserHostHasDevTools(nullptr), 0);
  ZincBrowserHostCloseBrowser(nullptr, 1);
  ZincBrowserHostSetFocus(nullptr, 1);
  ZincBrowserHostSetZoomLevel(nullptr, 1.0);
  ZincBrowserHostStartDownloadA(nullptr, "http://127.0.0.1/");
  ZincBrowserHostStartDownloadW(nullptr, nullptr);
  ZincBrowserHostPrint(nullptr);
  ZincBrowserHostShowDevTools(nullptr, nullptr, nullptr, 0, 0);
  ZincBrowserHostCloseDevTools(nullptr);
  ZincBrowserHostSetMouseCursorChangeDisabled(nullptr, 1);
  ZincBrowserHostWasResized(nullptr);
  ZincBrowserHostWasHidden(nullptr, 1);
  ZincBrowserHostNotifyScreenInfoChanged(nullptr);
  ZincBrowserHostInvalidate(nullptr, 0);
  ZincBrowserHostSendKeyEvent(nullptr, &key);
  ZincBrowserHostSendMouseClickEvent(nullptr, &mouse, 0, 1, 1);
  ZincBrowserHostSendMouseMoveEvent(nullptr, &mouse, 0);
  ZincBrowserHostSendMouseWheelEvent(nullptr, &mouse, 0, 120);
  ZincBrowserHostSendFocusEvent(nullptr, 1);
  ZincBrowserHostSendCaptureLostEvent(nullptr);
  ZincBrowserHostNotifyMoveOrResizeStarted(nullptr);
  ZincBrowserHostSetWindowlessFrameRate(nullptr, 10);
  ZincBrowserHostTryCloseBrowser(nullptr);
}

// A null record, or null records of ShowDevTools, reach nothing of CEF; the
// fixed-answer exports answer the same for a real host.
TEST_F(BrowserHost, NullRecordsSendNothing) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  ZincWindow* window = ZincWindowCreate();
  ZincTypeBs* settings = ZincTypeBsCreate();
  const std::vector<std::string> calls_before =
      cef_control::HostCallLog(browser);

  ZincBrowserHostSendKeyEvent(host.get(), nullptr);
  ZincBrowserHostSendMouseClickEvent(host.get(), nullptr, 2, 1, 2);
  ZincBrowserHostSendMouseMoveEvent(host.get(), nullptr, 0);
  ZincBrowserHostSendMouseWheelEvent(host.get(), nullptr, 0, 120);
  ZincBrowserHostShowDevTools(host.get(), window, nullptr, 0, 0);
  ZincBrowserHostShowDevTools(host.get(), nullptr, settings, 0, 0);
  ZincBrowserHostTryCloseBrowser(host.get());
  EXPECT_EQ(ZincBrowserHostGetRequestContext(host.get()), nullptr);
  EXPECT_EQ(ZincBrowserHostHasDevTools(host.get()), 0);
  Settle();

  EXPECT_EQ(cef_control::HostCallLog(browser), calls_before);
  EXPECT_EQ(PageLog(browser), "");
  EXPECT_FALSE(cef_control::DevToolsBrowser(browser));
  EXPECT_EQ(ZincManagerGetCount(), 1);  // TryCloseBrowser left it open
  ZincWindowDestoryed(window);
  ZincTypeBsDestoryed(settings);
}

// Int arguments count as whole values, bool arguments by their low byte.
TEST_F(BrowserHost, IntAndBoolArgumentsCountByTheirKind) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  struct Case {
    int value;
    int disabled;
  } cases[] = {{1, 1}, {0x100, 0}, {0x101, 1}, {0, 0}, {-256, 0}};
  for (const Case& c : cases) {
    ZincBrowserHostSetMouseCursorChangeDisabled(host.get(), c.value);
    EXPECT_EQ(ZincBrowserHostIsMouseCursorChangeDisabled(host.get()),
              c.disabled)
        << c.value;
  }
  EXPECT_EQ(ZincBrowserHostIsWindowRenderingDisabled(host.get()), 0);
  EXPECT_EQ(ZincBrowserHostGetWindowHandle(host.get()),
            static_cast<void*>(WindowOf(browser)));

  ZincBrowser* same = ZincBrowserHostGetBrowser(host.get());
  ASSERT_TRUE(same);
  EXPECT_EQ(ZincBrowserGetIdentifier(same), browser->GetIdentifier());
  ZincRelease(same);  // the one reference the export returned
}

// ZincBrowserHostCloseBrowser closes the one browser; any non-zero value
// forces, so the page's before-unload question is not asked.
TEST_F(BrowserHost, CloseBrowserForcesWithAnyNonZeroValue) {
  struct Case {
    int force;
    bool asked;
  } cases[] = {{2, false}, {0x100, false}, {0, true}};
  for (const Case& c : cases) {
    CefRefPtr<CefBrowser> kept = OpenInputPage();
    CefRefPtr<CefBrowser> browser = OpenInputPage();
    ASSERT_TRUE(browser && kept);
    const int id = browser->GetIdentifier();
    const size_t asked_before = cef_control::DefaultJSDialogs().size();
    {
      HostHandle host(browser);
      ZincBrowserHostCloseBrowser(host.get(), c.force);
    }
    browsers_.pop_back();
    browser = nullptr;
    EXPECT_TRUE(browser_fixture::WaitForClosed(id)) << c.force;
    EXPECT_EQ(ZincManagerGetCount(), 1) << "only the one browser closes";
    std::vector<std::string> asked = cef_control::DefaultJSDialogs();
    EXPECT_EQ(asked.size() - asked_before, c.asked ? 1u : 0u) << c.force;
    if (c.asked && !asked.empty()) {
      EXPECT_EQ(asked.back(), "beforeunload: Leave input?");
    }
    EXPECT_TRUE(browser_fixture::CloseAndWait(kept, true));
    browsers_.clear();
  }
}

// The getters CEF answers on its UI thread only give the host's thread the
// real value; a closed browser answers 0.
TEST_F(BrowserHost, ZoomAndFrameRateReadFromTheHostThread) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  ASSERT_TRUE(WaitFor([&] {
    return cef_control::PaintedFontHeight(browser) > 0;
  }));
  const int font_before = cef_control::PaintedFontHeight(browser);
  const int width_before = js_support::Eval(browser->GetMainFrame(),
                                            "innerWidth").number;
  EXPECT_EQ(width_before, 400);

  // CEF itself answers 0 off its UI thread.
  EXPECT_EQ(browser->GetHost()->GetZoomLevel(), 0.0);
  ZincBrowserHostSetZoomLevel(host.get(), 2.0);
  EXPECT_EQ(ZincBrowserHostGetZoomLevel(host.get()), 2.0);
  EXPECT_EQ(browser->GetHost()->GetZoomLevel(), 0.0);

  // The page is laid out and painted at the new scale.
  const double factor = std::pow(1.2, 2.0);
  EXPECT_TRUE(WaitFor([&] {
    return cef_control::PaintedFontHeight(browser) ==
           static_cast<int>(font_before * factor + 0.5);
  })) << cef_control::PaintedFontHeight(browser) << " from " << font_before;
  EXPECT_EQ(js_support::Eval(browser->GetMainFrame(), "innerWidth").number,
            static_cast<int>(std::floor(400 / factor)));

  // A host thread of its own asks as well.
  double from_thread = -1;
  std::thread([&] { from_thread = ZincBrowserHostGetZoomLevel(host.get()); })
      .join();
  EXPECT_EQ(from_thread, 2.0);

  EXPECT_EQ(ZincBrowserHostGetWindowlessFrameRate(host.get()), 30);
  ZincBrowserHostSetWindowlessFrameRate(host.get(), 45);
  EXPECT_EQ(ZincBrowserHostGetWindowlessFrameRate(host.get()), 45);
  EXPECT_EQ(browser->GetHost()->GetWindowlessFrameRate(), 0);

  ASSERT_TRUE(browser_fixture::CloseAndWait(browser, true));
  browsers_.clear();
  EXPECT_EQ(ZincBrowserHostGetZoomLevel(host.get()), 0.0);
}

// A key goes to slot 26 as an unchanged copy, then to the page; slot 26
// answering true keeps it from the page.
TEST_F(BrowserHost, KeysReachSlot26ThenThePage) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnPreKeyEvent), [](const SlotCall& call) {
        // The host may change its copy and set the shortcut flag.
        ZincKeyEvent* record = static_cast<ZincKeyEvent*>(call.addresses[0]);
        record->character = 'x';
        if (call.addresses[1])
          *static_cast<ZincBool8*>(call.addresses[1]) = 1;
      });

  const ZincKeyEvent key = {3, 2, 0x4E2D, 0x1234, 0, 0x4E2D, 0x4E2C, 1};
  ZincKeyEvent sent = key;
  ZincBrowserHostSendKeyEvent(host.get(), &sent);
  EXPECT_EQ(memcmp(&sent, &key, sizeof key), 0) << "the record is only read";
  EXPECT_EQ(WaitForLog(browser, "keypress 20013 20013 shift"),
            "keypress 20013 20013 shift");
  ASSERT_EQ(
      CallsFor(ZINC_SLOT_INDEX(OnPreKeyEvent), browser->GetIdentifier()).size(),
      1u);
  const SlotCall call =
      CallsFor(ZINC_SLOT_INDEX(OnPreKeyEvent), browser->GetIdentifier())[0];
  EXPECT_EQ(call.thread, cef_control::ThreadIdOf(TID_UI));
  EXPECT_EQ(call.ints,
            (std::vector<int>{3, 2, 0x4E2D, 0x1234, 0, 0x4E2D, 0x4E2C, 1}));
  EXPECT_NE(call.addresses[1], nullptr);

  // A real key press on the browser window.
  ClearPageLog(browser);
  browser_fixture::ClearLog();
  PostMessageW(WindowOf(browser), WM_KEYDOWN, 'A', 0x001E0001);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnPreKeyEvent), 1,
                           browser->GetIdentifier()));
  const SlotCall real =
      CallsFor(ZINC_SLOT_INDEX(OnPreKeyEvent), browser->GetIdentifier())[0];
  EXPECT_EQ(real.ints[0], 0);  // a raw key down
  EXPECT_EQ(real.ints[2], 'A');
  EXPECT_EQ(real.ints[3], 0x001E0001);
  EXPECT_TRUE(WaitFor([&] {
    return PageLog(browser).find("keydown 65 0") == 0;
  })) << PageLog(browser);
  // The message loop translates the key down into a character, which is
  // still on its way to slot 26 and the page: let it arrive before the log
  // is cleared for the next key.
  Settle();

  // Taken by the host: the page hears nothing.
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnPreKeyEvent), 1);
  ClearPageLog(browser);
  browser_fixture::ClearLog();
  const ZincKeyEvent down = {1, 0, 'B', 0x30, 0, 0, 0, 0};
  ZincBrowserHostSendKeyEvent(host.get(), &down);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnPreKeyEvent), 1,
                           browser->GetIdentifier()));
  Settle();
  EXPECT_EQ(PageLog(browser), "");

  // Without slot 26 every key goes on to the page.
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnPreKeyEvent), false);
  ZincBrowserHostSendKeyEvent(host.get(), &down);
  EXPECT_EQ(WaitForLog(browser, "keydown 66 0"), "keydown 66 0");
}

// Mouse events reach the page's listeners with the coordinates and
// modifiers given; a right-button release opens the context menu, whose
// position slot 29 hears.
TEST_F(BrowserHost, MouseInputAndTheContextMenu) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  const int menus_before = static_cast<int>(
      cef_control::DefaultContextMenus().size());

  ZincMouseEvent at = {5, 6, 2 /* shift */};
  ZincBrowserHostSendMouseMoveEvent(host.get(), &at, 0);
  ZincBrowserHostSendMouseClickEvent(host.get(), &at, 0, 0, 1);
  ZincBrowserHostSendMouseClickEvent(host.get(), &at, 0, 1, 2);
  ZincBrowserHostSendMouseWheelEvent(host.get(), &at, 0, 120);
  ZincBrowserHostSendMouseMoveEvent(host.get(), &at, 0x100);  // a move
  EXPECT_EQ(WaitForLog(browser,
                       "mousemove 5,6 b0 shift|mousedown 5,6 b0 shift|"
                       "mouseup 5,6 b0 shift|click 5,6 b0 shift|"
                       "dblclick 5,6 b0 shift|wheel 5,6 b0 shift d-120|"
                       "mousemove 5,6 b0 shift"),
            "mousemove 5,6 b0 shift|mousedown 5,6 b0 shift|"
            "mouseup 5,6 b0 shift|click 5,6 b0 shift|"
            "dblclick 5,6 b0 shift|wheel 5,6 b0 shift d-120|"
            "mousemove 5,6 b0 shift");

  // A sent right-button double-click release; slot 29 shows the menu.
  browser_fixture::SetResult(ZINC_SLOT_INDEX(RunContextMenu), 1);
  ClearPageLog(browser);
  ZincMouseEvent right = {30, 40, 0};
  ZincBrowserHostSendMouseClickEvent(host.get(), &right, 2, 1, 2);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(RunContextMenu), 1,
                           browser->GetIdentifier()));
  SlotCall menu =
      CallsFor(ZINC_SLOT_INDEX(RunContextMenu), browser->GetIdentifier())[0];
  EXPECT_EQ(menu.ints, (std::vector<int>{30, 40}));
  EXPECT_TRUE(menu.frame_is_main);
  EXPECT_EQ(menu.thread, cef_control::ThreadIdOf(TID_UI));
  EXPECT_EQ(PageLog(browser), "mouseup 30,40 b2|contextmenu 30,40 b2");

  // A real right click on the window, with the slot null: the engine shows
  // its own menu.
  browser_fixture::ClearLog();
  browser_fixture::SetBound(ZINC_SLOT_INDEX(RunContextMenu), false);
  HWND window = WindowOf(browser);
  PostMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(12, 34));
  PostMessageW(window, WM_RBUTTONUP, 0, MAKELPARAM(12, 34));
  EXPECT_TRUE(WaitFor([&] {
    return static_cast<int>(cef_control::DefaultContextMenus().size()) ==
           menus_before + 1;
  }));
  EXPECT_EQ(cef_control::DefaultContextMenus().back(),
            "12,34: [&Back], [&Forward], -, &Print..., View s&ource");

  // The page may keep the menu from opening at all.
  browser_fixture::SetBound(ZINC_SLOT_INDEX(RunContextMenu), true);
  js_support::Eval(browser->GetMainFrame(), "keepMenu = true");
  ZincBrowserHostSendMouseClickEvent(host.get(), &right, 2, 1, 1);
  Settle();
  EXPECT_EQ(CallsFor(ZINC_SLOT_INDEX(RunContextMenu), browser->GetIdentifier())
                .size(),
            0u);
  EXPECT_EQ(static_cast<int>(cef_control::DefaultContextMenus().size()),
            menus_before + 1);
  EXPECT_TRUE(WaitForLiveCount("CefRunContextMenuCallback", 0));
  EXPECT_TRUE(WaitForLiveCount("CefMenuModel", 0));
  EXPECT_TRUE(WaitForLiveCount("CefContextMenuParams", 0));
}

// Moves may merge while they wait for CEF's UI thread, but never overtake
// other input or arrive out of order.
TEST_F(BrowserHost, MouseMovesMergeButKeepTheirOrder) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  for (int x = 0; x < 50; ++x) {
    ZincMouseEvent move = {x, 1, 0};
    ZincBrowserHostSendMouseMoveEvent(host.get(), &move, 0);
  }
  ZincMouseEvent press = {100, 100, 0};
  ZincBrowserHostSendMouseClickEvent(host.get(), &press, 0, 0, 1);
  for (int x = 200; x < 250; ++x) {
    ZincMouseEvent move = {x, 1, 0};
    ZincBrowserHostSendMouseMoveEvent(host.get(), &move, 0);
  }
  ASSERT_TRUE(WaitFor([&] {
    return PageLog(browser).find("mousemove 249,1") != std::string::npos;
  })) << PageLog(browser);
  std::string log = PageLog(browser) + "|";
  std::vector<std::string> entries;
  for (size_t start = 0, bar; (bar = log.find('|', start)) != std::string::npos;
       start = bar + 1)
    entries.push_back(log.substr(start, bar - start));
  int last_x = -1;
  bool pressed = false;
  for (const std::string& entry : entries) {
    if (entry == "mousedown 100,100 b0") {
      EXPECT_FALSE(pressed);
      EXPECT_EQ(last_x, 49) << "the last move before the press";
      pressed = true;
      continue;
    }
    int x = -1;
    ASSERT_EQ(sscanf(entry.c_str(), "mousemove %d,1 b0", &x), 1) << entry;
    EXPECT_GT(x, last_x) << log;
    EXPECT_EQ(x >= 200, pressed) << entry;
    last_x = x;
  }
  EXPECT_TRUE(pressed);
  EXPECT_EQ(last_x, 249);
}

// SetFocus gives the browser window the Win32 focus and the page hears it.
TEST_F(BrowserHost, SetFocusMovesTheWin32Focus) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  ZincBrowserHostSetFocus(host.get(), 2);
  EXPECT_TRUE(WaitFor([&] {
    return cef_control::UiFocusWindow() == WindowOf(browser);
  }));
  EXPECT_TRUE(browser->GetMainFrame()->IsFocused());
  EXPECT_EQ(WaitForLog(browser, "focus"), "focus");
  EXPECT_EQ(js_support::Eval(browser->GetMainFrame(),
                             "document.hasFocus()").flag,
            1);
}

// The developer tools are a browser of their own in the registry, named
// after what they inspect; asking twice keeps one; CloseDevTools closes it.
TEST_F(BrowserHost, DevToolsOpenAsARegisteredBrowserAndClose) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsPopupA(window, parent_, "Tools");
  ZincTypeBs* settings = ZincTypeBsCreate();
  const size_t created = Calls(ZINC_SLOT_INDEX(OnAfterCreated)).size();

  ZincBrowserHostShowDevTools(host.get(), window, settings, 10, 20);
  ZincWindowDestoryed(window);  // the records are only read
  ZincTypeBsDestoryed(settings);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAfterCreated), created + 1));
  const int tools_id =
      Calls(ZINC_SLOT_INDEX(OnAfterCreated))[created].browser_id;
  EXPECT_EQ(ZincManagerGetCount(), 2);
  CefRefPtr<CefBrowser> tools = cef_control::DevToolsBrowser(browser);
  ASSERT_TRUE(tools);
  EXPECT_EQ(tools->GetIdentifier(), tools_id);
  EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(tools, 0));
  js_support::EvalResult text = js_support::Eval(
      tools->GetMainFrame(), "document.title");
  EXPECT_EQ(text.text.value_or("").find("Developer Tools - data:"), 0u);
  // The page names the browser it inspects and the point.
  const std::string inspected =
      "Inspecting browser " + std::to_string(browser->GetIdentifier()) + ":";
  EXPECT_TRUE(WaitFor([&] {
    std::string painted = cef_control::PaintedText(tools).ToString();
    return painted.find(inspected) != std::string::npos &&
           painted.find("Element at 10, 20") != std::string::npos;
  })) << cef_control::PaintedText(tools).ToString();

  ZincWindow* again = ZincWindowCreate();
  ZincTypeBs* again_settings = ZincTypeBsCreate();
  ZincBrowserHostShowDevTools(host.get(), again, again_settings, 0, 0);
  ZincWindowDestoryed(again);
  ZincTypeBsDestoryed(again_settings);
  Settle();
  EXPECT_EQ(Calls(ZINC_SLOT_INDEX(OnAfterCreated)).size(), created + 1)
      << "one tools window per browser";

  ZincBrowserHostCloseDevTools(host.get());
  EXPECT_TRUE(browser_fixture::WaitForClosed(tools_id));
  tools = nullptr;
  EXPECT_EQ(ZincManagerGetCount(), 1);
}

// The engine has no printer: the page printed is noted.
TEST_F(BrowserHost, PrintReachesTheEngine) {
  CefRefPtr<CefBrowser> browser = OpenInputPage();
  ASSERT_TRUE(browser);
  HostHandle host(browser);
  const size_t before = cef_control::PrintedPages().size();
  ZincBrowserHostPrint(host.get());
  EXPECT_TRUE(WaitFor([&] {
    return cef_control::PrintedPages().size() == before + 1;
  }));
  EXPECT_EQ(cef_control::PrintedPages().back(),
            browser->GetMainFrame()->GetURL().ToString());
}

// Windowless browsers: rendering disabled, view changes heard by the page.
TEST_F(BrowserHost, WindowlessViewNotifications) {
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsWindowless(window, parent_);
  ZincTypeBs* settings = ZincTypeBsCreate();
  const size_t created = Calls(ZINC_SLOT_INDEX(OnAfterCreated)).size();
  ASSERT_EQ(ZincBrowserHostCreateBrowserA(js_support::HtmlUrl(
                "<script>var log = [];"
                "window.addEventListener('resize', function () {"
                "  log.push('resize'); });"
                "document.addEventListener('visibilitychange', function () {"
                "  log.push(document.visibilityState); });"
                "window.addEventListener('focus', function () {"
                "  log.push('focus'); });"
                "</script>").c_str(),
                window, settings, nullptr),
            1);
  ZincWindowDestoryed(window);
  ZincTypeBsDestoryed(settings);
  ASSERT_TRUE(WaitForCalls(ZINC_SLOT_INDEX(OnAfterCreated), created + 1));
  CefRefPtr<CefBrowser> browser = browser_fixture::TakeCreated(
      Calls(ZINC_SLOT_INDEX(OnAfterCreated))[created].browser_id);
  ASSERT_TRUE(browser);
  browsers_.push_back(browser);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
  HostHandle host(browser);

  EXPECT_EQ(ZincBrowserHostIsWindowRenderingDisabled(host.get()), 1);
  EXPECT_EQ(ZincBrowserHostGetWindowHandle(host.get()), nullptr);
  ZincBrowserHostWasHidden(host.get(), 0x101);
  ZincBrowserHostWasHidden(host.get(), 0x100);  // shown again
  ZincBrowserHostWasResized(host.get());
  ZincBrowserHostNotifyScreenInfoChanged(host.get());
  ZincBrowserHostSendFocusEvent(host.get(), 1);
  ZincBrowserHostInvalidate(host.get(), 0);
  ZincBrowserHostNotifyMoveOrResizeStarted(host.get());
  ZincBrowserHostSendCaptureLostEvent(host.get());
  EXPECT_EQ(WaitForLog(browser, "hidden|visible|resize|resize|focus"),
            "hidden|visible|resize|resize|focus");
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
