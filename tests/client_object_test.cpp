// The client object as CEF sees it: which handlers it hands out (none for
// painting or geolocation), the browser-side process messages it leaves
// unhandled; and windowless browsers driven through the library, which have
// no window for the close and the registry to act on.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_process_message.h"
#include "support/browser_fixture.h"
#include "zincaro.h"

namespace {

using browser_fixture::SlotCall;

class ClientObject : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    parent_ = browser_fixture::CreateParentWindow();
    ASSERT_TRUE(parent_);
  }

  // A windowless browser made through the library's exports, once slot 9
  // announced it.
  CefRefPtr<CefBrowser> OpenWindowless() {
    std::set<int> known;
    for (const SlotCall& call :
         browser_fixture::Calls(ZINC_SLOT_INDEX(OnAfterCreated)))
      known.insert(call.browser_id);
    ZincWindow* window = ZincWindowCreate();
    ZincWindowSetAsWindowless(window, parent_);
    const int accepted =
        ZincBrowserHostCreateBrowserA("about:blank", window, nullptr, nullptr);
    ZincWindowDestoryed(window);
    EXPECT_EQ(accepted, 1);
    int id = 0;
    browser_fixture::WaitFor([&] {
      for (const SlotCall& call :
           browser_fixture::Calls(ZINC_SLOT_INDEX(OnAfterCreated))) {
        if (!known.count(call.browser_id))
          id = call.browser_id;
      }
      return id != 0;
    });
    return id ? browser_fixture::TakeCreated(id) : nullptr;
  }

  HWND parent_ = nullptr;
};

TEST_F(ClientObject, HandsOutItselfButNoPaintingOrGeolocationHandler) {
  CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(parent_);
  ASSERT_TRUE(browser);
  CefRefPtr<CefClient> client = browser->GetHost()->GetClient();
  ASSERT_TRUE(client);
  struct Case {
    const char* handler;
    bool present;
    bool (*get)(CefClient& client);
  };
  const Case cases[] = {
      {"context menu", true,
       [](CefClient& c) { return c.GetContextMenuHandler().get() != nullptr; }},
      {"dialog", true,
       [](CefClient& c) { return c.GetDialogHandler().get() != nullptr; }},
      {"display", true,
       [](CefClient& c) { return c.GetDisplayHandler().get() != nullptr; }},
      {"download", true,
       [](CefClient& c) { return c.GetDownloadHandler().get() != nullptr; }},
      {"drag", true,
       [](CefClient& c) { return c.GetDragHandler().get() != nullptr; }},
      {"find", true,
       [](CefClient& c) { return c.GetFindHandler().get() != nullptr; }},
      {"focus", true,
       [](CefClient& c) { return c.GetFocusHandler().get() != nullptr; }},
      {"JS dialog", true,
       [](CefClient& c) { return c.GetJSDialogHandler().get() != nullptr; }},
      {"keyboard", true,
       [](CefClient& c) { return c.GetKeyboardHandler().get() != nullptr; }},
      {"life span", true,
       [](CefClient& c) { return c.GetLifeSpanHandler().get() != nullptr; }},
      {"load", true,
       [](CefClient& c) { return c.GetLoadHandler().get() != nullptr; }},
      {"request", true,
       [](CefClient& c) { return c.GetRequestHandler().get() != nullptr; }},
      {"render (painting)", false,
       [](CefClient& c) { return c.GetRenderHandler().get() != nullptr; }},
      {"geolocation", false,
       [](CefClient& c) { return c.GetGeolocationHandler().get() != nullptr; }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.get(*client), c.present) << c.handler;

  // Browser-side messages are never the library's: any name, "EVAL"
  // included, is left unhandled.
  for (const char* name : {"EVAL", "anything"}) {
    CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
    EXPECT_FALSE(
        client->OnProcessMessageReceived(browser, PID_RENDERER, message))
        << name;
  }
  client = nullptr;
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
}

// A windowless browser has no window: the registry counts it and tells its
// host of a move for a null parent only, finds nothing for a null window,
// and its close runs through slot 10 without a window to hide.
TEST_F(ClientObject, WindowlessBrowsersInTheRegistryAndTheirClose) {
  const int before = ZincManagerGetCount();
  CefRefPtr<CefBrowser> browser = OpenWindowless();
  ASSERT_TRUE(browser);
  ASSERT_EQ(browser->GetHost()->GetWindowHandle(), nullptr);
  EXPECT_TRUE(browser->GetHost()->IsWindowRenderingDisabled());
  EXPECT_EQ(ZincManagerGetCount(), before + 1);
  EXPECT_EQ(ZincManagerQueryActor(nullptr), nullptr);
  EXPECT_EQ(ZincManagerQueryActor(parent_), nullptr);

  const auto moves = [&](size_t from) {
    std::vector<std::string> names;
    const std::vector<std::string> log = cef_control::HostCallLog(browser);
    for (size_t i = from; i < log.size(); ++i) {
      if (log[i] == "NotifyMoveOrResizeStarted" ||
          log[i] == "NotifyScreenInfoChanged")
        names.push_back(log[i]);
    }
    return names;
  };
  size_t from = cef_control::HostCallLog(browser).size();
  ZincManagerMoveOrResized(parent_, 1, 2, 30, 40);
  EXPECT_TRUE(moves(from).empty()) << "not a child of the parent";
  ZincManagerMoveOrResized(nullptr, 1, 2, 30, 40);
  EXPECT_EQ(moves(from), (std::vector<std::string>{
                             "NotifyMoveOrResizeStarted",
                             "NotifyScreenInfoChanged"}));
  ZincManagerSetMainHeroine(parent_, parent_);

  // The host declines to close it itself: the library has no window to
  // take out of the host's, and CEF's close goes on to slot 11.
  browser_fixture::SetResult(ZINC_SLOT_INDEX(DoClose), 0);
  const int id = browser->GetIdentifier();
  const size_t asked = browser_fixture::CallCount(ZINC_SLOT_INDEX(DoClose));
  EXPECT_TRUE(browser_fixture::CloseAndWait(browser));
  EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(DoClose)), asked + 1);
  EXPECT_EQ(
      browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnBeforeClose), id).size(), 1u);
  EXPECT_EQ(ZincManagerGetCount(), before);
  EXPECT_EQ(browser_fixture::CloseMessagesOf(parent_), 0);
}

// The same through the registry: closing every browser closes a windowless
// one too.
TEST_F(ClientObject, CloseAllClosesAWindowlessBrowser) {
  CefRefPtr<CefBrowser> browser = OpenWindowless();
  ASSERT_TRUE(browser);
  const int id = browser->GetIdentifier();
  browser = nullptr;
  ZincManagerCloseAllBrowser();
  EXPECT_TRUE(browser_fixture::WaitForClosed(id));
  EXPECT_EQ(ZincManagerGetCount(), 0);
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
