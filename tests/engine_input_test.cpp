// The engine's input and page-interaction handlers as a CEF client sees
// them, on windowless browsers: keys through OnPreKeyEvent, the page and
// OnKeyEvent; a context menu's model, parameters, command and end; the
// focus handler's say; and before-unload questions answered by the client.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "support/engine_start.h"
#include "support/test_support.h"

namespace {

using test_support::WaitUntil;

// The page notes what it hears in its title: keydown events with their key
// code, and whether it kept the key (B) from the browser.
const char kPage[] =
    "data:text/html,<script>var log = [];"
    "function note(s) { log.push(s); document.title = log.join('|'); }"
    "document.addEventListener('keydown', function (e) {"
    "  note('down ' + e.keyCode);"
    "  if (e.keyCode === 66) e.preventDefault();"
    "});"
    "window.addEventListener('focus', function () { note('focus'); });"
    "window.onbeforeunload = function () { return 'Stay?'; };"
    "</script>";

// Taken from the id range CEF leaves to clients, so it cannot clash with a built-in command such
// as MENU_ID_PRINT.
const int kUserCommand = MENU_ID_USER_FIRST + 1;

class InputClient : public CefClient,
                    public CefContextMenuHandler,
                    public CefDisplayHandler,
                    public CefFocusHandler,
                    public CefJSDialogHandler,
                    public CefKeyboardHandler,
                    public CefLifeSpanHandler,
                    public CefLoadHandler {
 public:
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() override {
    return this;
  }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefFocusHandler> GetFocusHandler() override { return this; }
  CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() override { return this; }
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

  // CefContextMenuHandler methods.
  void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefContextMenuParams> params,
                           CefRefPtr<CefMenuModel> model) override {
    // The count is taken before the client's own item is added, so "items 5" means the engine's
    // five entries alone.
    Note("before menu " + std::to_string(params->GetXCoord()) + "," +
         std::to_string(params->GetYCoord()) + " items " +
         std::to_string(model->GetCount()));
    if (clear_menu)
      model->Clear();
    else
      model->AddItem(kUserCommand, "Mine");
  }
  // Returning true takes over showing the menu, which then stays open until the stored callback is
  // run or released. The label noted is the last one: with five engine items, "Mine" sits at index
  // 5.
  bool RunContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefContextMenuParams> params,
                      CefRefPtr<CefMenuModel> model,
                      CefRefPtr<CefRunContextMenuCallback> callback) override {
    Note("run menu " + model->GetLabelAt(model->GetCount() - 1).ToString());
    // Taken only after Note has returned, because Note locks the same non-recursive mutex.
    std::lock_guard<std::mutex> guard(lock_);
    menu_callback = callback;
    return true;
  }
  bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefContextMenuParams> params,
                            int command_id, EventFlags event_flags) override {
    Note("command " + std::to_string(command_id));
    // True ends the command here. False hands it to the engine, which is how MENU_ID_PRINT comes
    // to print.
    return command_id == kUserCommand;
  }
  void OnContextMenuDismissed(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame) override {
    Note("menu dismissed");
  }

  // CefDisplayHandler methods.
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                        const CefString& message, const CefString& source,
                        int line) override {
    Note("console " + message.ToString() + " after " +
         std::to_string(loads()) + " loads");
    return true;
  }
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override {
    std::lock_guard<std::mutex> guard(lock_);
    title_ = title.ToString();
  }

  // CefFocusHandler methods.
  bool OnSetFocus(CefRefPtr<CefBrowser> browser, FocusSource source) override {
    Note("set focus " + std::to_string(source));
    return refuse_focus;
  }
  void OnGotFocus(CefRefPtr<CefBrowser> browser) override {
    Note("got focus");
  }

  // CefJSDialogHandler methods.
  bool OnBeforeUnloadDialog(CefRefPtr<CefBrowser> browser,
                            const CefString& message_text, bool is_reload,
                            CefRefPtr<CefJSDialogCallback> callback) override {
    {
      // Kept before the note: a test that sees the note takes it at once.
      std::lock_guard<std::mutex> guard(lock_);
      unload_callback = callback;
    }
    Note("unload " + message_text.ToString() + (is_reload ? " (reload)" : ""));
    return true;
  }
  void OnDialogClosed(CefRefPtr<CefBrowser> browser) override {
    Note("dialog closed");
  }

  // CefKeyboardHandler methods.
  bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event,
                     CefEventHandle os_event,
                     bool* is_keyboard_shortcut) override {
    Note("pre " + std::to_string(event.windows_key_code));
    // Taking 'C' here stops it before the page and OnKeyEvent see it.
    return event.windows_key_code == 'C';
  }
  bool OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event,
                  CefEventHandle os_event) override {
    Note("key " + std::to_string(event.windows_key_code));
    // Leaves the key unhandled, so the note records its arrival without changing what happens to
    // it.
    return false;
  }

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = browser;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    Note("closed");
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = nullptr;
  }

  // CefLoadHandler methods.
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) override {
    std::lock_guard<std::mutex> guard(lock_);
    ++loads_;
  }
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   ErrorCode error_code, const CefString& error_text,
                   const CefString& failed_url) override {
    Note("load error " + std::to_string(error_code));
  }

  CefRefPtr<CefBrowser> browser() {
    std::lock_guard<std::mutex> guard(lock_);
    return browser_;
  }
  int loads() {
    std::lock_guard<std::mutex> guard(lock_);
    return loads_;
  }
  std::string title() {
    std::lock_guard<std::mutex> guard(lock_);
    return title_;
  }
  std::vector<std::string> notes() {
    std::lock_guard<std::mutex> guard(lock_);
    return notes_;
  }
  void ClearNotes() {
    std::lock_guard<std::mutex> guard(lock_);
    notes_.clear();
  }
  bool off_ui_thread() {
    std::lock_guard<std::mutex> guard(lock_);
    return off_ui_thread_;
  }
  // Hands over the client's reference and clears it. The caller then holds the one that matters,
  // and dropping it unrun cancels the menu.
  CefRefPtr<CefRunContextMenuCallback> TakeMenuCallback() {
    std::lock_guard<std::mutex> guard(lock_);
    CefRefPtr<CefRunContextMenuCallback> callback = menu_callback;
    menu_callback = nullptr;
    return callback;
  }
  // Clears the stored reference as well, so the client does not keep an answered callback alive
  // into TearDown's object count.
  CefRefPtr<CefJSDialogCallback> TakeUnloadCallback() {
    std::lock_guard<std::mutex> guard(lock_);
    CefRefPtr<CefJSDialogCallback> callback = unload_callback;
    unload_callback = nullptr;
    return callback;
  }

  // Set by the test before it sends the right click that opens the menu.
  bool clear_menu = false;
  bool refuse_focus = false;

 private:
  // Must be called without lock_ held.
  void Note(const std::string& note) {
    std::lock_guard<std::mutex> guard(lock_);
    notes_.push_back(note);
    // Sticky: a single noted callback off the UI thread is remembered and fails the test in
    // TearDown. Callbacks that do not call Note, such as OnTitleChange, are not covered.
    off_ui_thread_ |= !CefCurrentlyOn(TID_UI);
  }

  std::mutex lock_;
  CefRefPtr<CefBrowser> browser_;
  int loads_ = 0;
  std::string title_;
  std::vector<std::string> notes_;
  bool off_ui_thread_ = false;
  CefRefPtr<CefRunContextMenuCallback> menu_callback;
  CefRefPtr<CefJSDialogCallback> unload_callback;
  IMPLEMENT_REFCOUNTING(InputClient);
};

// Puts the notes on one line for failure messages.
std::string Joined(const std::vector<std::string>& notes) {
  std::string line;
  for (const std::string& note : notes)
    line += note + "; ";
  return line;
}

class EngineInputTest : public testing::Test {
 protected:
  void SetUp() override {
    client_ = new InputClient;
    CefWindowInfo info;
    info.SetAsWindowless(NULL, false);
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client_.get(), kPage,
                                              CefBrowserSettings(), NULL));
    // Waits for the load as well as the browser, since input sent before the script has added its
    // listeners would go unheard by the page.
    ASSERT_TRUE(WaitUntil([this] {
      return client_->browser() && client_->loads() >= 1;
    }));
    browser_ = client_->browser();
  }

  void TearDown() override {
    // The before-unload test closes its browser itself and leaves this null. The forced close
    // skips the page's "Stay?" question, which nobody would answer here.
    if (browser_)
      browser_->GetHost()->CloseBrowser(true);
    browser_ = nullptr;
    EXPECT_TRUE(WaitUntil([] { return cef_control::LiveBrowserCount() == 0; }));
    EXPECT_FALSE(client_->off_ui_thread()) << "a handler ran off TID_UI";
    // Released before the counting below, because the client may still hold a menu or unload
    // callback.
    client_ = nullptr;
    for (const char* type :
         {"CefBrowser", "CefFrame", "CefRunContextMenuCallback",
          "CefMenuModel", "CefContextMenuParams", "CefJSDialogCallback"}) {
      EXPECT_TRUE(WaitUntil(
          [type] { return cef_control::LiveObjectCount(type) == 0; }))
          << type << ": " << cef_control::LiveObjectCount(type);
    }
  }

  // Ends a window in which nothing may happen: page script sets a title,
  // which comes back through the render side to TID_UI. Whatever the UI
  // thread had posted before it (a menu shown, a close going on) has been
  // handled when it arrives.
  void Marker() {
    const std::string title = "marker " + std::to_string(++markers_);
    browser_->GetMainFrame()->ExecuteJavaScript(
        "document.title = '" + title + "';", "", 1);
    ASSERT_TRUE(WaitUntil([&] { return client_->title() == title; }))
        << client_->title();
  }

  // Sends the raw key-down alone, with no character or key-up event, so a key gives at most one
  // note per handler and one keydown in the page.
  void SendKey(int code) {
    CefKeyEvent event;
    event.type = KEYEVENT_RAWKEYDOWN;
    event.windows_key_code = code;
    browser_->GetHost()->SendKeyEvent(event);
  }

  // The whole list must match, order included. It returns at the first match, so a note that
  // arrives later goes unnoticed unless the test looks again.
  bool WaitForNotes(const std::vector<std::string>& expected) {
    return WaitUntil([&] { return client_->notes() == expected; }, 5000);
  }

  // Closes the browser without force: the page asks |question|, the client
  // lets it go, and the browser closes.
  void CloseLeaving(const std::string& question) {
    client_->ClearNotes();
    browser_->GetHost()->CloseBrowser(false);
    ASSERT_TRUE(WaitForNotes({"unload " + question}))
        << Joined(client_->notes());
    client_->TakeUnloadCallback()->Continue(true, "");
    EXPECT_TRUE(WaitForNotes({"unload " + question, "dialog closed", "closed"}))
        << Joined(client_->notes());
    browser_ = nullptr;
  }

  CefRefPtr<InputClient> client_;
  int markers_ = 0;
  CefRefPtr<CefBrowser> browser_;
};

// A key the page leaves reaches OnKeyEvent after the page; one the page
// takes does not; one OnPreKeyEvent takes reaches neither.
TEST_F(EngineInputTest, KeysGoPreHandlerPageThenKeyHandler) {
  SendKey('A');
  SendKey('B');
  SendKey('C');
  SendKey('D');
  // Four pre-handler notes and two key-handler notes make six: 'B' is kept by the page and 'C' by
  // OnPreKeyEvent.
  ASSERT_TRUE(WaitUntil([this] { return client_->notes().size() >= 6; }))
      << Joined(client_->notes());
  std::vector<std::string> notes = client_->notes();
  EXPECT_EQ(notes.size(), 6u) << Joined(notes);
  // Gives the position of a note, or notes.size() when it is missing. The checks for "key 66" and
  // "key 67" use that value to prove absence.
  auto at = [&](const std::string& note) {
    return std::find(notes.begin(), notes.end(), note) - notes.begin();
  };
  // The pre-handler sees every key, in order; the key handler only A and D,
  // each after its own pre-handler call.
  EXPECT_LT(at("pre 65"), at("pre 66"));
  EXPECT_LT(at("pre 66"), at("pre 67"));
  EXPECT_LT(at("pre 67"), at("pre 68"));
  // Only the order within one key is checked, since the note for "pre 66" may come before or after
  // "key 65".
  EXPECT_LT(at("pre 65"), at("key 65"));
  EXPECT_LT(at("pre 68"), at("key 68"));
  EXPECT_EQ(at("key 66"), static_cast<long>(notes.size()));
  EXPECT_EQ(at("key 67"), static_cast<long>(notes.size()));
  // Polled separately because the title reaches the client apart from the key notes. 66 is in it,
  // as the page hears 'B' before preventing it, while 67 never got that far.
  EXPECT_TRUE(WaitUntil([this] {
    return client_->title() == "down 65|down 66|down 68";
  })) << client_->title();
}

// The handler adds to CEF's menu, shows it itself and picks later; its own
// command is its own, CEF's are run by the engine.
TEST_F(EngineInputTest, ContextMenuCommandsAreTheHandlersOrTheEngines) {
  CefMouseEvent at;
  at.x = 7;
  at.y = 9;
  const size_t printed = cef_control::PrintedPages().size();
  struct Case {
    int command;
    size_t printed_more;
  } cases[] = {{kUserCommand, 0}, {MENU_ID_PRINT, 1}, {-1, 0}};
  size_t printed_so_far = printed;
  for (const Case& c : cases) {
    client_->ClearNotes();
    browser_->GetHost()->SendMouseClickEvent(at, MBT_RIGHT, true, 1);
    ASSERT_TRUE(WaitForNotes({"before menu 7,9 items 5", "run menu Mine"}))
        << Joined(client_->notes());
    CefRefPtr<CefRunContextMenuCallback> callback =
        client_->TakeMenuCallback();
    ASSERT_TRUE(callback);
    if (c.command == -1) {
      callback = nullptr;  // given back unrun: the menu is cancelled
      EXPECT_TRUE(WaitForNotes({"before menu 7,9 items 5", "run menu Mine",
                                "menu dismissed"}))
          << Joined(client_->notes());
    } else {
      callback->Continue(c.command, EVENTFLAG_NONE);
      callback->Continue(c.command, EVENTFLAG_NONE);  // only the first counts
      callback = nullptr;
      EXPECT_TRUE(WaitForNotes({"before menu 7,9 items 5", "run menu Mine",
                                "command " + std::to_string(c.command),
                                "menu dismissed"}))
          << Joined(client_->notes());
    }
    printed_so_far += c.printed_more;
    EXPECT_EQ(cef_control::PrintedPages().size(), printed_so_far);
  }

  // A model left empty shows nothing at all.
  client_->clear_menu = true;
  client_->ClearNotes();
  const size_t shown = cef_control::DefaultContextMenus().size();
  browser_->GetHost()->SendMouseClickEvent(at, MBT_RIGHT, true, 1);
  EXPECT_TRUE(WaitForNotes({"before menu 7,9 items 5"}));
  Marker();
  EXPECT_EQ(client_->notes().size(), 1u) << Joined(client_->notes());
  EXPECT_EQ(cef_control::DefaultContextMenus().size(), shown);
}

// OnSetFocus may refuse the focus; taken, it is reported once.
TEST_F(EngineInputTest, FocusHandlerMayRefuse) {
  client_->refuse_focus = true;
  browser_->GetHost()->SetFocus(true);
  EXPECT_TRUE(WaitForNotes({"set focus 1"}));
  client_->refuse_focus = false;
  browser_->GetHost()->SetFocus(true);
  // The handler is asked again although the browser already has the focus, but no second "got
  // focus" follows.
  browser_->GetHost()->SetFocus(true);
  // The notes were not cleared, so the first entry is the refused request from above.
  EXPECT_TRUE(WaitForNotes({"set focus 1", "set focus 1", "got focus",
                            "set focus 1"}))
      << Joined(client_->notes());
  // One focus event in the page: a second would make the title "focus|focus", and the refused
  // request must not have reached it.
  EXPECT_TRUE(WaitUntil([this] { return client_->title() == "focus"; }))
      << client_->title();
  EXPECT_TRUE(browser_->GetMainFrame()->IsFocused());
}

// A close without force asks the page; the client's answer keeps or closes.
TEST_F(EngineInputTest, BeforeUnloadAnswerKeepsOrClosesTheBrowser) {
  browser_->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(WaitForNotes({"unload Stay?"})) << Joined(client_->notes());
  client_->TakeUnloadCallback()->Continue(false, "");
  EXPECT_TRUE(WaitForNotes({"unload Stay?", "dialog closed"}));
  Marker();
  EXPECT_TRUE(client_->browser()) << "the page stayed";
  EXPECT_EQ(client_->notes().size(), 2u) << Joined(client_->notes());

  CloseLeaving("Stay?");
}

// A navigation asks the page it would leave, as a close does: staying
// aborts the load and keeps the page; leaving runs the page's unload
// before the next page loads. A reload is asked as one.
TEST_F(EngineInputTest, NavigationAsksThePageItLeaves) {
  browser_->Reload();
  ASSERT_TRUE(WaitForNotes({"unload Stay? (reload)"}))
      << Joined(client_->notes());
  client_->TakeUnloadCallback()->Continue(false, "");
  EXPECT_TRUE(WaitForNotes({"unload Stay? (reload)", "dialog closed",
                            "load error -3"}))
      << Joined(client_->notes());
  Marker();
  EXPECT_EQ(client_->loads(), 1) << "the page stayed";

  client_->ClearNotes();
  browser_->GetMainFrame()->ExecuteJavaScript(
      "window.addEventListener('unload', function () {"
      "  console.log('unloaded');"
      "});",
      "", 1);
  browser_->GetMainFrame()->LoadURL("data:text/html,<title>next</title>");
  ASSERT_TRUE(WaitForNotes({"unload Stay?"})) << Joined(client_->notes());
  client_->TakeUnloadCallback()->Continue(true, "");
  EXPECT_TRUE(WaitUntil([this] { return client_->title() == "next"; }))
      << client_->title();
  EXPECT_TRUE(WaitUntil([this] { return client_->loads() == 2; }));
  EXPECT_EQ(Joined(client_->notes()),
            "unload Stay?; dialog closed; console unloaded after 1 loads; ");
}

// The frames in the page are asked too: a close hears the iframe's question
// when the main frame has none.
TEST_F(EngineInputTest, ACloseAsksTheFramesInThePage) {
  browser_->GetMainFrame()->LoadURL(
      "data:text/html,<title>framed</title><iframe src='data:text/html,"
      "%253Cscript%253Eonbeforeunload = function () {"
      " return \"Child?\"; };%253C/script%253E'></iframe>");
  ASSERT_TRUE(WaitForNotes({"unload Stay?"})) << Joined(client_->notes());
  client_->TakeUnloadCallback()->Continue(true, "");
  ASSERT_TRUE(WaitUntil([this] { return client_->loads() == 3; }))
      << Joined(client_->notes());
  CloseLeaving("Child?");
}

// The body's onbeforeunload attribute is the window's handler, and a
// listener the close asks.
TEST_F(EngineInputTest, TheBodysAttributeIsAskedAsTheWindowsHandler) {
  browser_->GetMainFrame()->LoadURL(
      "data:text/html,<title>body</title>"
      "<body onbeforeunload=\"return 'Body?'\">");
  ASSERT_TRUE(WaitForNotes({"unload Stay?"})) << Joined(client_->notes());
  client_->TakeUnloadCallback()->Continue(true, "");
  ASSERT_TRUE(WaitUntil([this] { return client_->loads() == 2; }))
      << Joined(client_->notes());
  CloseLeaving("Body?");
}

}  // namespace

int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  return test_support::RunEngineSuite(argc, argv, suite);
}
