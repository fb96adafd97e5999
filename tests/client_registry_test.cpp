// The browser registry exports on open browsers: which windows they move,
// show and hide (and which they leave alone), which browser a window
// belongs to, the count, closing all; the references they hand out and
// give back; and what they do in a process that has no browser yet.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "support/browser_fixture.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::WaitFor;
using browser_fixture::WindowOf;

// The rectangle of a child window in its parent's client coordinates.
RECT RectInParent(HWND window, HWND parent) {
  RECT rect = {};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool SameRect(const RECT& rect, int x, int y, int width, int height) {
  return rect.left == x && rect.top == y && rect.right - rect.left == width &&
         rect.bottom - rect.top == height;
}

// The host methods called on a browser's host since |from| entries, among
// the two that tell of a move.
std::vector<std::string> MoveNotifications(const CefRefPtr<CefBrowser>& browser,
                                           size_t from) {
  std::vector<std::string> names;
  std::vector<std::string> log = cef_control::HostCallLog(browser);
  for (size_t i = from; i < log.size(); ++i) {
    if (log[i] == "NotifyMoveOrResizeStarted" ||
        log[i] == "NotifyScreenInfoChanged")
      names.push_back(log[i]);
  }
  return names;
}

const std::vector<std::string> kBothNotifications = {
    "NotifyMoveOrResizeStarted", "NotifyScreenInfoChanged"};

// Three browsers in one host window and one in another.
class ClientRegistry : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    tabs_ = browser_fixture::CreateParentWindow();
    other_ = browser_fixture::CreateParentWindow();
    ASSERT_TRUE(tabs_ && other_);
    for (int i = 0; i < 3; ++i) {
      in_tabs_.push_back(
          browser_fixture::CreateChildBrowser(tabs_, "about:blank", 10 * i,
                                              10 * i, 200 + i, 100 + i));
      ASSERT_TRUE(in_tabs_.back());
    }
    in_other_ = browser_fixture::CreateChildBrowser(other_, "about:blank", 1,
                                                    2, 50, 60);
    ASSERT_TRUE(in_other_);
  }

  void TearDown() override {
    for (CefRefPtr<CefBrowser>& browser : in_tabs_) {
      if (browser) {
        EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
      }
    }
    if (in_other_) {
      EXPECT_TRUE(browser_fixture::CloseAndWait(in_other_));
    }
    BrowserTest::TearDown();
  }

  HWND tabs_ = nullptr;
  HWND other_ = nullptr;
  std::vector<CefRefPtr<CefBrowser>> in_tabs_;
  CefRefPtr<CefBrowser> in_other_;
};

TEST_F(ClientRegistry, CountsOpenBrowsers) {
  EXPECT_EQ(ZincManagerGetCount(), 4);
}

// One browser shown among its siblings; the other window's browser keeps
// its visibility, hidden or shown. A window of no browser hides every
// browser of the parent; a handle that is no window changes nothing.
TEST_F(ClientRegistry, SetMainHeroineShowsOneAmongItsSiblings) {
  HWND a = WindowOf(in_tabs_[0]), b = WindowOf(in_tabs_[1]),
       c = WindowOf(in_tabs_[2]), d = WindowOf(in_other_);
  struct Case {
    const char* name;
    HWND parent;
    HWND shown;
    bool a, b, c;  // visibility of the three browsers in |tabs_| after
  };
  const Case cases[] = {
      {"second", tabs_, b, false, true, false},
      {"first", tabs_, a, true, false, false},
      {"no browser's window", tabs_, other_, false, false, false},
      {"not a window: nothing changes", tabs_,
       reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7ff0)), false, false,
       false},
      {"null window: nothing changes", tabs_, nullptr, false, false, false},
      {"third", tabs_, c, false, false, true},
  };
  for (bool other_visible : {true, false}) {
    ShowWindow(d, other_visible ? SW_SHOW : SW_HIDE);
    for (const Case& test : cases) {
      SCOPED_TRACE(test.name);
      ZincManagerSetMainHeroine(test.parent, test.shown);
      EXPECT_EQ(IsWindowVisible(a) != 0, test.a);
      EXPECT_EQ(IsWindowVisible(b) != 0, test.b);
      EXPECT_EQ(IsWindowVisible(c) != 0, test.c);
      EXPECT_EQ(IsWindowVisible(d) != 0, other_visible);
    }
  }
}

// A parent moves exactly its browser windows, each then told in order that
// it moved; a null parent moves every browser window to the same rectangle
// and tells every host.
TEST_F(ClientRegistry, MoveOrResizedMovesTheParentsBrowsers) {
  struct Round {
    const char* name;
    bool all;  // a null parent: every browser window
    int x, y, width, height;
  };
  const Round rounds[] = {
      {"the tabs' parent", false, 5, 6, 210, 110},
      {"a null parent", true, 3, 4, 150, 90},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.name);
    std::vector<size_t> log_start;
    for (const CefRefPtr<CefBrowser>& browser : in_tabs_)
      log_start.push_back(cef_control::HostCallLog(browser).size());
    const size_t other_start = cef_control::HostCallLog(in_other_).size();

    ZincManagerMoveOrResized(round.all ? nullptr : tabs_, round.x, round.y,
                             round.width, round.height);
    for (size_t i = 0; i < in_tabs_.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(SameRect(RectInParent(WindowOf(in_tabs_[i]), tabs_),
                           round.x, round.y, round.width, round.height));
      EXPECT_EQ(MoveNotifications(in_tabs_[i], log_start[i]),
                kBothNotifications);
    }
    if (round.all) {
      EXPECT_TRUE(SameRect(RectInParent(WindowOf(in_other_), other_), round.x,
                           round.y, round.width, round.height));
      EXPECT_EQ(MoveNotifications(in_other_, other_start), kBothNotifications);
    } else {
      EXPECT_TRUE(SameRect(RectInParent(WindowOf(in_other_), other_), 1, 2,
                           50, 60));
      EXPECT_TRUE(MoveNotifications(in_other_, other_start).empty());
    }
  }
}

// Watches one browser window: at each move it receives, how many move
// notifications its host had had by then. The window belongs to CEF's UI
// thread, which runs the procedure while the mover waits in SetWindowPos.
struct MoveProbe {
  static MoveProbe* current;
  CefRefPtr<CefBrowser> browser;
  HWND window = nullptr;
  WNDPROC original = nullptr;
  size_t from = 0;
  std::vector<size_t> notified_at_move;  // UI thread; read after the move

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
    MoveProbe* probe = current;
    if (message == WM_WINDOWPOSCHANGING) {
      const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (!(pos->flags & SWP_NOMOVE) || !(pos->flags & SWP_NOSIZE))
        probe->notified_at_move.push_back(
            MoveNotifications(probe->browser, probe->from).size());
    }
    return CallWindowProcW(probe->original, window, message, wparam, lparam);
  }

  void Attach(const CefRefPtr<CefBrowser>& watched) {
    browser = watched;
    window = WindowOf(watched);
    from = cef_control::HostCallLog(watched).size();
    notified_at_move.clear();
    current = this;
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
  }

  void Detach() {
    SetWindowLongPtrW(window, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(original));
    browser = nullptr;
  }
};
MoveProbe* MoveProbe::current = nullptr;

// With a null parent each host is told before its window moves; with a
// parent, after.
TEST_F(ClientRegistry, MoveOrResizedTellsHostsBeforeOrAfterTheMove) {
  struct Case {
    const char* name;
    bool null_parent;
    size_t notified_at_move;  // of the two notifications
  };
  const Case cases[] = {
      {"a null parent: told first", true, 2},
      {"a parent: moved first", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveProbe probe;
    probe.Attach(in_tabs_[1]);
    ZincManagerMoveOrResized(c.null_parent ? nullptr : tabs_, 7, 8, 120, 70);
    probe.Detach();
    ASSERT_EQ(probe.notified_at_move.size(), 1u);
    EXPECT_EQ(probe.notified_at_move[0], c.notified_at_move);
    EXPECT_EQ(MoveNotifications(in_tabs_[1], probe.from), kBothNotifications);
  }
}

// A browser's window finds that browser, with one reference for the caller;
// any other window or handle finds nothing.
TEST_F(ClientRegistry, QueryActorFindsTheBrowserOfAWindow) {
  for (const CefRefPtr<CefBrowser>& browser : in_tabs_) {
    ZincBrowser* found = ZincManagerQueryActor(WindowOf(browser));
    ASSERT_TRUE(found);
    CefBrowser* object = reinterpret_cast<CefBrowser*>(found);
    EXPECT_TRUE(object->IsSame(browser));
    // The test's reference plus the caller's one, besides CEF's and the
    // registry's: giving back the caller's leaves the object alive.
    EXPECT_FALSE(ZincHasOenRef(found));
    ZincRelease(found);
    EXPECT_TRUE(browser->GetHost().get());
  }
  EXPECT_EQ(ZincManagerQueryActor(tabs_), nullptr);
  EXPECT_EQ(ZincManagerQueryActor(GetDesktopWindow()), nullptr);
  EXPECT_EQ(ZincManagerQueryActor(
                reinterpret_cast<void*>(static_cast<uintptr_t>(0x7ff0))),
            nullptr);
  EXPECT_EQ(ZincManagerQueryActor(nullptr), nullptr);
  // The fixture checks that every browser object goes away at the end: a
  // reference kept by a query would keep one alive.
}

// Closing all only starts each close: the count is unchanged right after
// the call, every browser then goes through slots 10 and 11 and leaves.
TEST_F(ClientRegistry, CloseAllBrowserStartsEveryClose) {
  // Slot 10 waits until the test has read the count, so the close cannot
  // overtake the check on a fast UI thread.
  HANDLE counted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  browser_fixture::SetHook(ZINC_SLOT_INDEX(DoClose),
                           [counted](const browser_fixture::SlotCall&) {
                             WaitForSingleObject(counted, 10000);
                           });
  ZincManagerCloseAllBrowser();
  EXPECT_EQ(ZincManagerGetCount(), 4);
  SetEvent(counted);
  std::vector<int> ids;
  for (const CefRefPtr<CefBrowser>& browser : in_tabs_)
    ids.push_back(browser->GetIdentifier());
  ids.push_back(in_other_->GetIdentifier());
  for (int id : ids) {
    EXPECT_TRUE(browser_fixture::WaitForClosed(id)) << id;
    EXPECT_EQ(browser_fixture::CallsFor(ZINC_SLOT_INDEX(DoClose), id).size(),
              1u)
        << id;
  }
  EXPECT_EQ(ZincManagerGetCount(), 0);
  in_tabs_.clear();
  in_other_ = nullptr;
  browser_fixture::SetHook(ZINC_SLOT_INDEX(DoClose), nullptr);
  CloseHandle(counted);
  EXPECT_EQ(browser_fixture::CloseMessagesOf(tabs_), 0);
  EXPECT_EQ(browser_fixture::CloseMessagesOf(other_), 0);
}

// The list keeps creation order and one reference per entry: the same
// browser announced twice is listed twice, and a close removes only the
// first entry with its identifier.
TEST_F(ClientRegistry, CloseRemovesOnlyTheFirstEntryOfABrowser) {
  CefRefPtr<CefBrowser> browser = in_tabs_[1];
  CefRefPtr<CefLifeSpanHandler> handler =
      browser->GetHost()->GetClient()->GetLifeSpanHandler();
  // Without slots 9 and 11 the list is kept all the same.
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnAfterCreated), false);
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnBeforeClose), false);
  browser_fixture::RunOn(TID_UI, [&] { handler->OnAfterCreated(browser); });
  EXPECT_EQ(ZincManagerGetCount(), 5);
  browser_fixture::RunOn(TID_UI, [&] { handler->OnBeforeClose(browser); });
  EXPECT_EQ(ZincManagerGetCount(), 4);
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnAfterCreated), true);
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnBeforeClose), true);
  ZincBrowser* found = ZincManagerQueryActor(WindowOf(browser));
  EXPECT_TRUE(found);
  ZincRelease(found);
  handler = nullptr;
  browser = nullptr;
  // The real close then removes the remaining entry; the fixture checks
  // that the browser object goes away, so no entry kept a reference.
}

// A process whose client does not exist yet: every registry export finds
// nothing and does nothing. Runs in a child process of its own.
TEST(ClientRegistryBeforeFirstBrowser, FindsNothingAndDoesNothing) {
  test_support::ChildResult child = test_support::RunChild(
      L"client_registry_test.exe", L"--no-client", 60000);
  ASSERT_TRUE(child.started);
  ASSERT_TRUE(child.finished);
  EXPECT_EQ(child.exit_code, 0u) << child.output;
  EXPECT_NE(child.output.find("no-client checks done"), std::string::npos)
      << child.output;
}

// The child's side: the runtime runs, no browser was ever created.
int RunWithoutClient() {
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      printf("failed: %s\n", what);
      ++failures;
    }
  };
  check(browser_fixture::StartRuntime() == 1, "runtime started");
  HWND window = CreateWindowExW(0, L"STATIC", L"w", WS_OVERLAPPEDWINDOW, 0, 0,
                                100, 100, nullptr, nullptr, nullptr, nullptr);
  check(window != nullptr, "a window");
  check(ZincManagerGetCount() == 0, "count 0");
  check(ZincManagerQueryActor(window) == nullptr, "query null");
  ZincManagerMoveOrResized(nullptr, 0, 0, 10, 10);
  ZincManagerMoveOrResized(window, 0, 0, 10, 10);
  ZincManagerSetMainHeroine(window, window);
  ZincManagerCloseAllBrowser();
  check(ZincManagerGetCount() == 0, "count still 0");
  check(cef_control::LiveBrowserCount() == 0, "no browser");
  DestroyWindow(window);
  printf("no-client checks done\n");
  fflush(stdout);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--no-client") == 0)
    return RunWithoutClient();
  return browser_fixture::BrowserMain(argc, argv);
}
