// The engine's browsers driven through real windows: creation and the window
// each kind of browser gets, the close flow, the load sequence and the
// thread of every event, frames and iframes, page text and source, history,
// aborted loads, popups, process messages, request contexts, painting and
// the control API. Every test gives back every reference it took, and the
// fixture checks that the engine's objects are gone afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_find_handler.h"
#include "include/cef_jsdialog_handler.h"
#include "include/cef_navigation_entry.h"
#include "include/cef_request.h"
#include "include/cef_request_context.h"
#include "include/cef_request_handler.h"
#include "include/cef_scheme.h"
#include "include/cef_stream.h"
#include "include/cef_task.h"
#include "include/cef_v8.h"
#include "include/cef_values.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"
#include "support/text_visitor.h"
#include "support/url_request.h"
#include "include/wrapper/cef_stream_resource_handler.h"

namespace {

using test_support::FunctionTask;
using test_support::NewUrlRequest;
using test_support::TextVisitor;
using test_support::WaitUntil;

// Labels a Win32 thread id by comparing it with the engine's threads, asked for anew on each call.
// An id outside the table gives "test" when it is the calling thread's own and "other" when it
// belongs to a different thread. Recorder::Add passes its own id, so it can't get "other"; the
// helper Visit passes the id a visitor ran on, and there both fallbacks are possible.
std::string ThreadName(DWORD id) {
  struct Named {
    CefThreadId id;
    const char* name;
  };
  static const Named kThreads[] = {{TID_UI, "UI"},
                                   {TID_IO, "IO"},
                                   {TID_FILE, "FILE"},
                                   {TID_RENDERER, "RENDERER"}};
  for (const Named& t : kThreads) {
    if (cef_control::ThreadIdOf(t.id) == id)
      return t.name;
  }
  return id == GetCurrentThreadId() ? "test" : "other";
}

// ---------------------------------------------------------------------------
// What the handlers saw, in the order they saw it, across threads.

struct Event {
  // The fields have no fixed meaning beyond this struct. Each handler decides what it puts into
  // the texts, the number and the flags, so a test has to read them by the event's name: for
  // "loading" flag1 is isLoading, for "find" it is the final update. A field a handler doesn't set
  // keeps its empty value.
  std::string name;
  int browser = 0;
  // Stays 0 for events reported without a frame, such as "loading" or "title". A placeholder main
  // frame shows up here as -4 and a real frame as a positive number, which is how the tests tell
  // the two apart.
  int64 frame = 0;
  bool frame_main = false;
  std::string text;
  std::string text2;
  int number = 0;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  // Filled in by Recorder::Add and not by the code that builds the event, so an event has to be
  // added on the thread the handler was called on.
  std::string thread;
};

// Collects events from the UI, IO, render and test threads under one lock. Readers get copies, so
// a test can walk a list while handlers go on adding to the original. The order between threads is
// the order in which they took the lock.
class Recorder {
 public:
  // The label is worked out before the lock is taken, which keeps the ThreadIdOf calls outside it.
  // The event arrives by value, so stamping it leaves the caller's copy alone.
  void Add(Event event) {
    event.thread = ThreadName(GetCurrentThreadId());
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(event);
  }
  // Forgets what has been recorded so far and nothing more: an event still on its way from another
  // thread lands in the emptied list. Tests therefore wait for the earlier load or message to end
  // before they clear.
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
  }
  std::vector<Event> Of(int browser) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<Event> out;
    for (const Event& e : events_) {
      if (e.browser == browser)
        out.push_back(e);
    }
    return out;
  }
  // Takes no lock itself, because Of() does. The mutex isn't recursive, so locking here as well
  // would deadlock. The filter runs on the copy and keeps the recorded order, which lets callers
  // use [0] for the first event and back() for the latest.
  std::vector<Event> Named(int browser, const std::string& name) {
    std::vector<Event> out;
    for (const Event& e : Of(browser)) {
      if (e.name == name)
        out.push_back(e);
    }
    return out;
  }
  size_t Count(int browser, const std::string& name) {
    return Named(browser, name).size();
  }
  std::vector<Event> All() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }

 private:
  std::mutex lock_;
  std::vector<Event> events_;
};

// Shared by the browser side and the render side, which works because both run in this one
// process. SetUp empties it before each test, and many tests empty it again in the middle, so
// counts are counts since the last Clear().
Recorder g_events;

// Reads the identifiers at the moment of the call, so the event keeps the frame's id even if the
// frame is replaced or detached later. A null browser gives id 0 and a null frame leaves the frame
// fields at 0 and false.
Event MakeEvent(const char* name, CefRefPtr<CefBrowser> browser,
                CefRefPtr<CefFrame> frame = NULL) {
  Event e;
  e.name = name;
  e.browser = browser.get() ? browser->GetIdentifier() : 0;
  if (frame.get()) {
    e.frame = frame->GetIdentifier();
    e.frame_main = frame->IsMain();
  }
  return e;
}

// A process message as either side received it: its name, its source, its
// read-only flag and its first argument.
Event MessageEvent(const char* name, CefRefPtr<CefBrowser> browser,
                   CefProcessId source_process,
                   CefRefPtr<CefProcessMessage> message) {
  Event e = MakeEvent(name, browser);
  e.text = message->GetName().ToString();
  e.number = source_process;
  e.flag1 = message->IsReadOnly();
  CefRefPtr<CefListValue> args = message->GetArgumentList();
  // A message may come without arguments, as the "ECHO" of the message test does; text2 then stays
  // empty.
  if (args.get() && args->GetSize() > 0)
    e.text2 = args->GetString(0).ToString();
  return e;
}

// The names of one browser's events, loading states as "loading:1"/":0".
std::vector<std::string> Sequence(int browser, bool with_render_side) {
  // Turns one browser's events into a list that can be compared as a whole, so an event too many,
  // one missing or one out of place fails the test alike. Without the render side's events the
  // list is stable: those come from another thread and may fall between the UI thread's events in
  // different places from run to run.
  std::vector<std::string> out;
  for (const Event& e : g_events.Of(browser)) {
    // The 7 is the length of "render.", the prefix of the events recorded by the render side.
    if (!with_render_side && e.name.compare(0, 7, "render.") == 0)
      continue;
    if (e.name == "loading")
      out.push_back(e.flag1 ? "loading:1" : "loading:0");
    else
      out.push_back(e.name);
  }
  return out;
}

// ---------------------------------------------------------------------------
// The render side: records what reaches it and answers "ECHO" messages.

// How the render side started: the order of its first calls and the extra
// information the browser side gave it.
std::mutex g_render_start_lock;
// Grows over the whole run and is not emptied between tests, since the render side starts once for
// all of them. Each new browser adds another "browser", so a test may rely on the first entries
// and on the number of "webkit" entries, but not on the total size.
std::vector<std::string> g_render_start;

// Called from the IO thread and from the render side while a test may be reading the list, so it
// takes its own lock. That lock is separate from the recorder's, and neither is held while the
// other is taken.
void NoteRenderStart(const std::string& what) {
  std::lock_guard<std::mutex> guard(g_render_start_lock);
  g_render_start.push_back(what);
}

// A load handler that records its events, named with |prefix| ("" on the
// browser side, "render." on the render side).
class LoadRecorder : public CefLoadHandler {
 public:
  explicit LoadRecorder(const std::string& prefix) : prefix_(prefix) {}
  void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading,
                            bool canGoBack, bool canGoForward) override {
    Event e = Make("loading", browser, NULL);
    // The URL the main frame shows at this moment, not the one being loaded. When loading starts
    // this is still the earlier document's URL, and the load sequence test checks exactly that.
    e.text = browser->GetMainFrame()->GetURL().ToString();
    e.flag1 = isLoading;
    e.flag2 = canGoBack;
    e.flag3 = canGoForward;
    g_events.Add(e);
  }
  void OnLoadStart(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame) override {
    Event e = Make("load_start", browser, frame);
    e.text = frame->GetURL().ToString();
    g_events.Add(e);
  }
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) override {
    Event e = Make("load_end", browser, frame);
    e.text = frame->GetURL().ToString();
    e.number = httpStatusCode;
    g_events.Add(e);
  }
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   ErrorCode errorCode, const CefString& errorText,
                   const CefString& failedUrl) override {
    Event e = Make("load_error", browser, frame);
    // For a failed load the number is the error code, text its name such as "net::ERR_ABORTED",
    // and text2 the URL that failed. The frame's own URL isn't recorded, since it may still be
    // that of the document shown before.
    e.number = errorCode;
    e.text = errorText.ToString();
    e.text2 = failedUrl.ToString();
    g_events.Add(e);
  }

 private:
  Event Make(const char* name, CefRefPtr<CefBrowser> browser,
             CefRefPtr<CefFrame> frame) {
    // The joined string is a temporary that lives until the end of this statement. That is long
    // enough, because MakeEvent copies the name into the event.
    return MakeEvent((prefix_ + name).c_str(), browser, frame);
  }
  const std::string prefix_;
  IMPLEMENT_REFCOUNTING(LoadRecorder);
};

// True when |frame|'s context is |context|.
bool FrameShows(CefRefPtr<CefFrame> frame, CefRefPtr<CefV8Context> context) {
  // GetV8Context() gives null away from the render thread, as the script test checks from the test
  // thread, so this is meant for render-side handlers. A null context makes the answer false and
  // doesn't crash.
  CefRefPtr<CefV8Context> frame_context = frame->GetV8Context();
  return frame_context.get() && frame_context->IsSame(context);
}

// A context event: flag1 the context is valid, flag2 the frame's context is
// it, text the frame's URL.
Event ContextEvent(const char* name, CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   CefRefPtr<CefV8Context> context) {
  Event e = MakeEvent(name, browser, frame);
  e.flag1 = context.get() && context->IsValid();
  e.flag2 = FrameShows(frame, context);
  e.text = frame->GetURL().ToString();
  return e;
}

// Serves as the application for both sides. With one process the browser-side and the render-side
// handler can be the same object, and both can write to the globals above, which the test thread
// then reads.
class TestApp : public CefApp,
                public CefBrowserProcessHandler,
                public CefRenderProcessHandler {
 public:
  // CefApp methods.
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override {
    return this;
  }
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() override {
    return this;
  }

  // CefBrowserProcessHandler methods.
  void OnRenderProcessThreadCreated(
      CefRefPtr<CefListValue> extra_info) override {
    // Writes a string into the list which OnRenderThreadCreated reads back from index 0. The
    // recorded "render thread: for the render side" thus shows two things at once: that the list
    // was handed over, and that this call came first.
    NoteRenderStart(CefCurrentlyOn(TID_IO) ? "extra info on IO"
                                           : "extra info elsewhere");
    extra_info->SetString(0, "for the render side");
  }

  // CefRenderProcessHandler methods.
  void OnRenderThreadCreated(CefRefPtr<CefListValue> extra_info) override {
    NoteRenderStart("render thread: " + extra_info->GetString(0).ToString());
  }
  void OnWebKitInitialized() override { NoteRenderStart("webkit"); }
  // The same recorder serves all browsers; its events are told apart by the browser id in each
  // event. The "render." prefix keeps them apart from those of TestClient's own load handler.
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return load_; }
  void OnBrowserCreated(CefRefPtr<CefBrowser> browser) override {
    // Runs for every browser and not just for the first, so after the start-up entries the list
    // gains one "browser" per browser made.
    NoteRenderStart("browser");
    g_events.Add(MakeEvent("render.browser_created", browser));
  }
  void OnBrowserDestroyed(CefRefPtr<CefBrowser> browser) override {
    g_events.Add(MakeEvent("render.browser_destroyed", browser));
  }
  void OnContextCreated(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) override {
    g_events.Add(ContextEvent("render.context_created", browser, frame,
                              context));
  }
  void OnContextReleased(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) override {
    // The frame still shows the going document and its context.
    g_events.Add(ContextEvent("render.context_released", browser, frame,
                              context));
  }
  void OnUncaughtException(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefV8Context> context,
                           CefRefPtr<CefV8Exception> exception,
                           CefRefPtr<CefV8StackTrace> trace) override {
    Event e = MakeEvent("render.uncaught", browser, frame);
    // flag1 says the context handed over is the frame's own, flag2 that it is also the one entered
    // at the time of the call. The current context is checked for null first, because IsSame needs
    // an object.
    e.flag1 = FrameShows(frame, context);
    e.flag2 = CefV8Context::GetCurrentContext().get() &&
              CefV8Context::GetCurrentContext()->IsSame(context);
    e.text = exception->GetMessage().ToString();
    for (int i = 0; i < trace->GetFrameCount(); ++i) {
      CefRefPtr<CefV8StackFrame> f = trace->GetFrame(i);
      e.text2 += f->GetFunctionName().ToString() + " " +
                 f->GetScriptName().ToString() + ":" +
                 std::to_string(f->GetLineNumber()) + "\n";
    }
    g_events.Add(e);
  }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override {
    // Records the message after acting on it. For "ECHO" the results of both sends belong in the
    // event, so the event can be added only once the reply has gone out. The browser side may
    // therefore record the reply before this event is in the list, and a test that needs both has
    // to wait for both.
    Event e = MessageEvent("render.message", browser, source_process, message);
    if (e.text == "ECHO") {
      CefRefPtr<CefProcessMessage> reply =
          CefProcessMessage::Create("ECHO-REPLY");
      reply->GetArgumentList()->SetSize(1);
      reply->GetArgumentList()->SetString(0, "from the render side");
      e.flag2 = browser->SendProcessMessage(PID_BROWSER, reply);
      // The render side cannot send to itself.
      e.flag3 = browser->SendProcessMessage(PID_RENDERER, reply);
    }
    g_events.Add(e);
    return true;
  }

 private:
  CefRefPtr<CefLoadHandler> load_ = new LoadRecorder("render.");
  IMPLEMENT_REFCOUNTING(TestApp);
};

// ---------------------------------------------------------------------------
// The browser side: a client that records every event it gets.

struct PopupSeen {
  // What OnBeforePopup was offered, copied before the test's own changes are applied, so a test
  // can compare the engine's proposal with the window that was made in the end.
  CefPopupFeatures features;
  CefWindowInfo window_info;
  CefBrowserSettings settings;
  bool same_client = false;
};

// One object answers as client and as most of the handlers; the load handler is a separate
// LoadRecorder. Its methods run on the UI and IO threads while the test thread reads and sets its
// fields. The switches are atomic and the lists are under lock_. The function and the strings are
// neither, so they have to be set before the event that reads them can come.
class TestClient : public CefClient,
                   public CefLifeSpanHandler,
                   public CefDisplayHandler,
                   public CefJSDialogHandler,
                   public CefFindHandler,
                   public CefRequestHandler {
 public:
  // How OnJSDialog treats a dialog: decline it and leave it to the engine, take it and answer from
  // another thread, or take it and hold the callback without answering. The page's script stands
  // still until the answer comes.
  enum DialogMode { kDialogsUnhandled, kDialogsAnsweredLater, kDialogsKept };
  std::atomic<int> dialog_mode{kDialogsUnhandled};
  // What the handlers answer; set by the test before the event comes.
  std::atomic<bool> do_close_result{false};
  std::atomic<bool> detach_on_close{true};  // As the library's DoClose does.
  // When true, OnBeforePopup records the popup and then refuses it, so the event exists but no
  // browser follows.
  std::atomic<bool> cancel_popups{false};
  // What OnConsoleMessage returns. False lets the engine write the message to its own console,
  // where DefaultConsoleOutput() shows it; true keeps it out of there.
  std::atomic<bool> console_handled{false};
  std::function<void(CefWindowInfo&)> shape_popup;  // Read on TID_IO.
  std::string tooltip_rewrite;                      // Read on TID_UI.
  std::string cancel_browse_to;  // OnBeforeBrowse cancels this URL (TID_UI).

  // The browsers between OnAfterCreated and OnBeforeClose.
  std::vector<CefRefPtr<CefBrowser>> Open() {
    // Hands out a copy, so the caller can close the browsers while walking the list. Closing
    // removes entries from open_ through OnBeforeClose on another thread, which would break a walk
    // over the list itself.
    std::lock_guard<std::mutex> guard(lock_);
    return open_;
  }
  // The browser created after |known| others, once it exists.
  CefRefPtr<CefBrowser> WaitForBrowser(size_t index) {
    // Waits for the browser at a zero-based place in the order of creation. Popups and developer
    // tools count too if they use this client: with one opener made, WaitForBrowser(1) waits for
    // its popup. The lock is taken inside each poll, so OnAfterCreated can get in between. If the
    // wait ends without the browser, the result is null.
    CefRefPtr<CefBrowser> found;
    WaitUntil([&] {
      std::lock_guard<std::mutex> guard(lock_);
      if (created_ <= index)
        return false;
      found = created_list_[index];
      return true;
    });
    return found;
  }
  size_t CreatedCount() {
    std::lock_guard<std::mutex> guard(lock_);
    return created_;
  }
  // Drops the references the list holds and starts the numbering again at 0. Until this is called,
  // closed browsers stay alive through created_list_, and the count of live "CefBrowser" objects
  // can't fall to zero.
  void ForgetCreated() {
    std::lock_guard<std::mutex> guard(lock_);
    created_list_.clear();
    created_ = 0;
  }
  // Gives the latest popup offered, or false if none was; an earlier one is overwritten. The
  // window info is copied with Set(..., true) so that the caller gets strings of its own and
  // doesn't share those guarded by the lock.
  bool LastPopup(PopupSeen* out) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!popup_seen_)
      return false;
    out->features = popup_.features;
    out->window_info.Set(popup_.window_info, true);
    out->settings = popup_.settings;
    out->same_client = popup_.same_client;
    return true;
  }

  // CefClient methods.
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return load_; }
  CefRefPtr<CefFindHandler> GetFindHandler() override { return this; }

  // CefFindHandler: "find" with the count (number), the active match
  // (text), whether it is the final update (flag1) and the rectangle empty
  // (flag2).
  void OnFindResult(CefRefPtr<CefBrowser> browser, int identifier, int count,
                    const CefRect& selectionRect, int activeMatchOrdinal,
                    bool finalUpdate) override {
    Event e = MakeEvent("find", browser);
    e.number = count;
    // Identifier and ordinal joined as in "7:2": search 7, second match active. One comparison
    // then covers both values.
    e.text = std::to_string(identifier) + ":" +
             std::to_string(activeMatchOrdinal);
    e.flag1 = finalUpdate;
    e.flag2 = selectionRect.IsEmpty();
    g_events.Add(e);
  }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) override {
    g_events.Add(MessageEvent("message", browser, source_process, message));
    return true;
  }

  // CefLifeSpanHandler methods.
  bool OnBeforePopup(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      const CefString& target_url, const CefString& target_frame_name,
      CefLifeSpanHandler::WindowOpenDisposition target_disposition,
      bool user_gesture, const CefPopupFeatures& popupFeatures,
      CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
      CefBrowserSettings& settings, bool* no_javascript_access) override {
    Event e = MakeEvent("popup", browser, frame);
    e.text = target_url.ToString();
    e.text2 = target_frame_name.ToString();
    e.number = target_disposition;
    e.flag1 = user_gesture;
    // True when the engine passed the pointer and the value behind it is false. The pointer is
    // tested first so that a null one gives false and not a crash.
    e.flag2 = no_javascript_access && !*no_javascript_access;
    {
      // The block ends the lock before the event is added and before the test's function runs, so
      // foreign code isn't called with lock_ held. The popup is stored before the event is
      // recorded, so a test that has seen the "popup" event can call LastPopup() at once.
      std::lock_guard<std::mutex> guard(lock_);
      popup_.features = popupFeatures;
      popup_.window_info.Set(windowInfo, true);
      popup_.settings = settings;
      popup_.same_client = client.get() == this;
      popup_seen_ = true;
    }
    // Recorded even when the popup is about to be cancelled, because the tests count how often the
    // host was asked.
    g_events.Add(e);
    if (shape_popup)
      shape_popup(windowInfo);
    return cancel_popups;
  }
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    // The main frame as the browser reports it here: CEF's placeholder.
    CefRefPtr<CefFrame> main = browser->GetMainFrame();
    // Describes the main frame as it is during the call; for a browser without a document that is
    // the placeholder. The event is added before the browser goes into created_list_, so once
    // WaitForBrowser() has returned, "after_created" is certain to be recorded.
    Event e = MakeEvent("after_created", browser, main);
    e.flag1 = main->IsValid();
    e.flag2 = main->IsFocused();
    e.number = static_cast<int>(browser->GetFrameCount());
    e.text = main->GetURL().ToString();
    g_events.Add(e);
    std::lock_guard<std::mutex> guard(lock_);
    open_.push_back(browser);
    created_list_.push_back(browser);
    ++created_;
  }
  bool DoClose(CefRefPtr<CefBrowser> browser) override {
    g_events.Add(MakeEvent("do_close", browser));
    // Read once, so that the decision to detach and the value returned can't disagree if the test
    // changes the switch meanwhile.
    bool keep = do_close_result;
    if (!keep && detach_on_close) {
      // Takes the browser window out of its host before the close goes on. While it sits in the
      // host, returning false makes the engine close the host's top-level window; once detached,
      // the browser window goes alone and the host stays. A windowless browser has no handle, so
      // there is nothing to move.
      HWND hwnd = browser->GetHost()->GetWindowHandle();
      if (hwnd) {
        // Hidden first, because a window without a parent belongs to the desktop and would stand
        // there for a moment by itself.
        ShowWindow(hwnd, SW_HIDE);
        SetParent(hwnd, NULL);
      }
    }
    return keep;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    Event e = MakeEvent("before_close", browser);
    // Noted during the call, since the answer changes right afterwards: the frame is valid while
    // OnBeforeClose runs and invalid once the close is done.
    e.flag1 = browser->GetMainFrame()->IsValid();
    g_events.Add(e);
    std::lock_guard<std::mutex> guard(lock_);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
      // Compared with IsSame, as the pointer handed to this call need not be the one stored at
      // creation. The loop stops after the erase, which makes the iterator unusable. created_list_
      // keeps its entry, so indexes for WaitForBrowser() don't shift when a browser closes.
      if ((*it)->IsSame(browser)) {
        open_.erase(it);
        break;
      }
    }
  }

  // CefDisplayHandler methods.
  void OnAddressChange(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                       const CefString& url) override {
    Event e = MakeEvent("address", browser, frame);
    e.text = url.ToString();
    g_events.Add(e);
  }
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override {
    Event e = MakeEvent("title", browser);
    e.text = title.ToString();
    g_events.Add(e);
  }
  void OnFaviconURLChange(CefRefPtr<CefBrowser> browser,
                          const std::vector<CefString>& icon_urls) override {
    // The icon URLs go into one string with "|" between them, in the order given. Two icons give
    // "a|b", one gives "a" without a bar.
    Event e = MakeEvent("favicon", browser);
    for (const CefString& url : icon_urls)
      e.text += (e.text.empty() ? "" : "|") + url.ToString();
    g_events.Add(e);
  }
  void OnFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                              bool fullscreen) override {
    Event e = MakeEvent("fullscreen", browser);
    e.flag1 = fullscreen;
    g_events.Add(e);
  }
  bool OnTooltip(CefRefPtr<CefBrowser> browser, CefString& text) override {
    // The text is recorded as it came in, before any rewriting, so the event shows the engine's
    // text while the caller sees the changed one. An empty tooltip_rewrite leaves the text as it
    // is.
    Event e = MakeEvent("tooltip", browser);
    e.text = text.ToString();
    g_events.Add(e);
    if (!tooltip_rewrite.empty())
      text = tooltip_rewrite;
    return false;
  }
  void OnStatusMessage(CefRefPtr<CefBrowser> browser,
                       const CefString& value) override {
    Event e = MakeEvent("status", browser);
    e.text = value.ToString();
    g_events.Add(e);
  }
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser, const CefString& message,
                        const CefString& source, int line) override {
    Event e = MakeEvent("console", browser);
    // For the console text is the message, text2 its source and number its line.
    e.text = message.ToString();
    e.text2 = source.ToString();
    e.number = line;
    g_events.Add(e);
    return console_handled;
  }

  // CefJSDialogHandler methods.
  bool OnJSDialog(CefRefPtr<CefBrowser> browser, const CefString& origin_url,
                  const CefString& accept_lang, JSDialogType dialog_type,
                  const CefString& message_text,
                  const CefString& default_prompt_text,
                  CefRefPtr<CefJSDialogCallback> callback,
                  bool& suppress_message) override {
    Event e = MakeEvent("jsdialog", browser);
    e.number = dialog_type;
    e.text = message_text.ToString();
    e.text2 = default_prompt_text.ToString() + "|" + origin_url.ToString();
    g_events.Add(e);
    switch (dialog_mode.load()) {
      case kDialogsAnsweredLater:
        // Answered from another thread, after OnJSDialog returned.
        CefPostTask(TID_FILE, new FunctionTask([callback] {
                      // One answer serves both kinds of question the tests ask: confirm() takes
                      // the true, prompt() takes "typed". The lambda holds a reference to the
                      // callback, which keeps it alive after OnJSDialog has returned.
                      callback->Continue(true, "typed");
                    }));
        return true;
      case kDialogsKept: {
        // Returning true without calling the callback leaves the page waiting. The reference is
        // held here so that the dialog stays open until OnResetDialogState lets it go when the
        // browser closes.
        std::lock_guard<std::mutex> guard(lock_);
        kept_dialogs_.push_back(callback);
        return true;
      }
      default:
        return false;
    }
  }
  void OnResetDialogState(CefRefPtr<CefBrowser> browser) override {
    // Releases the callbacks of dialogs that weren't answered. A callback kept longer would be a
    // reference the client took and didn't give back.
    g_events.Add(MakeEvent("dialog_reset", browser));
    std::lock_guard<std::mutex> guard(lock_);
    kept_dialogs_.clear();
  }
  void OnDialogClosed(CefRefPtr<CefBrowser> browser) override {
    g_events.Add(MakeEvent("dialog_closed", browser));
  }

  // CefRequestHandler methods.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request,
                      bool is_redirect) override {
    Event e = MakeEvent("before_browse", browser, frame);
    e.text = request->GetURL().ToString();
    e.text2 = frame->GetURL().ToString();
    // Packs two values into one number: the resource type in the thousands and the kind of
    // transition below them. A page loaded by the host gives RT_MAIN_FRAME * 1000 + TT_EXPLICIT.
    // The mask drops the qualifier bits, which would otherwise spoil the comparison; the one for
    // back and forward is kept apart in flag3.
    e.number = request->GetResourceType() * 1000 +
               (request->GetTransitionType() & TT_SOURCE_MASK);
    e.flag1 = request->IsReadOnly();
    e.flag2 = is_redirect;
    e.flag3 = (request->GetTransitionType() & TT_FORWARD_BACK_FLAG) != 0;
    request->SetURL("http://changed.test/");  // Read-only: no effect.
    g_events.Add(e);
    // Compares the URL read before the attempt to change the request. An empty cancel_browse_to
    // refuses nothing. The match is exact, so other navigations of the same test, including those
    // of child frames, go through.
    return !cancel_browse_to.empty() && e.text == cancel_browse_to;
  }

 private:
  // Guards the lists, the count and the popup record below, and the kept dialogs. Recording an
  // event isn't done under it except where the code shows otherwise, and each method holds it for
  // a short copy or change.
  std::mutex lock_;
  std::vector<CefRefPtr<CefBrowser>> open_;
  std::vector<CefRefPtr<CefBrowser>> created_list_;
  // Moves together with created_list_ under the lock, so an index below created_ can be used to
  // read the list.
  size_t created_ = 0;
  PopupSeen popup_;
  bool popup_seen_ = false;
  std::vector<CefRefPtr<CefJSDialogCallback>> kept_dialogs_;
  CefRefPtr<CefLoadHandler> load_ = new LoadRecorder("");

  IMPLEMENT_REFCOUNTING(TestClient);
};

// Has no behaviour of its own. The context test needs a handler object just to see that a context
// made with one is a different view and gives that same handler back.
class TestRequestContextHandler : public CefRequestContextHandler {
  IMPLEMENT_REFCOUNTING(TestRequestContextHandler);
};

// ---------------------------------------------------------------------------
// The fixture: a visible host window on the test thread, a fresh client.

const wchar_t kHostClass[] = L"EngineBrowserTestHost";

// Hidden unless asked: without a window manager, Wine waits two seconds
// whenever a visible top-level window is hidden or destroyed.
HWND MakeHostWindow(const wchar_t* title, bool visible = false) {
  // The window class is registered on the first call and stays for the life of the process,
  // because registering the same name again would fail. There is no lock around the flag, so host
  // windows are to be made on one thread.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW wc = {};
    // The default procedure is enough for a host: on WM_CLOSE it destroys the window, which the
    // close tests rely on when the browser closes the window it sits in.
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(NULL);
    wc.lpszClassName = kHostClass;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&wc);
    registered = true;
  }
  return CreateWindowExW(0, kHostClass, title,
                         WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                             (visible ? WS_VISIBLE : 0),
                         50,
                         50, 800, 600, NULL, NULL, GetModuleHandleW(NULL),
                         NULL);
}

RECT ChildRect(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  // GetWindowRect gives screen coordinates. Mapping the rectangle as two points, its upper left
  // and lower right corner, gives the position inside the parent's client area, which is how a
  // child's place was asked for.
  MapWindowPoints(NULL, GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::string FileUrl(const std::wstring& path) {
  std::string url = "file:///" + CefString(path).ToString();
  for (char& c : url) {
    if (c == '\\')
      c = '/';
  }
  return url;
}

std::wstring TempFile(const std::wstring& name, const std::string& content) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  // The path from GetTempPathW ends in a backslash, so the name can follow directly. The file is
  // replaced if it exists, the content is written byte for byte, and deleting it is left to the
  // caller.
  std::wstring path = std::wstring(dir) + name;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  DWORD written = 0;
  WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written,
            NULL);
  CloseHandle(file);
  return path;
}

// Holds what each test shares: a host window that belongs to the test thread, a fresh client, and
// helpers that turn the engine's asynchronous calls into steps that end. The helpers work by
// reading g_events, so clearing the recorder in the middle of one would upset its counting.
class EngineBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    g_events.Clear();
    // The hold on loads belongs to the engine and not to a test. A test that failed while it was
    // on would otherwise leave the next one waiting for loads that don't finish.
    cef_control::SetLoadsHeld(false);
    parent_ = MakeHostWindow(L"engine browser test");
    ASSERT_TRUE(parent_);
    client_ = new TestClient;
  }

  void TearDown() override {
    // The order matters from here on. Loads are let go and the client's close answers are put back
    // first, so that no browser is stuck; then the browsers close, and after that the references
    // go. The object counts come last, because a reference still held by the test would look like
    // one held by the engine.
    cef_control::SetLoadsHeld(false);
    client_->do_close_result = false;
    client_->detach_on_close = true;
    // Reaches the browsers a test left open, including popups and any that an early ASSERT kept it
    // from closing. Open() gave a copy, so the list may change while this loop runs.
    for (CefRefPtr<CefBrowser>& browser : client_->Open())
      browser->GetHost()->CloseBrowser(true);
    EXPECT_TRUE(WaitUntil([] { return cef_control::LiveBrowserCount() == 0; }))
        << "browsers left open";
    client_->ForgetCreated();
    // A test may have had the window closed already, so it is destroyed only if it still exists.
    if (IsWindow(parent_))
      DestroyWindow(parent_);
    // The client still holds window settings and lists at this point, so it goes before the
    // objects are counted.
    client_ = nullptr;
    // Every reference the engine took is given back once the host gave
    // back its own.
    for (const char* type : {"CefBrowser", "CefBrowserHost", "CefFrame"}) {
      // Polled and not read once, since the engine's threads may still be dropping their last
      // references after the browser count has reached zero. The message reads the count again, so
      // it shows how many are left over.
      EXPECT_TRUE(WaitUntil(
          [type] { return cef_control::LiveObjectCount(type) == 0; }))
          << type << ": " << cef_control::LiveObjectCount(type);
    }
  }

  // A child window record: 300x200 at (10,20) in |parent|.
  static void SetChild(CefWindowInfo* info, HWND parent) {
    // Given as edges, not as a size: left 10 and right 310 make a width of 300, top 20 and bottom
    // 220 a height of 200. The creation test checks these numbers.
    RECT rect = {10, 20, 310, 220};
    info->SetAsChild(parent, rect);
  }

  // Creates a browser through the asynchronous path and waits for it (and,
  // with a URL, for its first load to end).
  CefRefPtr<CefBrowser> Create(const CefWindowInfo& info,
                               const std::string& url,
                               const CefBrowserSettings& settings =
                                   CefBrowserSettings(),
                               CefRefPtr<CefRequestContext> context = NULL) {
    // The count is taken before the browser is asked for. It is the index the new browser will
    // get: with two made so far the next one is number 2. Taken afterwards, a quick creation would
    // already be included and the wait would be for a browser that doesn't come.
    size_t index = client_->CreatedCount();
    // A refused creation returns null at once. There will be no OnAfterCreated for it, so waiting
    // would just run into the time limit.
    if (!CefBrowserHost::CreateBrowser(info, client_.get(), url, settings,
                                       context))
      return NULL;
    CefRefPtr<CefBrowser> browser = client_->WaitForBrowser(index);
    // Without a URL nothing loads, so there is no end of loading to wait for. With one, the count
    // of finished loads starts at zero for the new browser and the first "loading" with false
    // completes it.
    if (browser.get() && !url.empty())
      WaitForLoads(browser, 1);
    return browser;
  }

  CefRefPtr<CefBrowser> CreateChildOf(
      HWND parent, const std::string& url,
      const CefBrowserSettings& settings = CefBrowserSettings(),
      CefRefPtr<CefRequestContext> context = NULL) {
    CefWindowInfo info;
    SetChild(&info, parent);
    return Create(info, url, settings, context);
  }

  CefRefPtr<CefBrowser> CreateChild(const std::string& url) {
    return CreateChildOf(parent_, url);
  }

  // The loads |browser| has finished in all.
  static size_t FinishedLoads(CefRefPtr<CefBrowser> browser) {
    // Counts the "loading" events that report false. Aborted, cancelled and failed navigations end
    // with one too, so this is the number of times loading stopped and not the number of pages
    // shown. The count restarts when the recorder is cleared.
    size_t ended = 0;
    for (const Event& e : g_events.Named(browser->GetIdentifier(), "loading"))
      ended += e.flag1 ? 0 : 1;
    return ended;
  }

  // Waits until |browser| has finished |count| loads in all.
  bool WaitForLoads(CefRefPtr<CefBrowser> browser, size_t count) {
    return WaitUntil([browser, count] {
      return FinishedLoads(browser) >= count;
    });
  }

  // Runs |navigate| and waits for the load it starts to end.
  void Navigate(CefRefPtr<CefBrowser> browser,
                const std::function<void()>& navigate) {
    // The number has to be read before the navigation starts: a short data: URL may be done before
    // the call returns, and its end would then be missed. The ASSERT leaves this helper but not
    // the test that called it, so the test goes on with its own checks.
    size_t before = FinishedLoads(browser);
    navigate();
    ASSERT_TRUE(WaitForLoads(browser, before + 1));
  }

  bool WaitClosed(CefRefPtr<CefBrowser> browser) {
    // The id is read first and the lambda captures just that, so the wait itself holds no
    // reference to a closing browser.
    int id = browser->GetIdentifier();
    return WaitUntil([id] { return g_events.Count(id, "before_close") > 0; });
  }

  // A round trip through the UI thread, so that what it had queued ran.
  void FlushUi() {
    // Work may pass from one thread to another before it is done, for example to the file thread,
    // on to the render thread and back to the UI thread. One pass covers one such chain, and
    // repeating it three times covers work that queues more. It doesn't cover work that waits for
    // a timer or for a held load.
    for (int i = 0; i < 3; ++i) {
      for (CefThreadId thread : {TID_FILE, TID_RENDERER, TID_UI}) {
        std::atomic<bool> done{false};
        // The task refers to a local of this iteration, so the wait that follows is needed for its
        // lifetime as well as for the order.
        CefPostTask(thread, new FunctionTask([&done] { done = true; }));
        ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
      }
    }
  }

  std::string Visit(CefRefPtr<CefFrame> frame, bool source,
                    std::string* thread = nullptr) {
    // GetText and GetSource answer through the visitor later, so this waits for the call and then
    // reads the result. The thread is handed out for tests that check where the visitor ran;
    // others leave the pointer null.
    CefRefPtr<TextVisitor> visitor = new TextVisitor;
    if (source)
      frame->GetSource(visitor.get());
    else
      frame->GetText(visitor.get());
    EXPECT_TRUE(WaitUntil([&] { return visitor->visited(); }));
    if (thread)
      *thread = ThreadName(visitor->thread());
    return visitor->text();
  }

  HWND parent_ = NULL;
  CefRefPtr<TestClient> client_;
};

// ---------------------------------------------------------------------------
// Creation and windows.

TEST_F(EngineBrowserTest, ChildBrowserGetsItsWindowUnderTheParent) {
  CefRefPtr<CefBrowser> first = CreateChild("");
  ASSERT_TRUE(first.get());
  CefRefPtr<CefBrowser> second = CreateChild("");
  ASSERT_TRUE(second.get());
  EXPECT_GE(first->GetIdentifier(), 1);
  // Identifiers go up by one per browser, so two made one after the other are neighbours. The
  // first one isn't compared with a fixed number, because other tests of the same run have used
  // some up.
  EXPECT_EQ(second->GetIdentifier(), first->GetIdentifier() + 1);

  CefRefPtr<CefBrowserHost> host = first->GetHost();
  HWND hwnd = host->GetWindowHandle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(GetParent(hwnd), parent_);
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  // Only the three bits of interest are compared; the window may carry others.
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN),
            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
  RECT rect = ChildRect(hwnd);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  EXPECT_EQ(rect.right - rect.left, 300);
  EXPECT_EQ(rect.bottom - rect.top, 200);
  // The window is made by the UI thread although the test thread asked for it and owns the parent.
  // Its messages are therefore handled on the UI thread, and destroying it has to happen there.
  EXPECT_EQ(GetWindowThreadProcessId(hwnd, NULL),
            cef_control::ThreadIdOf(TID_UI));

  EXPECT_TRUE(host->GetBrowser()->IsSame(first));
  EXPECT_FALSE(first->IsSame(second));
  EXPECT_EQ(host->GetClient().get(), static_cast<CefClient*>(client_.get()));
  EXPECT_TRUE(host->GetRequestContext()->IsGlobal());
  EXPECT_FALSE(host->IsWindowRenderingDisabled());
  EXPECT_FALSE(first->IsPopup());
  EXPECT_EQ(host->GetOpenerWindowHandle(), (HWND)NULL);
  EXPECT_FALSE(first->HasDocument());  // No URL: nothing was loaded.

  // OnAfterCreated on the UI thread, then the render side hears of it.
  int id = first->GetIdentifier();
  // The render side is told after OnAfterCreated and on its own thread, so its event has to be
  // waited for before the first two entries can be compared.
  ASSERT_TRUE(WaitUntil(
      [id] { return g_events.Count(id, "render.browser_created") == 1; }));
  std::vector<Event> events = g_events.Of(id);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].name, "after_created");
  EXPECT_EQ(events[0].thread, "UI");
  EXPECT_EQ(events[1].name, "render.browser_created");
  EXPECT_EQ(events[1].thread, "RENDERER");
}

TEST_F(EngineBrowserTest, PopupAndWindowlessBrowsersGetTheirKindOfWindow) {
  CefWindowInfo popup_info;
  popup_info.SetAsPopup(parent_, "Popup title");
  CefRefPtr<CefBrowser> popup = Create(popup_info, "");
  ASSERT_TRUE(popup.get());
  HWND hwnd = popup->GetHost()->GetWindowHandle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(GetAncestor(hwnd, GA_ROOT), hwnd);  // A top-level window...
  EXPECT_EQ(GetWindow(hwnd, GW_OWNER), parent_);  // ... that the host owns.
  LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(style & WS_CHILD);
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  EXPECT_STREQ(title, L"Popup title");
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_GT(rect.right - rect.left, 0);  // CW_USEDEFAULT gave it a size.

  CefWindowInfo windowless_info;
  windowless_info.SetAsWindowless(parent_, false);
  CefRefPtr<CefBrowser> windowless = Create(windowless_info, "");
  ASSERT_TRUE(windowless.get());
  // There is no window at all here, although a parent was given in the window info. That is also
  // why TestClient::DoClose has to cope with a null handle.
  EXPECT_EQ(windowless->GetHost()->GetWindowHandle(), (HWND)NULL);
  EXPECT_TRUE(windowless->GetHost()->IsWindowRenderingDisabled());

  // A windowless browser that DoClose lets go closes at once.
  windowless->GetHost()->CloseBrowser(false);
  // No window has to be destroyed first, so the close goes straight from DoClose to OnBeforeClose.
  // The single "do_close" shows that CloseBrowser(false) did ask.
  ASSERT_TRUE(WaitClosed(windowless));
  EXPECT_EQ(g_events.Count(windowless->GetIdentifier(), "do_close"), 1u);
}

TEST_F(EngineBrowserTest, CreationIsRefusedWithBadSettingsAndSyncOnlyOnUi) {
  CefWindowInfo info;
  SetChild(&info, parent_);
  // (Across CEF's C interface the settings arrive copied into a structure
  // of the right size, so there a bad size never reaches the engine.)
  if (!test_support::kThroughCefCInterface) {
    // The size field tells the engine which layout the structure has, so a value that doesn't fit
    // makes the whole structure unusable and creation is refused.
    CefBrowserSettings bad;
    bad.size = 12;
    EXPECT_FALSE(
        CefBrowserHost::CreateBrowser(info, client_.get(), "", bad, NULL));
  }
  // Off the UI thread the synchronous form makes nothing.
  EXPECT_FALSE(CefBrowserHost::CreateBrowserSync(info, client_.get(), "",
                                                 CefBrowserSettings(), NULL)
                   .get());
  // An asynchronous creation started by mistake would still be on its way. The round trip through
  // the threads gives it time to show up before the count is checked.
  FlushUi();
  EXPECT_EQ(client_->CreatedCount(), 0u);

  // On the UI thread it returns the browser, OnAfterCreated already run.
  CefRefPtr<CefBrowser> made;
  bool seen_during = false;
  CefRefPtr<TestClient> client = client_;
  std::atomic<bool> done{false};
  CefPostTask(TID_UI, new FunctionTask([&] {
                CefWindowInfo copy;
                // The copy is made on the UI thread with strings of its own, so the creation
                // doesn't work on the record the test thread holds.
                copy.Set(info, true);
                made = CefBrowserHost::CreateBrowserSync(
                    copy, client.get(), "", CefBrowserSettings(), NULL);
                // Checked inside the same task, right after the call. No other task can have run
                // on this thread in between, so a count of 1 shows that OnAfterCreated ran within
                // CreateBrowserSync. The atomic flag is set last, which makes the other two
                // results readable by the test once it sees the flag.
                seen_during = client->CreatedCount() == 1;
                done = true;
              }));
  ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
  ASSERT_TRUE(made.get());
  EXPECT_TRUE(seen_during);
  EXPECT_TRUE(IsWindow(made->GetHost()->GetWindowHandle()));
}

// ---------------------------------------------------------------------------
// Closing.

TEST_F(EngineBrowserTest, DoCloseFalseDestroysTheWindowThenOnBeforeClose) {
  CefRefPtr<CefBrowser> browser = CreateChild("about:blank");
  ASSERT_TRUE(browser.get());
  HWND hwnd = browser->GetHost()->GetWindowHandle();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  EXPECT_TRUE(main->IsValid());

  browser->GetHost()->CloseBrowser(false);
  ASSERT_TRUE(WaitClosed(browser));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(IsWindow(parent_));  // DoClose detached it: the host stays.
  EXPECT_FALSE(main->IsValid());
  EXPECT_FALSE(browser->GetMainFrame()->IsValid());
  // The host object outlives its browser as long as someone refers to it, but the engine has let
  // go of the client by then. Code that keeps a host after the close has to expect null here.
  EXPECT_EQ(browser->GetHost()->GetClient().get(), (CefClient*)NULL);

  std::vector<std::string> order;
  int id = browser->GetIdentifier();
  // Leaves out everything but the steps of the close, so that events of the first load don't
  // disturb the comparison, and checks on the way that each step came on its own side's thread.
  for (const Event& e : g_events.Of(id)) {
    if (e.name == "do_close" || e.name == "render.context_released" ||
        e.name == "render.browser_destroyed" || e.name == "before_close") {
      order.push_back(e.name);
      EXPECT_EQ(e.thread, e.name.compare(0, 7, "render.") == 0 ? "RENDERER"
                                                               : "UI")
          << e.name;
    }
  }
  std::vector<std::string> expected = {"do_close", "render.browser_destroyed",
                                        "before_close"};
  // A context can be released only if one was made, so that step is expected just in that case. It
  // goes in after "do_close" at position 1, which puts it ahead of "render.browser_destroyed".
  if (g_events.Count(id, "render.context_created"))
    expected.insert(expected.begin() + 1, "render.context_released");
  EXPECT_EQ(order, expected);
  // Frames are still valid while OnBeforeClose runs.
  EXPECT_TRUE(g_events.Named(id, "before_close")[0].flag1);
  EXPECT_EQ(cef_control::LiveBrowserCount(), 0);
}

TEST_F(EngineBrowserTest, DoCloseFalseClosesTheTopLevelWindowItSitsIn) {
  HWND host = MakeHostWindow(L"closed by the browser");
  CefRefPtr<CefBrowser> browser = CreateChildOf(host, "");
  ASSERT_TRUE(browser.get());
  HWND hwnd = browser->GetHost()->GetWindowHandle();
  // The client now returns false without taking the window out of its host, which is the case
  // where the engine turns to the top-level window around the browser.
  client_->detach_on_close = false;
  browser->GetHost()->CloseBrowser(false);
  // The host's top-level window got WM_CLOSE and went, taking the browser
  // window with it. The host's thread destroys its own window at once; the
  // browser window belongs to the UI thread, which is told to destroy it
  // and may still be at it when OnBeforeClose has run.
  ASSERT_TRUE(WaitClosed(browser));
  EXPECT_FALSE(IsWindow(host));
  EXPECT_TRUE(WaitUntil([hwnd] { return !IsWindow(hwnd); }));
}

TEST_F(EngineBrowserTest, DoCloseTrueLeavesTheWindowToTheHost) {
  HWND host = MakeHostWindow(L"host destroys it");
  CefRefPtr<CefBrowser> browser = CreateChildOf(host, "");
  ASSERT_TRUE(browser.get());
  HWND hwnd = browser->GetHost()->GetWindowHandle();
  // True means the host looks after the window itself, so the engine stops after asking. Window,
  // visibility and parent must all be as before.
  client_->do_close_result = true;
  browser->GetHost()->CloseBrowser(false);
  int id = browser->GetIdentifier();
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "do_close") == 1; }));
  // Gives a close that goes on by mistake the time to happen, so that the checks that nothing
  // changed mean something.
  FlushUi();
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(GetParent(hwnd), host);
  EXPECT_EQ(g_events.Count(id, "before_close"), 0u);

  // The host destroys its window: the browser goes without being asked.
  DestroyWindow(host);
  ASSERT_TRUE(WaitClosed(browser));
  EXPECT_TRUE(WaitUntil([hwnd] { return !IsWindow(hwnd); }));
  EXPECT_EQ(g_events.Count(id, "do_close"), 1u);
}

TEST_F(EngineBrowserTest, ClosingAPopupWindowAsksDoCloseFirst) {
  CefWindowInfo info;
  info.SetAsPopup(NULL, "popup");
  CefRefPtr<CefBrowser> browser = Create(info, "");
  ASSERT_TRUE(browser.get());
  HWND hwnd = browser->GetHost()->GetWindowHandle();
  // Posted and not sent, since the window belongs to the UI thread; the test goes on and waits for
  // the outcome. The close comes from the window this time and not from CloseBrowser, yet the
  // client must still be asked once.
  PostMessageW(hwnd, WM_CLOSE, 0, 0);  // The user closes the window.
  ASSERT_TRUE(WaitClosed(browser));
  EXPECT_EQ(g_events.Count(browser->GetIdentifier(), "do_close"), 1u);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(EngineBrowserTest, ABrowserClosedWhileLoadingFinishesNothingMore) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  // With loads held, the document starts but doesn't finish, which gives the test a fixed point at
  // which to close the browser. It has to be set before LoadURL, or the short page might be done
  // first.
  cef_control::SetLoadsHeld(true);
  browser->GetMainFrame()->LoadURL("data:text/html,<title>held</title>");
  ASSERT_TRUE(
      WaitUntil([id] { return g_events.Count(id, "load_start") == 1; }));
  browser->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(WaitClosed(browser));
  // Lets the load go on after its browser has closed. Nothing may be reported for it any more:
  // "load_end" stays at 0, and the one "title" is from before the close.
  cef_control::ReleaseHeldLoads();
  FlushUi();
  EXPECT_EQ(g_events.Count(id, "load_end"), 0u);
  EXPECT_EQ(g_events.Count(id, "title"), 1u);
}

// ---------------------------------------------------------------------------
// The load sequence.

struct LoadCase {
  const char* what;
  std::function<void(CefRefPtr<CefFrame>)> load;
  // For these cases it is also the URL that OnBeforeBrowse and OnLoadEnd are expected to report,
  // and the one the frame shows afterwards.
  std::string url;    // What OnAddressChange reports.
  std::string title;  // What OnTitleChange reports.
  std::string icons;  // OnFaviconURLChange, "|"-joined; empty: no event.
};

TEST_F(EngineBrowserTest, LoadsFollowCefsSequenceOnTheUiThread) {
  std::wstring file = TempFile(L"engine_browser_page.html",
                               "<html><head><title>From a file</title></head>"
                               "<body>file body</body></html>");
  const LoadCase cases[] = {
      {"about:blank", [](CefRefPtr<CefFrame> f) { f->LoadURL("about:blank"); },
       "about:blank", "about:blank", ""},
      {"data: URL",
       [](CefRefPtr<CefFrame> f) {
         // The URL is reported as it was written, with its %20, while the title comes from the
         // decoded document and has a real space.
         f->LoadURL("data:text/html,<title>Data%20page</title>hello");
       },
       "data:text/html,<title>Data%20page</title>hello", "Data page", ""},
      {"base64 data: URL",
       [](CefRefPtr<CefFrame> f) {
         // "<title>B64</title>"
         f->LoadURL("data:text/html;base64,PHRpdGxlPkI2NDwvdGl0bGU+");
       },
       "data:text/html;base64,PHRpdGxlPkI2NDwvdGl0bGU+", "B64", ""},
      {"LoadString with icons",
       [](CefRefPtr<CefFrame> f) {
         f->LoadString(
             "<head><title> Spaced   title </title>"
             "<link rel=\"shortcut icon\" href=\"/fav.ico\">"
             "<link rel=icon href='img/a.png'>"
             "<link rel=stylesheet href=x.css></head>",
             "http://example.test/dir/page.html");
       },
       "http://example.test/dir/page.html", "Spaced title",
       "http://example.test/fav.ico|http://example.test/dir/img/a.png"},
      {"page without a title",
       [](CefRefPtr<CefFrame> f) {
         // Without a title element the page's URL takes the title's place, so OnTitleChange comes
         // in this case too.
         f->LoadString("<p>no title</p>", "http://example.test/untitled");
       },
       "http://example.test/untitled", "http://example.test/untitled", ""},
      {"file: URL",
       [file](CefRefPtr<CefFrame> f) { f->LoadURL(FileUrl(file)); },
       FileUrl(file), "From a file", ""},
      {"LoadRequest",
       [](CefRefPtr<CefFrame> f) {
         f->LoadRequest(NewUrlRequest("data:text/html,<title>Req</title>"));
       },
       "data:text/html,<title>Req</title>", "Req", ""},
  };
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  // Loads go through the placeholder main frame the browser starts with;
  // they reach the real one, which stays from the first commit on.
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  // Can't be read before the first load, as the browser has just the placeholder until then. It is
  // taken after the first case and has to stay the same for all the others.
  int64 main_id = 0;
  // The frame shows the URL it showed before until the new one commits (a
  // new browser's main frame none).
  std::string before;
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before the navigation starts, so both the sequence and the count of finished loads
    // cover this case alone.
    g_events.Clear();
    Navigate(browser, [&] { c.load(main); });
    if (!main_id)
      main_id = browser->GetMainFrame()->GetIdentifier();

    // The order each successful load has to follow. The icon event is left out when the page names
    // none, and the render side's events are not part of the list.
    std::vector<std::string> expected = {"loading:1", "before_browse",
                                         "address", "load_start", "title"};
    if (!c.icons.empty())
      expected.push_back("favicon");
    expected.push_back("load_end");
    expected.push_back("loading:0");
    EXPECT_EQ(Sequence(id, false), expected);

    std::vector<Event> events = g_events.Of(id);
    for (const Event& e : events) {
      EXPECT_EQ(e.thread, e.name.compare(0, 7, "render.") == 0 ? "RENDERER"
                                                               : "UI")
          << e.name;
      if (e.name == "address") {
        EXPECT_EQ(e.text, c.url);
        EXPECT_TRUE(e.frame_main);
      }
      if (e.name == "loading" && e.flag1) {
        // The event that loading has begun comes before the commit, so the frame still has the URL
        // of the previous case, and an empty one in the first case.
        EXPECT_EQ(e.text, before);  // Not yet the URL being loaded.
      }
      if (e.name == "before_browse") {
        EXPECT_EQ(e.text, c.url);
        EXPECT_EQ(e.text2, before);
        EXPECT_TRUE(e.frame_main);
        EXPECT_TRUE(e.flag1);   // Read-only.
        EXPECT_FALSE(e.flag2);  // Not a redirect.
        // The expected value in the packed form of OnBeforeBrowse: a main frame, and a transition
        // the host asked for.
        EXPECT_EQ(e.number, RT_MAIN_FRAME * 1000 + TT_EXPLICIT);
      }
      if (e.name == "title") {
        EXPECT_EQ(e.text, c.title);
      }
      if (e.name == "favicon") {
        EXPECT_EQ(e.text, c.icons);
      }
      if (e.name == "load_end") {
        EXPECT_EQ(e.number, 200);
        EXPECT_EQ(e.text, c.url);
        EXPECT_EQ(e.frame, main_id);
      }
    }
    // The document's context is made (and its scripts run) before
    // OnLoadStart.
    size_t created = 0, started = 0;
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].name == "render.context_created" && !created)
        created = i + 1;
      if (events[i].name == "load_start" && !started)
        started = i + 1;
    }
    ASSERT_GT(created, 0u) << "the document got no script context";
    EXPECT_LT(created, started);
    // created is one too high as an index, so the event itself is at created - 1. Its flags say
    // that the context was valid and that the frame already gave it out as its own.
    EXPECT_TRUE(events[created - 1].flag1);
    EXPECT_TRUE(events[created - 1].flag2);  // frame->GetV8Context() there.
    EXPECT_EQ(events[created - 1].text, c.url);
    EXPECT_EQ(main->GetURL().ToString(), c.url);
    EXPECT_TRUE(browser->HasDocument());
    EXPECT_FALSE(browser->IsLoading());
    before = c.url;
  }
  // The main frame stays the same object across navigations.
  EXPECT_GT(main_id, 0);
  EXPECT_EQ(browser->GetMainFrame()->GetIdentifier(), main_id);
  EXPECT_TRUE(main->IsValid());
  DeleteFileW(file.c_str());
}

TEST_F(EngineBrowserTest, APlaceholderMainFrameStandsInUntilTheFirstCommit) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  // Uses the event and not the browser, because the event holds what the frame answered during
  // OnAfterCreated itself.
  Event created = g_events.Named(id, "after_created")[0];
  EXPECT_EQ(created.frame, -4);
  EXPECT_TRUE(created.frame_main);
  EXPECT_TRUE(created.flag1);  // Valid.
  EXPECT_TRUE(created.flag2);  // Focused.
  EXPECT_EQ(created.number, 0);
  EXPECT_EQ(created.text, "");

  // Every way to a frame finds the placeholder; no frame is listed.
  CefRefPtr<CefFrame> placeholder = browser->GetMainFrame();
  EXPECT_EQ(placeholder->GetIdentifier(), -4);
  EXPECT_TRUE(placeholder->IsMain());
  EXPECT_EQ(placeholder->GetParent().get(), (CefFrame*)NULL);
  EXPECT_EQ(placeholder->GetName().ToString(), "");
  EXPECT_TRUE(placeholder->GetBrowser()->IsSame(browser));
  EXPECT_EQ(browser->GetFocusedFrame()->GetIdentifier(), -4);
  // An unknown identifier still gives the placeholder as long as nothing has been committed. The
  // same call gives null once a real main frame exists, which is checked further down.
  EXPECT_EQ(browser->GetFrame(int64(12345))->GetIdentifier(), -4);
  EXPECT_EQ(browser->GetFrame("")->GetIdentifier(), -4);
  EXPECT_EQ(browser->GetFrameCount(), 0u);
  std::vector<int64> ids;
  browser->GetFrameIdentifiers(ids);
  std::vector<CefString> names;
  browser->GetFrameNames(names);
  EXPECT_TRUE(ids.empty());
  EXPECT_TRUE(names.empty());
  EXPECT_FALSE(browser->HasDocument());

  // A first navigation that does not commit leaves the placeholder; its
  // events report it.
  client_->cancel_browse_to = "data:text/html,<title>refused</title>";
  // The refused load still ends with a "loading" of false, so Navigate() returns normally even
  // though nothing was committed.
  Navigate(browser, [&] { placeholder->LoadURL(client_->cancel_browse_to); });
  EXPECT_EQ(g_events.Named(id, "before_browse")[0].frame, -4);
  EXPECT_EQ(g_events.Named(id, "load_error")[0].frame, -4);
  EXPECT_EQ(browser->GetMainFrame()->GetIdentifier(), -4);
  EXPECT_EQ(browser->GetFrameCount(), 0u);

  // A load through the placeholder reaches the real main frame, which takes
  // over from the commit on: OnLoadStart already reports it.
  g_events.Clear();
  Navigate(browser, [&] {
    placeholder->LoadURL("data:text/html,<title>first</title>text");
  });
  // The host is asked before the commit, so this event still names the placeholder, while the
  // events from OnLoadStart on name the frame that replaced it.
  EXPECT_EQ(g_events.Named(id, "before_browse")[0].frame, -4);
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  EXPECT_GT(main->GetIdentifier(), 0);
  EXPECT_EQ(g_events.Named(id, "load_start")[0].frame, main->GetIdentifier());
  EXPECT_EQ(g_events.Named(id, "load_end")[0].frame, main->GetIdentifier());
  EXPECT_EQ(browser->GetFrameCount(), 1u);
  // The vector was empty before the commit and now holds the one real frame; the placeholder isn't
  // listed at any time.
  browser->GetFrameIdentifiers(ids);
  EXPECT_EQ(ids, std::vector<int64>{main->GetIdentifier()});
  EXPECT_EQ(browser->GetFrame(int64(12345)).get(), (CefFrame*)NULL);
  EXPECT_EQ(browser->GetFocusedFrame()->GetIdentifier(), main->GetIdentifier());
  // What the host still holds of the placeholder acts on the main frame.
  EXPECT_TRUE(placeholder->IsValid());
  EXPECT_EQ(placeholder->GetURL().ToString(),
            "data:text/html,<title>first</title>text");
  // The old object reads the new document, so a host that stored the main frame early doesn't have
  // to fetch it again.
  EXPECT_EQ(Visit(placeholder, false), "text");

  browser->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(WaitClosed(browser));
  // Following the real main frame has an end: with the browser closed, the placeholder is invalid
  // like any other frame.
  EXPECT_FALSE(placeholder->IsValid());
}

TEST_F(EngineBrowserTest, OnBeforeBrowseIsAskedBeforeEveryNavigation) {
  CefRefPtr<CefBrowser> browser =
      CreateChild("data:text/html,<title>start</title>");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  const std::string start = "data:text/html,<title>start</title>";
  const std::string refused = "data:text/html,<title>refused</title>";
  client_->cancel_browse_to = refused;

  // Cancelled: reported as aborted, nothing committed, the address and the
  // history as they were.
  g_events.Clear();
  Navigate(browser, [&] { main->LoadURL(refused); });
  // A refused navigation has no "address" and no "load_start", because nothing was committed. The
  // error and the end of loading are still reported, so a host that shows progress gets its final
  // event.
  EXPECT_EQ(Sequence(id, false),
            (std::vector<std::string>{"loading:1", "before_browse",
                                      "load_error", "loading:0"}));
  Event error = g_events.Named(id, "load_error")[0];
  EXPECT_EQ(error.number, ERR_ABORTED);
  EXPECT_EQ(error.text2, refused);
  EXPECT_EQ(error.thread, "UI");
  Event asked = g_events.Named(id, "before_browse")[0];
  EXPECT_EQ(asked.thread, "UI");
  EXPECT_EQ(asked.text2, start);  // The frame still shows its document...
  EXPECT_EQ(main->GetURL().ToString(), start);  // ... and keeps it.
  // There was one entry before and the refused page added none, so there is nothing to go back to.
  EXPECT_FALSE(browser->CanGoBack());
  EXPECT_EQ(g_events.Count(id, "title"), 0u);

  // Every child frame is asked too, as a subframe; refusing one leaves the
  // page and its other frames loading.
  const std::string kept = "data:text/html,kept";
  g_events.Clear();
  Navigate(browser, [&] {
    // The first frame's URL is the one still set to be cancelled, the second is allowed. One page
    // thus shows a refused and a loaded child side by side.
    main->LoadString("<iframe src=\"" + refused + "\"></iframe>"
                     "<iframe src=\"" + kept + "\"></iframe>",
                     "http://example.test/two-frames");
  });
  std::vector<Event> asks = g_events.Named(id, "before_browse");
  // Three questions: the page itself, then the two frames in document order. The checks that
  // follow rely on that order, index 1 being the refused one and index 2 the kept one.
  ASSERT_EQ(asks.size(), 3u);
  EXPECT_EQ(asks[0].number, RT_MAIN_FRAME * 1000 + TT_EXPLICIT);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(asks[i].number, RT_SUB_FRAME * 1000 + TT_AUTO_SUBFRAME);
    EXPECT_FALSE(asks[i].frame_main);
  }
  EXPECT_EQ(asks[1].text, refused);
  EXPECT_EQ(asks[2].text, kept);
  std::vector<Event> errors = g_events.Named(id, "load_error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].frame, asks[1].frame);
  std::vector<Event> ends = g_events.Named(id, "load_end");
  // Two ends for three documents, as the refused frame has an error in place of its end. The page
  // comes last, because its load includes those of its frames.
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].frame, asks[2].frame);
  EXPECT_EQ(ends[1].frame, main->GetIdentifier());

  // History moves and reloads say so in their transition type.
  Navigate(browser, [&] { browser->GoBack(); });
  Event back = g_events.Named(id, "before_browse").back();
  // The flag for history moves is separate from the kind of transition, which is why flag3 is
  // checked here and not the packed number.
  EXPECT_TRUE(back.flag3);
  EXPECT_EQ(back.text, start);
  Navigate(browser, [&] { browser->Reload(); });
  // Looks at the latest event, since the list still holds those of the page with the frames and of
  // the move back.
  EXPECT_EQ(g_events.Named(id, "before_browse").back().number,
            RT_MAIN_FRAME * 1000 + TT_RELOAD);
}

TEST_F(EngineBrowserTest, FailedLoadsReportCefsErrors) {
  // A path whose folders aren't expected to exist, so the load fails when the file is opened.
  std::wstring missing = L"C:\\no\\such\\engine_browser_page.html";
  struct ErrorCase {
    std::string url;
    int code;
    std::string text;
  } const cases[] = {
      {FileUrl(missing), ERR_FILE_NOT_FOUND, "net::ERR_FILE_NOT_FOUND"},
      {"nosuchscheme://host/x", ERR_UNKNOWN_URL_SCHEME,
       "net::ERR_UNKNOWN_URL_SCHEME"},
  };
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.url);
    g_events.Clear();
    Navigate(browser, [&] { browser->GetMainFrame()->LoadURL(c.url); });
    // Unlike a cancelled load, a failed one does report the new address, so the host shows the URL
    // that went wrong. There is no "load_start", no "title" and no "load_end".
    EXPECT_EQ(Sequence(id, false),
              (std::vector<std::string>{"loading:1", "before_browse",
                                        "address", "load_error",
                                        "loading:0"}));
    std::vector<Event> errors = g_events.Named(id, "load_error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].number, c.code);
    EXPECT_EQ(errors[0].text, c.text);
    EXPECT_EQ(errors[0].text2, c.url);
    EXPECT_EQ(errors[0].thread, "UI");
  }
}

TEST_F(EngineBrowserTest, ANewNavigationAbortsTheOneInProgress) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  const std::string first = "data:text/html,<title>first</title>";
  const std::string second = "data:text/html,<title>second</title>";
  g_events.Clear();
  // Keeps the first page from finishing, so that the second navigation is sure to meet a load in
  // progress. Without the hold the small page could be done already, and nothing would be left to
  // abort.
  cef_control::SetLoadsHeld(true);
  browser->GetMainFrame()->LoadURL(first);
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "load_start") == 1; }));
  EXPECT_TRUE(browser->IsLoading());
  browser->GetMainFrame()->LoadURL(second);
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "load_start") == 2; }));
  cef_control::SetLoadsHeld(false);
  // One end of loading is enough for two navigations. The aborted one has a "load_error" but no
  // "loading:0" of its own; "loading:1" simply comes a second time.
  ASSERT_TRUE(WaitForLoads(browser, 1));
  // Waits out late events, so that a stray end of the first page would show up in the comparison
  // below.
  FlushUi();

  EXPECT_EQ(Sequence(id, false),
            (std::vector<std::string>{"loading:1", "before_browse", "address",
                                      "load_start", "title", "load_error",
                                      "loading:1", "before_browse", "address",
                                      "load_start", "title", "load_end",
                                      "loading:0"}));
  std::vector<Event> errors = g_events.Named(id, "load_error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].number, ERR_ABORTED);
  EXPECT_EQ(errors[0].text, "net::ERR_ABORTED");
  EXPECT_EQ(errors[0].text2, first);
  std::vector<Event> ends = g_events.Named(id, "load_end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].text, second);

  // StopLoad aborts a load in progress the same way and ends loading.
  g_events.Clear();
  cef_control::SetLoadsHeld(true);
  browser->GetMainFrame()->LoadURL(first);
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "load_start") == 1; }));
  // The hold is still on when the load is stopped, which shows that StopLoad ends it and not the
  // release of the hold afterwards.
  browser->StopLoad();
  ASSERT_TRUE(WaitForLoads(browser, 1));
  cef_control::SetLoadsHeld(false);
  FlushUi();
  EXPECT_EQ(Sequence(id, false),
            (std::vector<std::string>{"loading:1", "before_browse", "address",
                                      "load_start", "title", "load_error",
                                      "loading:0"}));
  EXPECT_FALSE(browser->IsLoading());
}

TEST_F(EngineBrowserTest, HistoryGoesBackAndForwardAndReloadAddsNothing) {
  CefRefPtr<CefBrowser> browser = CreateChild("data:text/html,<title>A</title>");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  // Gives the title reported last, which is that of the page shown now. Each navigation here
  // reports one, and back() relies on at least one being there.
  auto title = [id] { return g_events.Named(id, "title").back().text; };
  Navigate(browser, [&] { main->LoadURL("data:text/html,<title>B</title>"); });
  Navigate(browser, [&] { main->LoadURL("data:text/html,<title>C</title>"); });
  EXPECT_TRUE(browser->CanGoBack());
  EXPECT_FALSE(browser->CanGoForward());

  // Each step starts where the one before it ended. The history is A, B, C with C shown. Two moves
  // back reach A, one forward B, and both reloads stay there. Loading D drops C and leaves A, B,
  // D; the last move back shows B again with D ahead of it.
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string title;
    bool back, forward;
  } const steps[] = {
      {"back", [&] { browser->GoBack(); }, "B", true, true},
      {"back again", [&] { browser->GoBack(); }, "A", false, true},
      {"forward", [&] { browser->GoForward(); }, "B", true, true},
      {"reload", [&] { browser->Reload(); }, "B", true, true},
      {"reload ignoring the cache", [&] { browser->ReloadIgnoreCache(); }, "B",
       true, true},
      {"a new page cuts the forward list",
       [&] { main->LoadURL("data:text/html,<title>D</title>"); }, "D", true,
       false},
      {"back to B", [&] { browser->GoBack(); }, "B", true, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Navigate(browser, step.act);
    EXPECT_EQ(title(), step.title);
    EXPECT_EQ(browser->CanGoBack(), step.back);
    EXPECT_EQ(browser->CanGoForward(), step.forward);
    // The final loading state reports the same.
    Event last = g_events.Named(id, "loading").back();
    // A host usually sets its buttons from this event, so its two flags have to agree with what
    // the browser answers after the load.
    EXPECT_EQ(last.flag2, step.back);
    EXPECT_EQ(last.flag3, step.forward);
  }
}

// The render side starts with the first browser, once, as a render process
// does: the browser side's extra information first, then the thread and
// WebKit, then the browser. It hears every load through its own handler,
// seeing the document it has (not the one being loaded) until the commit.
TEST_F(EngineBrowserTest, TheRenderSideStartsOnceAndSeesItsOwnLoads) {
  CefRefPtr<CefBrowser> browser = CreateChild("data:text/html,<title>A</title>");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  {
    std::lock_guard<std::mutex> guard(g_render_start_lock);
    // Four entries are the least there can be after the first browser. The comparison takes just
    // those four, since browsers of earlier tests may have added more.
    ASSERT_GE(g_render_start.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(g_render_start.begin(),
                                       g_render_start.begin() + 4),
              (std::vector<std::string>{"extra info on IO",
                                        "render thread: for the render side",
                                        "webkit", "browser"}));
    EXPECT_EQ(std::count(g_render_start.begin(), g_render_start.end(),
                         std::string("webkit")),
              1);
  }
  const std::string a = "data:text/html,<title>A</title>";
  const std::string b = "data:text/html,<title>B</title>";
  // The render side ends its own load of A on its own thread: the UI
  // side's end does not wait for it.
  ASSERT_TRUE(WaitUntil(
      [id] { return !g_events.Named(id, "render.loading").empty() &&
                    !g_events.Named(id, "render.loading").back().flag1; }));
  // Both sides have finished page A by now, so what follows belongs to page B alone.
  g_events.Clear();
  Navigate(browser, [&] { browser->GetMainFrame()->LoadURL(b); });
  // Navigate() waits for the UI side. The render side ends separately, so its own last event is
  // waited for before the list is read.
  ASSERT_TRUE(WaitUntil(
      [id] { return !g_events.Named(id, "render.loading").empty() &&
                    !g_events.Named(id, "render.loading").back().flag1; }));
  std::vector<std::string> render_side;
  for (const Event& e : g_events.Of(id)) {
    // The 11 letters of "render.load" cover the loading state, start, end and error events and
    // leave out contexts and browsers.
    if (e.name.compare(0, 11, "render.load") != 0)
      continue;
    EXPECT_EQ(e.thread, "RENDERER") << e.name;
    // Each entry carries the URL the render side saw at that moment: A when loading begins, since
    // B isn't committed yet, and B from the start of the load on.
    render_side.push_back(e.name == "render.loading"
                              ? (e.flag1 ? "loading:1 " : "loading:0 ") + e.text
                              : e.name + " " + e.text);
  }
  EXPECT_EQ(render_side,
            (std::vector<std::string>{"loading:1 " + a,
                                      "render.load_start " + b,
                                      "render.load_end " + b,
                                      "loading:0 " + b}));

  // A load the host cancels fails on the render side too.
  client_->cancel_browse_to = "data:text/html,<title>C</title>";
  g_events.Clear();
  Navigate(browser, [&] {
    browser->GetMainFrame()->LoadURL("data:text/html,<title>C</title>");
  });
  ASSERT_TRUE(WaitUntil(
      [id] { return !g_events.Named(id, "render.load_error").empty(); }));
  EXPECT_EQ(g_events.Named(id, "render.load_error")[0].number, ERR_ABORTED);
  // The client checks this string for each navigation, so it is put back to refusing nothing.
  client_->cancel_browse_to.clear();
}

// Serves every URL asked of it a page titled with that URL.
class TitledPageFactory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       const CefString& scheme_name,
                                       CefRefPtr<CefRequest> request) override {
    // The title repeats the requested URL, so each page can be told from the others by its title.
    // Every request gets its own handler and stream.
    std::string body = "<title>" + request->GetURL().ToString() +
                       "</title><script>var i = 0;</script>";
    return new CefStreamResourceHandler(
        "text/html", CefStreamReader::CreateForData(
                         const_cast<char*>(body.data()), body.size()));
  }
  IMPLEMENT_REFCOUNTING(TitledPageFactory);
};

// The runtime runs single-process, as the library starts it: the host's
// navigation to another site stays in the one render process (without
// --single-process CEF would move the browser to a new one), which hears
// of the browser once.
TEST_F(EngineBrowserTest, OneProcessKeepsTheRenderSideAcrossSites) {
  const std::string first = "http://a.site-one.test/";
  const std::string second = "http://b.site-two.test/";
  ASSERT_TRUE(CefRegisterSchemeHandlerFactory("http", "a.site-one.test",
                                              new TitledPageFactory));
  ASSERT_TRUE(CefRegisterSchemeHandlerFactory("http", "b.site-two.test",
                                              new TitledPageFactory));
  CefRefPtr<CefBrowser> browser = CreateChild(first);
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  // Create() has waited for this load already; here the wait is asserted, so a page that didn't
  // load stops the test.
  ASSERT_TRUE(WaitForLoads(browser, 1));
  auto webkit_starts = [] {
    std::lock_guard<std::mutex> guard(g_render_start_lock);
    return std::count(g_render_start.begin(), g_render_start.end(),
                      std::string("webkit"));
  };
  // Taken after the first page, when the render side is certain to have started. A second start
  // caused by the move to the other site would raise the number.
  const auto starts = webkit_starts();
  Navigate(browser, [&] { browser->GetMainFrame()->LoadURL(second); });
  EXPECT_EQ(browser->GetMainFrame()->GetURL().ToString(), second);
  // One creation and no destruction for this browser id: the render side kept the same browser
  // while its page changed site.
  EXPECT_EQ(g_events.Count(id, "render.browser_created"), 1u);
  EXPECT_EQ(g_events.Count(id, "render.browser_destroyed"), 0u);
  EXPECT_EQ(webkit_starts(), starts);
  std::vector<Event> released = g_events.Named(id, "render.context_released");
  ASSERT_FALSE(released.empty());
  // The context that went last belonged to the first site's page and still gave that page's URL.
  EXPECT_EQ(released.back().text, first);
  // The factories are registered for the whole process, so they are taken out again and don't
  // answer for these hosts in later tests.
  EXPECT_TRUE(CefClearSchemeHandlerFactories());
}

// A javascript: URL navigates nowhere: its script runs in the document
// shown, with no load.
TEST_F(EngineBrowserTest, AJavaScriptUrlRunsInTheDocumentShown) {
  CefRefPtr<CefBrowser> browser = CreateChild("data:text/html,<title>A</title>");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  // The first page has loaded, so any event from here on comes from the javascript: URL.
  // Navigate() would be wrong for it: no loading state changes, and the wait would run out.
  g_events.Clear();
  browser->GetMainFrame()->LoadURL("javascript:document.title='J%20S'");
  ASSERT_TRUE(WaitUntil([id] { return !g_events.Named(id, "title").empty(); }));
  // The script was decoded before it ran, so %20 became a space in the title.
  EXPECT_EQ(g_events.Named(id, "title")[0].text, "J S");
  EXPECT_TRUE(g_events.Named(id, "loading").empty());
  EXPECT_TRUE(g_events.Named(id, "before_browse").empty());
  EXPECT_EQ(browser->GetMainFrame()->GetURL().ToString(),
            "data:text/html,<title>A</title>");
}

// ---------------------------------------------------------------------------
// Frames and pages.

TEST_F(EngineBrowserTest, IframesBecomeChildFramesWithTheirOwnLoads) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Navigate(browser, [&] {
    // The page nests one document in another's URL: the attribute is in double quotes and the
    // inner iframe uses single ones, so the whole inner markup belongs to the data: URL. The
    // result is a main frame with two children, the first of which has a child of its own.
    main->LoadString(
        "<title>frames</title>"
        "<iframe name=\"left\" src=\"data:text/html,<title>L</title>"
        "<iframe src='about:blank'></iframe>left text\"></iframe>"
        "<iframe src=\"about:blank\"></iframe>"
        "<p>main text</p>",
        "http://example.test/frames.html");
  });
  // The first commit replaced the placeholder with the real main frame.
  main = browser->GetMainFrame();

  // Every frame in document order: the main frame, "left", the frame inside
  // it, the unnamed one.
  // Both lists replace what the vector held: across CEF's C interface it
  // arrives already filled (sized to the frame count).
  EXPECT_EQ(browser->GetFrameCount(), 4u);
  std::vector<CefString> names = {CefString("stale")};
  browser->GetFrameNames(names);
  std::vector<std::string> name_texts;
  for (const CefString& n : names)
    name_texts.push_back(n.ToString());
  // Frames without a name get one made from their place. The inner one is the first child of
  // "left" and has frame0 under that path; the other is the second child of the page and has
  // frame1.
  EXPECT_EQ(name_texts,
            (std::vector<std::string>{"", "left",
                                      "<!--framePath //left/<!--frame0-->-->",
                                      "<!--framePath //<!--frame1-->-->"}));
  // Sized to four zeros beforehand, so an identifier that wasn't written would show as 0 and fail
  // the checks below.
  std::vector<int64> ids(4, 0);
  browser->GetFrameIdentifiers(ids);
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids[0], main->GetIdentifier());
  for (size_t i = 1; i < ids.size(); ++i) {
    EXPECT_GT(ids[i], 0);
    // Compares each identifier with all the ones before it, which covers every pair once.
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(ids[i], ids[j]);
  }

  CefRefPtr<CefFrame> left = browser->GetFrame("left");
  ASSERT_TRUE(left.get());
  EXPECT_EQ(left->GetIdentifier(), ids[1]);
  EXPECT_FALSE(left->IsMain());
  EXPECT_TRUE(left->GetParent()->IsMain());
  // The frame's URL is the attribute's full text with the inner markup in it, since nothing is cut
  // off at the first tag.
  EXPECT_EQ(left->GetURL().ToString(),
            "data:text/html,<title>L</title><iframe src='about:blank'>"
            "</iframe>left text");
  EXPECT_TRUE(left->GetBrowser()->IsSame(browser));
  CefRefPtr<CefFrame> inner = browser->GetFrame(ids[2]);
  ASSERT_TRUE(inner.get());
  EXPECT_EQ(inner->GetParent()->GetIdentifier(), left->GetIdentifier());
  EXPECT_EQ(inner->GetURL().ToString(), "about:blank");
  EXPECT_EQ(browser->GetFrame(ids[3])->GetParent()->GetIdentifier(),
            main->GetIdentifier());
  EXPECT_EQ(browser->GetFrame("")->GetIdentifier(), main->GetIdentifier());
  EXPECT_EQ(browser->GetFrame(CefString("none")).get(), (CefFrame*)NULL);
  EXPECT_EQ(browser->GetFrame(int64(987654321)).get(), (CefFrame*)NULL);
  EXPECT_EQ(main->GetParent().get(), (CefFrame*)NULL);
  EXPECT_EQ(main->GetName().ToString(), "");
  EXPECT_TRUE(main->IsFocused());
  EXPECT_FALSE(left->IsFocused());
  EXPECT_EQ(browser->GetFocusedFrame()->GetIdentifier(), main->GetIdentifier());
  EXPECT_EQ(Visit(left, false), "left text");
  EXPECT_EQ(Visit(main, false), "main text");

  // An iframe's contentWindow is its child frame's window when that
  // document is of the page's origin (about:blank takes the page's); the
  // data: document is of another, and script gets no window of it.
  std::string windows;
  // Set whether or not the evaluations worked. If they didn't, windows stays empty and the
  // comparison fails with a clear message, not with a wait that runs out.
  std::atomic<bool> evaluated{false};
  CefRefPtr<CefFrame> blank = browser->GetFrame(ids[3]);
  // Contexts can be reached only on the render thread, so the whole check runs there. The task
  // refers to locals of the test, which is why the test waits for it before going on.
  CefPostTask(TID_RENDERER, new FunctionTask([&] {
    CefRefPtr<CefV8Value> r;
    CefRefPtr<CefV8Exception> x;
    CefRefPtr<CefV8Context> child = blank->GetV8Context();
    CefRefPtr<CefV8Context> page = main->GetV8Context();
    // Leaves a mark in the child's own global object. The page then looks it up through
    // contentWindow, and finding it proves that this is the same window and not a copy.
    if (child.get() && page.get() && child->Eval("var mark = 'blank'", r, x) &&
        page->Eval("var f = document.getElementsByTagName('iframe');"
                   "[f[0].contentWindow, f[0].contentDocument,"
                   " f[1].contentWindow.mark,"
                   " f[1].contentDocument === f[1].contentWindow.document,"
                   " document.createElement('iframe').contentWindow"
                   "].join('|')",
                   r, x))
      windows = r->GetStringValue().ToString();
    evaluated = true;
  }));
  ASSERT_TRUE(test_support::WaitUntil([&] { return evaluated.load(); }));
  // join() writes null and undefined as nothing. Read by position: no window and no document for
  // "left", the mark "blank", true for the matching document, and nothing for an iframe that isn't
  // in the page. Five values make four bars.
  EXPECT_EQ(windows, "||blank|true|");

  // Each frame loads inside the load of the page that contains it.
  std::map<int64, std::string> label = {
      {ids[0], "main"}, {ids[1], "left"}, {ids[2], "inner"}, {ids[3], "other"}};
  auto loads = [&] {
    std::vector<std::string> out;
    // Turns identifiers into the labels above, for example "load_start:left", so that failures can
    // be read and the checks don't depend on the numbers.
    for (const Event& e : g_events.Of(id)) {
      if (e.name == "load_start" || e.name == "load_end")
        out.push_back(e.name + ":" + label[e.frame]);
    }
    return out;
  };
  // Sibling frames load at once, so their order between them is the
  // network's; each one's load lies within its parent's.
  const std::vector<std::string> seen = loads();
  // Gives the position of an event in the list. One that is missing gives the size of the list, 8,
  // which fails the "less than" checks where it should come first.
  auto at = [&](const std::string& event) {
    return std::find(seen.begin(), seen.end(), event) - seen.begin();
  };
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(at("load_start:main"), 0);
  EXPECT_EQ(at("load_end:main"), 7);
  // Pairs of a parent and its child. Each child has to start after its parent starts and end
  // before its parent ends. Nothing is said about "left" against "other", which load side by side.
  const std::pair<std::string, std::string> nested[] = {
      {"main", "left"}, {"left", "inner"}, {"main", "other"}};
  for (const auto& n : nested) {
    SCOPED_TRACE(n.second);
    EXPECT_LT(at("load_start:" + n.first), at("load_start:" + n.second));
    EXPECT_LT(at("load_start:" + n.second), at("load_end:" + n.second));
    EXPECT_LT(at("load_end:" + n.second), at("load_end:" + n.first));
  }
  // Every frame got a context of its own on the render side.
  EXPECT_EQ(g_events.Count(id, "render.context_created"), 4u);

  // A child frame navigates alone: the frame object stays, its document's
  // frames go, the main frame's address and title stay.
  g_events.Clear();
  Navigate(browser, [&] {
    left->LoadURL("data:text/html,<title>again</title>second");
  });
  // The frame's load has no "address" and no "title", because those two describe the main frame's
  // document.
  EXPECT_EQ(Sequence(id, false),
            (std::vector<std::string>{"loading:1", "before_browse",
                                      "load_start", "load_end", "loading:0"}));
  EXPECT_EQ(g_events.Named(id, "load_end")[0].frame, left->GetIdentifier());
  EXPECT_TRUE(left->IsValid());
  EXPECT_FALSE(inner->IsValid());
  // Four frames less the one inside the old "left" document.
  EXPECT_EQ(browser->GetFrameCount(), 3u);
  EXPECT_EQ(Visit(left, false), "second");
  // One context was that of the old "left" document and one that of the frame inside it. The page
  // and the other iframe kept theirs.
  EXPECT_EQ(g_events.Count(id, "render.context_released"), 2u);

  // Setting an iframe's src loads its frame, in the same frame object.
  Navigate(browser, [&] {
    // Index 1 is the unnamed iframe, as the page's own list holds its two iframes and not the one
    // nested in another document. The frame object taken earlier as blank then shows the new text.
    main->ExecuteJavaScript("document.getElementsByTagName('iframe')[1]"
                            ".setAttribute('src', 'data:text/html,moved')",
                            "", 0);
  });
  EXPECT_EQ(Visit(blank, false), "moved");
  EXPECT_EQ(browser->GetFrameCount(), 3u);

  // A new document takes its frames away; the main frame stays.
  g_events.Clear();
  Navigate(browser, [&] { main->LoadURL("about:blank"); });
  // A detached frame stays a usable object as long as the test holds it. It answers that it is
  // invalid and gives null for its parent and its browser, so callers have to expect that.
  EXPECT_FALSE(left->IsValid());
  EXPECT_EQ(left->GetParent().get(), (CefFrame*)NULL);
  EXPECT_EQ(left->GetBrowser().get(), (CefBrowser*)NULL);
  EXPECT_TRUE(main->IsValid());
  EXPECT_EQ(browser->GetFrameCount(), 1u);
  // Counted since the Clear() above: the page and its two remaining iframes.
  EXPECT_EQ(g_events.Count(id, "render.context_released"), 3u);
}

TEST_F(EngineBrowserTest, ScriptClosesOnlyAWindowWithoutOtherHistory) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  const int id = browser->GetIdentifier();
  // Two pages loaded one after the other leave two entries in the history, and that is what makes
  // the difference to the second browser below.
  Navigate(browser, [&] {
    browser->GetMainFrame()->LoadURL("data:text/html,<p>one</p>");
  });
  Navigate(browser, [&] {
    browser->GetMainFrame()->LoadURL("data:text/html,<p>two</p>");
  });
  // Another entry in its history: script may not close it, and the page's
  // console says so.
  browser->GetMainFrame()->ExecuteJavaScript("window.close()", "", 0);
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "console") == 1; }));
  EXPECT_EQ(g_events.Named(id, "console")[0].text,
            "Scripts may close only the windows that were opened by it.");
  // A close begun by mistake would need a moment to reach DoClose, so the check for none waits a
  // round trip first.
  FlushUi();
  EXPECT_EQ(g_events.Count(id, "do_close"), 0u);

  // With its first document only, it closes as CloseBrowser(false) does.
  CefRefPtr<CefBrowser> fresh = CreateChild("");
  ASSERT_TRUE(fresh.get());
  // This browser was made without a URL, so the page loaded here is the first entry in its
  // history.
  Navigate(fresh, [&] {
    fresh->GetMainFrame()->LoadURL("data:text/html,<p>only</p>");
  });
  fresh->GetMainFrame()->ExecuteJavaScript("window.close()", "", 0);
  ASSERT_TRUE(WaitClosed(fresh));
  EXPECT_EQ(g_events.Count(fresh->GetIdentifier(), "do_close"), 1u);
  browser->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(WaitClosed(browser));
}

TEST_F(EngineBrowserTest, TextAndSourceArriveOnTheUiThreadLater) {
  struct PageCase {
    const char* what;
    std::string html;
    std::string text;
    std::string source;  // Empty: the HTML as loaded.
  } const cases[] = {
      {"blocks and inline",
       "<html><head><title>T</title><style>p{}</style></head><body>"
       "<h1>Head</h1><p>one <b>two</b>\n   three</p><div>four</div>"
       "<script>var x = '<p>no</p>';</script>five<br>six</body></html>",
       "Head\n\none two three\n\nfour\nfive\nsix", ""},
      {"entities",
       "<p>a &amp; b &lt;c&gt; &quot;d&quot; &#65;&#x42; e&nbsp;f</p>",
       "a & b <c> \"d\" AB e\xC2\xA0" "f", ""},
      {"malformed markup",
       "<div><p>unclosed <b>bold <i>x</div> tail < 3 <!-- gone --> end"
       "<script>never closed",
       "unclosed bold x\n\ntail < 3 end", ""},
      {"hidden parts",
       "<p hidden>not shown</p><span style=\"display: none\">nor this</span>"
       "<noscript>no</noscript>shown",
       "shown", ""},
      {"markup cut off: a stray '<' and '&#'", "x &# y <", "x &# y <", ""},
      {"markup cut off: an open attribute", "a<p title='open", "a", ""},
      {"markup cut off: an open comment", "before<!-- never closed", "before",
       ""},
  };
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  // The pages follow each other in one browser, so each case also shows that nothing of the page
  // before it is left. Text and source are read separately, and both visitors have to be called on
  // the UI thread.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.what);
    Navigate(browser, [&] { main->LoadString(c.html, "http://example.test/"); });
    std::string thread;
    EXPECT_EQ(Visit(main, false, &thread), c.text);
    EXPECT_EQ(thread, "UI");
    EXPECT_EQ(Visit(main, true, &thread), c.source.empty() ? c.html : c.source);
    EXPECT_EQ(thread, "UI");
  }
  Navigate(browser, [&] { main->LoadURL("about:blank"); });
  // There was no markup to give back for about:blank, so the source is that of an empty document,
  // and its text is empty.
  EXPECT_EQ(Visit(main, true), "<html><head></head><body></body></html>");
  EXPECT_EQ(Visit(main, false), "");
  Navigate(browser, [&] {
    main->LoadURL("data:text/html,%3Cp%3Epercent%20encoded%3C/p%3E");
  });
  // The data: URL's content is decoded before it is parsed, so both the text and the source show
  // the decoded markup.
  EXPECT_EQ(Visit(main, false), "percent encoded");
  EXPECT_EQ(Visit(main, true), "<p>percent encoded</p>");

  // The visitor is never called inside GetText itself: it runs later, on
  // the UI thread, never on the caller's (the UI thread may be quicker than
  // the caller's return, so the thread is what tells).
  struct InlineCheck : public CefStringVisitor {
    // Taken when the object is made, which happens on the thread that will call GetText. It stands
    // for the thread that must not be the one visited.
    DWORD caller = GetCurrentThreadId();
    // Zero means not visited yet, as no thread has that id. It is atomic because the UI thread
    // writes it while the test polls.
    std::atomic<DWORD> visited_on{0};
    void Visit(const CefString&) override {
      visited_on = GetCurrentThreadId();
    }
    IMPLEMENT_REFCOUNTING(InlineCheck);
  };
  CefRefPtr<InlineCheck> check = new InlineCheck;
  main->GetText(check.get());
  ASSERT_TRUE(WaitUntil([&] { return check->visited_on.load() != 0; }));
  EXPECT_NE(check->visited_on.load(), check->caller);
  EXPECT_EQ(check->visited_on.load(), cef_control::ThreadIdOf(TID_UI));
}

// Host calls that have nothing to act on in a runtime without a screen are
// taken and noted; getters are not.
TEST_F(EngineBrowserTest, HostCallsWithoutEffectAreRecorded) {
  CefRefPtr<CefBrowser> browser = CreateChild("about:blank");
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  host->NotifyMoveOrResizeStarted();
  host->NotifyScreenInfoChanged();
  host->WasResized();
  host->SetFocus(true);
  host->Print();
  host->SetZoomLevel(1.5);
  host->GetWindowHandle();  // Getters are not recorded.
  // The whole log is compared, so the order counts and a getter that was noted by mistake would
  // make it too long.
  EXPECT_EQ(cef_control::HostCallLog(browser),
            (std::vector<std::string>{"NotifyMoveOrResizeStarted",
                                      "NotifyScreenInfoChanged", "WasResized",
                                      "SetFocus", "Print", "SetZoomLevel"}));
  // The zoom level is read on the UI thread; elsewhere it is 0.
  EXPECT_EQ(host->GetZoomLevel(), 0.0);
}

// The clipboard's Unicode text ("<none>" without one).
std::string ClipboardText() {
  std::string text = "<none>";
  if (!OpenClipboard(NULL))
    return "<not opened>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The handle belongs to the clipboard. It is locked for reading, copied and unlocked, but not
    // freed.
    const wchar_t* units = static_cast<const wchar_t*>(GlobalLock(data));
    text = CefString(units).ToString();
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::wstring& text) {
  // A message-only window serves as the clipboard's owner. EmptyClipboard makes the window that
  // opened the clipboard its owner, and opened without a window the clipboard has none, in which
  // case SetClipboardData fails.
  HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               NULL, NULL, NULL);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // Room for the text and its closing zero at two bytes per character: "before" has 6 letters and
  // needs (6 + 1) * 2 = 14 bytes. The block is movable, as the clipboard requires.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * 2);
  GlobalUnlock(memory);
  // From here on the system owns the memory, so there is no GlobalFree.
  EXPECT_TRUE(SetClipboardData(CF_UNICODETEXT, memory));
  CloseClipboard();
  DestroyWindow(owner);
}

// The editing commands on a page without a focused field: SelectAll takes
// in the whole document, Copy and Cut put its text on the clipboard, and
// nothing changes the document. Without a selection, or once a new document
// came, Copy leaves the clipboard as it was. Runs alone (the clipboard is
// the desktop's).
TEST_F(EngineBrowserTest, EditingCommandsCopyTheSelectedDocument) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Navigate(browser, [&] {
    main->LoadString("<p>first line</p><p>second \xc3\xa9</p>",
                     "http://example.test/edit.html");
  });
  // What the page's own text is, read before any command runs. The clipboard is later compared
  // with this, and the last check uses it to show that the document didn't change.
  const std::string text = Visit(main, false);
  ASSERT_EQ(text, "first line\n\nsecond \xc3\xa9");

  // A known text that neither the page nor a command would produce. If it is still there
  // afterwards, nothing was copied.
  SetClipboardText(L"before");
  main->Copy();
  main->Cut();
  // The commands don't wait for their effect, so the threads are given a round trip before the
  // clipboard is read. The same goes for the groups below.
  FlushUi();
  EXPECT_EQ(ClipboardText(), "before") << "nothing was selected";

  main->SelectAll();
  main->Copy();
  FlushUi();
  EXPECT_EQ(ClipboardText(), text);

  // Overwrites what Copy put there, or the check of Cut would pass on the earlier result.
  SetClipboardText(L"again");
  main->Cut();
  FlushUi();
  EXPECT_EQ(ClipboardText(), text);

  // Nothing is editable: the document stays as it was.
  main->Paste();
  main->Delete();
  main->Undo();
  main->Redo();
  FlushUi();
  EXPECT_EQ(Visit(main, false), text);

  // A new document comes without a selection.
  Navigate(browser, [&] {
    main->LoadString("<p>other</p>", "http://example.test/other.html");
  });
  SetClipboardText(L"kept");
  main->Copy();
  FlushUi();
  EXPECT_EQ(ClipboardText(), "kept");
}

// Find reports to the find handler on the UI thread how often the text is
// in the frames' text and which match is active: next and previous wrap
// around, another text or StopFinding start over, case counts when asked.
TEST_F(EngineBrowserTest, FindCountsMatchesAndMovesTheActiveOne) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  const int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Navigate(browser, [&] {
    // The word is there three times in the page, in different case, and once in the iframe, which
    // makes 4 matches. With case respected it is 2: the second in the page and the one in the
    // iframe.
    main->LoadString(
        "<p>Apple apple APPLE</p>"
        "<iframe src='data:text/html,one more apple'></iframe>"
        "<p>pear</p>",
        "http://example.test/find.html");
  });
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  struct Step {
    const char* what;
    std::function<void()> call;
    int count;
    const char* active;  // "identifier:ordinal"
  };
  // Each step goes on from the active match the one before it left. Find takes the identifier, the
  // text, forward, match case and find next. From 4 the next one is 1, and back from 1 is 4.
  // Changed case or text starts over at 1 even when the next match was asked for. No match gives
  // ordinal 0, and a new search backwards starts at the last match.
  const Step steps[] = {
      {"first", [&] { host->Find(7, "apple", true, false, false); }, 4, "7:1"},
      {"next", [&] { host->Find(7, "apple", true, false, true); }, 4, "7:2"},
      {"next", [&] { host->Find(7, "apple", true, false, true); }, 4, "7:3"},
      {"child frame", [&] { host->Find(7, "apple", true, false, true); }, 4,
       "7:4"},
      {"wraps", [&] { host->Find(7, "apple", true, false, true); }, 4, "7:1"},
      {"back wraps", [&] { host->Find(7, "apple", false, false, true); }, 4,
       "7:4"},
      {"case", [&] { host->Find(8, "apple", true, true, true); }, 2, "8:1"},
      {"other text", [&] { host->Find(9, "pear", true, false, true); }, 1,
       "9:1"},
      {"none", [&] { host->Find(10, "plum", true, false, false); }, 0,
       "10:0"},
      {"new search backwards",
       [&] { host->Find(11, "APPLE", false, false, false); }, 4, "11:4"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The count before the call tells this step's result from the earlier ones, which stay in the
    // list. Each step is expected to bring exactly one update.
    const size_t before = g_events.Count(id, "find");
    step.call();
    ASSERT_TRUE(WaitUntil(
        [&] { return g_events.Count(id, "find") == before + 1; }));
    const Event e = g_events.Named(id, "find").back();
    EXPECT_EQ(e.number, step.count);
    EXPECT_EQ(e.text, step.active);
    EXPECT_TRUE(e.flag1) << "the final update";
    EXPECT_TRUE(e.flag2) << "no layout, no rectangle";
    EXPECT_EQ(e.thread, "UI");
  }
  // StopFinding ends the session: a "next" starts at the first match.
  host->StopFinding(true);
  // Taken after StopFinding, so it also serves as the base for the last check, where the empty
  // text must add nothing to the one search in between.
  const size_t before = g_events.Count(id, "find");
  host->Find(12, "apple", true, false, true);
  ASSERT_TRUE(
      WaitUntil([&] { return g_events.Count(id, "find") == before + 1; }));
  EXPECT_EQ(g_events.Named(id, "find").back().text, "12:1");
  // An empty text searches nothing.
  host->Find(13, "", true, false, false);
  // There is no event to wait for when nothing happens, so the round trip gives a wrong one time
  // to arrive.
  FlushUi();
  EXPECT_EQ(g_events.Count(id, "find"), before + 1);
}

// What a navigation-entry visitor saw.
struct SeenEntry {
  std::string url, original_url, title;
  bool current = false, post = false;
  // Index and total start at -1, which a visit can't give, so a field that wasn't filled is
  // noticed.
  int index = -1, total = -1, status = 0, year = 0;
  cef_transition_type_t transition = TT_EXPLICIT;
};

// Copies what it needs from each entry during the visit, so no entry object is held afterwards. It
// also tells when it is destroyed, so a test can see that the engine let go of it.
class EntryVisitor : public CefNavigationEntryVisitor {
 public:
  explicit EntryVisitor(int stop_after = -1) : stop_after_(stop_after) {}
  bool Visit(CefRefPtr<CefNavigationEntry> entry, bool current, int index,
             int total) override {
    SeenEntry seen;
    seen.url = entry->GetURL().ToString();
    seen.original_url = entry->GetOriginalURL().ToString();
    seen.title = entry->GetTitle().ToString();
    seen.current = current;
    seen.index = index;
    seen.total = total;
    seen.status = entry->GetHttpStatusCode();
    seen.year = entry->GetCompletionTime().year;
    seen.post = entry->HasPostData();
    seen.transition = entry->GetTransitionType();
    EXPECT_TRUE(entry->IsValid());
    EXPECT_EQ(entry->GetDisplayURL(), entry->GetURL());
    // Holds the answer for the latest visit. It stays false if there was none, so callers have to
    // allow for an empty history.
    thread = cef_control::ThreadIdOf(TID_UI) == GetCurrentThreadId();
    entries.push_back(seen);
    // Returning false ends the visiting. With stop_after 1 the first entry makes the size 1, which
    // isn't below 1, so the second entry isn't visited; a negative value sets no limit.
    return stop_after_ < 0 || static_cast<int>(entries.size()) < stop_after_;
  }
  std::vector<SeenEntry> entries;
  bool thread = false;  // on TID_UI
  ~EntryVisitor() override { *released_flag = true; }
  // Shared with the test, since the flag has to outlive the visitor whose destructor sets it.
  std::shared_ptr<std::atomic<bool>> released_flag =
      std::make_shared<std::atomic<bool>>(false);

 private:
  int stop_after_;
  IMPLEMENT_REFCOUNTING(EntryVisitor);
};

// GetNavigationEntries visits the history, oldest first, on the UI thread,
// with what each entry's document was; the current one is marked and
// carries its document's title as it is now. current_only visits that one
// alone, and a visitor may stop early.
TEST_F(EngineBrowserTest, NavigationEntriesVisitTheHistory) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  auto visit = [&](bool current_only, int stop_after) {
    // Each call uses a new visitor and gives back copies of its entries, so the visitor can be
    // dropped inside the lambda and its release checked every time.
    CefRefPtr<EntryVisitor> visitor = new EntryVisitor(stop_after);
    std::shared_ptr<std::atomic<bool>> released = visitor->released_flag;
    host->GetNavigationEntries(visitor.get(), current_only);
    FlushUi();  // the visit ran there
    std::vector<SeenEntry> entries = visitor->entries;
    const bool on_ui = visitor->thread || entries.empty();
    // Drops the test's own reference. The flag can then become true only when the engine's
    // references are gone as well.
    visitor = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return released->load(); }))
        << "the visitor was kept";
    EXPECT_TRUE(on_ui);
    return entries;
  };
  EXPECT_TRUE(visit(false, -1).empty()) << "no history yet";

  const std::string a = "data:text/html,<title>A</title>a";
  const std::string b = "data:text/html,<title>B</title>b";
  Navigate(browser, [&] { main->LoadURL(a); });
  Navigate(browser, [&] { main->LoadURL(b); });
  Navigate(browser, [&] { browser->GoBack(); });
  main->ExecuteJavaScript("document.title = 'A later';", "", 1);
  // The script runs later on the render thread, and there is no load to wait for. The history is
  // visited again until the new title shows.
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<SeenEntry> now = visit(true, -1);
    return now.size() == 1 && now[0].title == "A later";
  }));

  std::vector<SeenEntry> all = visit(false, -1);
  ASSERT_EQ(all.size(), 2u);
  // The current entry is the older one after the move back, so it comes first in the list with
  // index 0 although it isn't the newest.
  EXPECT_EQ(all[0].url, a);
  EXPECT_EQ(all[0].original_url, a);
  EXPECT_EQ(all[0].title, "A later");
  EXPECT_TRUE(all[0].current);
  EXPECT_EQ(all[0].index, 0);
  EXPECT_EQ(all[0].total, 2);
  EXPECT_EQ(all[0].status, 200);
  EXPECT_GE(all[0].year, 2020);
  EXPECT_FALSE(all[0].post);
  // As CEF's: the entry gone back to was reached by a history move.
  EXPECT_EQ(all[0].transition, TT_EXPLICIT | TT_FORWARD_BACK_FLAG);
  EXPECT_EQ(all[1].url, b);
  EXPECT_EQ(all[1].title, "B");
  // The entry for B wasn't returned to, so it keeps the plain transition and the title its
  // document had.
  EXPECT_EQ(all[1].transition, TT_EXPLICIT);
  EXPECT_FALSE(all[1].current);
  EXPECT_EQ(all[1].index, 1);
  EXPECT_EQ(all[1].total, 2);

  std::vector<SeenEntry> current = visit(true, -1);
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(current[0].url, a);
  EXPECT_EQ(current[0].index, 0);
  EXPECT_TRUE(current[0].current);

  EXPECT_EQ(visit(false, 1).size(), 1u) << "the visitor stopped";
}

// As Chromium's, the history keeps the newest 50 entries: a browser that
// loads page after page does not grow with every one.
TEST_F(EngineBrowserTest, HistoryKeepsTheNewestFiftyEntries) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  const auto page = [](int i) {
    return "data:text/plain,page" + std::to_string(i);
  };
  // Pages 0 to 59 are loaded, ten more than are kept. The oldest ten go, so the list runs from
  // page 10 at index 0 to page 59 at index 49.
  for (int i = 0; i < 60; ++i)
    Navigate(browser, [&] { main->LoadURL(page(i)); });
  // Leaves out the release check of the test above; the flush makes sure the visit is over before
  // the entries are copied.
  const auto visit = [&] {
    CefRefPtr<EntryVisitor> visitor = new EntryVisitor(-1);
    browser->GetHost()->GetNavigationEntries(visitor.get(), false);
    FlushUi();
    return visitor->entries;
  };
  std::vector<SeenEntry> all = visit();
  ASSERT_EQ(all.size(), 50u);
  EXPECT_EQ(all.front().url, page(10));
  EXPECT_EQ(all.back().url, page(59));
  EXPECT_TRUE(all.back().current);
  EXPECT_EQ(all.back().index, 49);
  EXPECT_EQ(all.back().total, 50);

  // A move back lands on the entry before the newest.
  Navigate(browser, [&] { browser->GoBack(); });
  all = visit();
  ASSERT_EQ(all.size(), 50u);
  // One before index 49 is 48, which holds page 58. The size stays 50, as a move adds no entry.
  EXPECT_TRUE(all[48].current);
  EXPECT_EQ(main->GetURL().ToString(), page(58));
}

// ---------------------------------------------------------------------------
// Process messages.

TEST_F(EngineBrowserTest, ProcessMessagesReachTheOtherSideReadOnly) {
  CefRefPtr<CefBrowser> browser = CreateChild("about:blank");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();

  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create("HELLO");
  message->GetArgumentList()->SetSize(1);
  message->GetArgumentList()->SetString(0, "payload");
  // True says that the message was accepted for sending. Whether it arrived is seen from the event
  // the render side records.
  EXPECT_TRUE(browser->SendProcessMessage(PID_RENDERER, message));
  // The sender's message stays its own.
  message->GetArgumentList()->SetString(0, "changed after sending");
  // Neither can be delivered: there is no message in the first call, and in the second the target
  // is the side the call is made on.
  EXPECT_FALSE(browser->SendProcessMessage(PID_RENDERER, NULL));
  EXPECT_FALSE(browser->SendProcessMessage(PID_BROWSER, message));

  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "render.message") == 1; }));
  Event received = g_events.Named(id, "render.message")[0];
  EXPECT_EQ(received.text, "HELLO");
  EXPECT_EQ(received.text2, "payload");
  // The number holds the source of the message, so on the render side it is the browser process,
  // and for the reply below it is the other way round.
  EXPECT_EQ(received.number, PID_BROWSER);
  EXPECT_TRUE(received.flag1);
  EXPECT_EQ(received.thread, "RENDERER");

  // The render side answers; the client hears it on the UI thread.
  CefRefPtr<CefProcessMessage> echo = CefProcessMessage::Create("ECHO");
  EXPECT_TRUE(browser->SendProcessMessage(PID_RENDERER, echo));
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "message") == 1; }));
  Event reply = g_events.Named(id, "message")[0];
  EXPECT_EQ(reply.text, "ECHO-REPLY");
  EXPECT_EQ(reply.text2, "from the render side");
  EXPECT_EQ(reply.number, PID_RENDERER);
  EXPECT_TRUE(reply.flag1);
  EXPECT_EQ(reply.thread, "UI");
  // The render side notes the message after its reply went out.
  ASSERT_TRUE(
      WaitUntil([id] { return g_events.Count(id, "render.message") == 2; }));
  // The second message on the render side is the "ECHO", after "HELLO". Its flags hold what the
  // two sends inside the handler returned: true to the browser side, false to its own.
  Event echo_seen = g_events.Named(id, "render.message")[1];
  EXPECT_TRUE(echo_seen.flag2);
  EXPECT_FALSE(echo_seen.flag3);
}

// ---------------------------------------------------------------------------
// Popups.

TEST_F(EngineBrowserTest, OnBeforePopupShapesThePopupOnTheIoThread) {
  CefBrowserSettings settings;
  // A value that differs from the default, so the check on the settings offered to the popup shows
  // that they came from the opener.
  settings.default_font_size = 17;
  CefRefPtr<CefBrowser> opener = CreateChildOf(parent_, "", settings);
  ASSERT_TRUE(opener.get());
  Navigate(opener, [&] {
    opener->GetMainFrame()->LoadString("<title>opener</title>",
                                       "http://example.test/dir/page.html");
  });
  int id = opener->GetIdentifier();
  // Changes the record on the IO thread, after TestClient has stored its copy. The tests below can
  // therefore tell the engine's proposal, x 10 and no title, from the window that results, x 60
  // and "Shaped".
  client_->shape_popup = [](CefWindowInfo& info) {
    info.x = 60;
    info.y = 70;
    info.width = 250;
    info.height = 150;
    CefString title("Shaped");
    // The last argument asks for a copy. The title is a local string, and the record has to keep
    // its text after this function has returned.
    cef_string_set(title.c_str(), title.length(), &info.window_name, true);
  };
  ASSERT_TRUE(cef_control::OpenPopup(
      opener->GetMainFrame(), "other.html", "win1",
      "left=10,top=20,width=300,height=200,menubar=no,scrollbars=0,extra"));

  // There is no wait here: OpenPopup has returned, and the handler's answer is part of its result,
  // so the event is already recorded.
  std::vector<Event> popups = g_events.Named(id, "popup");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].thread, "IO");
  EXPECT_EQ(popups[0].text, "http://example.test/dir/other.html");
  EXPECT_EQ(popups[0].text2, "win1");
  EXPECT_EQ(popups[0].number, WOD_NEW_POPUP);
  EXPECT_FALSE(popups[0].flag1);  // No user gesture.
  EXPECT_TRUE(popups[0].flag2);   // no_javascript_access given, false.
  EXPECT_TRUE(popups[0].frame_main);

  PopupSeen seen;
  ASSERT_TRUE(client_->LastPopup(&seen));
  EXPECT_TRUE(seen.same_client);
  EXPECT_EQ(seen.features.x, 10);
  EXPECT_TRUE(seen.features.xSet);
  EXPECT_EQ(seen.features.y, 20);
  EXPECT_TRUE(seen.features.ySet);
  EXPECT_EQ(seen.features.width, 300);
  EXPECT_TRUE(seen.features.widthSet);
  EXPECT_EQ(seen.features.height, 200);
  EXPECT_TRUE(seen.features.heightSet);
  EXPECT_FALSE(seen.features.menuBarVisible);
  EXPECT_FALSE(seen.features.scrollbarsVisible);
  EXPECT_TRUE(seen.features.statusBarVisible);  // Not named: the default.
  EXPECT_TRUE(seen.features.toolBarVisible);
  EXPECT_FALSE(seen.features.fullscreen);
  ASSERT_TRUE(seen.features.additionalFeatures);
  // Of the names in the feature string, "extra" is the one that isn't a known feature, so it is
  // the one passed on in the list.
  EXPECT_EQ(cef_string_list_size(seen.features.additionalFeatures), 1);
  EXPECT_EQ(seen.window_info.style,
            static_cast<DWORD>(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                               WS_CLIPSIBLINGS | WS_VISIBLE));
  EXPECT_EQ(seen.window_info.parent_window, parent_);  // The opener's root.
  // Empty because the record was stored before shape_popup put a title into it.
  EXPECT_EQ(seen.window_info.window_name.length, 0u);
  EXPECT_EQ(seen.window_info.x, 10);
  EXPECT_EQ(seen.window_info.width, 300);
  EXPECT_EQ(seen.settings.default_font_size, 17);

  // The popup is made from the records as the handler left them.
  CefRefPtr<CefBrowser> popup = client_->WaitForBrowser(1);
  ASSERT_TRUE(popup.get());
  EXPECT_TRUE(popup->IsPopup());
  // The popup has two relations that are easily confused. Its opener handle is the opener's
  // browser window, while the owner of its own window, checked further down, is the top-level
  // window the opener sits in.
  EXPECT_EQ(popup->GetHost()->GetOpenerWindowHandle(),
            opener->GetHost()->GetWindowHandle());
  HWND hwnd = popup->GetHost()->GetWindowHandle();
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, 60);
  EXPECT_EQ(rect.top, 70);
  EXPECT_EQ(rect.right - rect.left, 250);
  EXPECT_EQ(rect.bottom - rect.top, 150);
  wchar_t title[32] = {};
  GetWindowTextW(hwnd, title, 32);
  EXPECT_STREQ(title, L"Shaped");
  EXPECT_EQ(GetWindow(hwnd, GW_OWNER), parent_);
}

TEST_F(EngineBrowserTest, PopupsCanBeCancelledOrTargetAFrame) {
  CefRefPtr<CefBrowser> opener = CreateChild("about:blank");
  ASSERT_TRUE(opener.get());
  int id = opener->GetIdentifier();

  client_->cancel_popups = true;
  // With the popup refused, the call itself reports false, and the count of browsers made stays at
  // the opener's 1.
  EXPECT_FALSE(cef_control::OpenPopup(opener->GetMainFrame(),
                                      "about:blank", "", ""));
  FlushUi();
  EXPECT_EQ(client_->CreatedCount(), 1u);
  ASSERT_EQ(g_events.Count(id, "popup"), 1u);
  // Without features it is a new tab's disposition.
  EXPECT_EQ(g_events.Named(id, "popup")[0].number, WOD_NEW_FOREGROUND_TAB);
  EXPECT_EQ(cef_control::LiveBrowserCount(), 1);

  // "_self" navigates the frame itself instead of opening anything.
  client_->cancel_popups = false;
  // The call returns false here too, since no window was opened, but the frame loads the URL, so
  // Navigate() has a load to wait for.
  Navigate(opener, [&] {
    EXPECT_FALSE(cef_control::OpenPopup(opener->GetMainFrame(),
                                        "data:text/html,<title>self</title>",
                                        "_self", ""));
  });
  // Still the one event from the cancelled popup: the host isn't asked when the target is the
  // frame itself.
  EXPECT_EQ(g_events.Count(id, "popup"), 1u);
  EXPECT_EQ(g_events.Named(id, "title").back().text, "self");
}

// ---------------------------------------------------------------------------
// Script hooks.

TEST_F(EngineBrowserTest, PageScriptReachesTitleConsoleAndPopups) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Navigate(browser, [&] {
    main->LoadString("<title>static</title>"
                     "<script>document.title = 'from script';</script>",
                     "http://example.test/script.html");
  });
  // Stops here if the page had no context, since nothing below could work without one and each
  // wait would run out in turn.
  ASSERT_GT(g_events.Count(id, "render.context_created"), 0u)
      << "the document got no script context";
  // The page's scripts ran before the title was reported.
  EXPECT_EQ(g_events.Named(id, "title").back().text, "from script");
  EXPECT_EQ(main->GetV8Context().get(), (CefV8Context*)NULL);  // Not here.

  // The message is built from the current title, so it also shows that the script ran in the
  // page's own document.
  main->ExecuteJavaScript("console.log('hello ' + document.title);",
                          "http://example.test/run.js", 7);
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "console") == 1; }));
  Event console = g_events.Named(id, "console")[0];
  EXPECT_EQ(console.text, "hello from script");
  EXPECT_EQ(console.thread, "UI");
  // Not handled: the engine wrote it to its own console.
  std::vector<std::string> output = cef_control::DefaultConsoleOutput();
  // The list is checked for entries first, because back() on an empty one is undefined. The
  // message is searched for within the line, which holds the source as well.
  ASSERT_FALSE(output.empty());
  EXPECT_NE(output.back().find("hello from script"), std::string::npos);

  main->ExecuteJavaScript("document.title = 'later';", "", 1);
  ASSERT_TRUE(WaitUntil([id] {
    return g_events.Named(id, "title").back().text == "later";
  }));

  main->ExecuteJavaScript("window.open('popup.html', 'named', 'width=320');",
                          "", 1);
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "popup") == 1; }));
  Event popup = g_events.Named(id, "popup")[0];
  // The relative URL was resolved against the page and not against the script's own name, which is
  // empty here.
  EXPECT_EQ(popup.text, "http://example.test/popup.html");
  EXPECT_EQ(popup.text2, "named");
  EXPECT_EQ(popup.number, WOD_NEW_POPUP);
  EXPECT_EQ(popup.thread, "IO");
  // The popup uses the same client, so it has index 1 after the opener. Waiting for it also means
  // TearDown finds it in the list of open browsers.
  ASSERT_TRUE(client_->WaitForBrowser(1).get());
}

TEST_F(EngineBrowserTest, UncaughtErrorsReachTheRenderSideWithTheirFrames) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Navigate(browser, [&] {
    main->LoadString("<script>\n"
                     "function test() { test2(); }\n"
                     "function test2() { asd(); }\n"
                     "window.addEventListener('focus', function () {\n"
                     "  test(); });\n"
                     "</script>",
                     "http://example.test/uncaught.html");
  });
  ASSERT_GT(g_events.Count(id, "render.context_created"), 0u)
      << "the document got no script context";
  main = browser->GetMainFrame();
  // The 5 is the number given to the script's first line, and it returns as "run.js:5" in the
  // trace.
  main->ExecuteJavaScript("test();", "http://example.test/run.js", 5);
  ASSERT_TRUE(
      WaitUntil([id] { return g_events.Count(id, "render.uncaught") == 1; }));
  Event e = g_events.Named(id, "render.uncaught")[0];
  EXPECT_EQ(e.thread, "RENDERER");
  EXPECT_EQ(e.text, "Uncaught ReferenceError: asd is not defined");
  // Where it was thrown, innermost first, with the settings' stack size.
  EXPECT_EQ(e.text2,
            "test2 http://example.test/uncaught.html:3\n"
            "test http://example.test/uncaught.html:2\n"
            " http://example.test/run.js:5\n");
  EXPECT_TRUE(e.flag1);  // the frame's context, entered
  EXPECT_TRUE(e.flag2);

  // What script catches, and what Eval gets back, is no uncaught error.
  main->ExecuteJavaScript("try { test(); } catch (e) {} console.log('done');",
                          "", 1);
  ASSERT_TRUE(WaitUntil([id] {
    std::vector<Event> console = g_events.Named(id, "console");
    return !console.empty() && console.back().text == "done";
  }));
  EXPECT_EQ(g_events.Count(id, "render.uncaught"), 1u);

  // An event listener's error is uncaught too; the engine's own dispatch
  // leaves no frames of its own.
  browser->GetHost()->SendFocusEvent(true);
  // The focus event is handled later on the render thread. The count goes from 1 to 2, so the
  // earlier error isn't taken for the new one.
  ASSERT_TRUE(
      WaitUntil([id] { return g_events.Count(id, "render.uncaught") == 2; }));
  e = g_events.Named(id, "render.uncaught")[1];
  EXPECT_EQ(e.text, "Uncaught ReferenceError: asd is not defined");
  EXPECT_EQ(e.text2,
            "test2 http://example.test/uncaught.html:3\n"
            "test http://example.test/uncaught.html:2\n"
            " http://example.test/uncaught.html:5\n");
  EXPECT_TRUE(e.flag1);

  // So are a node's listener's error and a timer's, each with the frames
  // of the page's script alone.
  main->ExecuteJavaScript(
      "var b = document.createElement('button');\n"
      "b.addEventListener('click', function () { test(); });\n"
      "b.click();\n"
      "setTimeout(function () { test(); }, 0);",
      "http://example.test/dom.js", 1);
  // Two errors are awaited together, bringing the count to 4. The click runs its listener within
  // the script and the timer fires afterwards, so the click's error is at index 2 and the timer's
  // at index 3.
  ASSERT_TRUE(
      WaitUntil([id] { return g_events.Count(id, "render.uncaught") == 4; }));
  std::vector<Event> more = g_events.Named(id, "render.uncaught");
  EXPECT_EQ(more[2].text, "Uncaught ReferenceError: asd is not defined");
  EXPECT_EQ(more[2].text2,
            "test2 http://example.test/uncaught.html:3\n"
            "test http://example.test/uncaught.html:2\n"
            " http://example.test/dom.js:2\n"
            " http://example.test/dom.js:3\n");
  EXPECT_EQ(more[3].text, "Uncaught ReferenceError: asd is not defined");
  EXPECT_EQ(more[3].text2,
            "test2 http://example.test/uncaught.html:3\n"
            "test http://example.test/uncaught.html:2\n"
            " http://example.test/dom.js:4\n");
  EXPECT_TRUE(more[3].flag1);
}

TEST_F(EngineBrowserTest, AGoingContextStillShowsItsDocument) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  Navigate(browser, [&] {
    browser->GetMainFrame()->LoadString("<p>first</p>",
                                        "http://example.test/first.html");
  });
  ASSERT_GT(g_events.Count(id, "render.context_created"), 0u)
      << "the document got no script context";
  // Removes the first page's own "context_created", so that exactly one release and one creation
  // are left to compare.
  g_events.Clear();
  Navigate(browser,
           [&] { browser->GetMainFrame()->LoadURL("data:text/html,second"); });
  std::vector<Event> released = g_events.Named(id, "render.context_released");
  ASSERT_EQ(released.size(), 1u);
  // The release is reported before the frame moves on: its URL is the old page's, and its context
  // is still valid and still the one handed over.
  EXPECT_EQ(released[0].text, "http://example.test/first.html");
  EXPECT_TRUE(released[0].flag1);
  EXPECT_TRUE(released[0].flag2);
  std::vector<Event> created = g_events.Named(id, "render.context_created");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].text, "data:text/html,second");
}

TEST_F(EngineBrowserTest, PageDialogsWaitForTheirAnswer) {
  CefRefPtr<CefBrowser> browser = CreateChild("");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  Navigate(browser, [&] {
    main->LoadString("<title>dialogs</title>", "http://example.test/d.html");
  });
  ASSERT_GT(g_events.Count(id, "render.context_created"), 0u)
      << "the document got no script context";
  // Both answers end up in the title, so one title event shows them together, and it can't come
  // before both dialogs have been answered.
  const char kAsk[] =
      "document.title = confirm('sure?') + ':' + prompt('name?', 'x');";
  // Waits for the latest title, not just any. The titles of the earlier rounds stay in the list.
  auto title_becomes = [id](const std::string& title) {
    return WaitUntil([id, title] {
      std::vector<Event> titles = g_events.Named(id, "title");
      return !titles.empty() && titles.back().text == title;
    });
  };

  // No handler takes them: the engine dismisses both and notes them.
  main->ExecuteJavaScript(kAsk, "", 1);
  // A dismissed confirm() gives false and a dismissed prompt() gives null, which the page writes
  // as "false:null".
  EXPECT_TRUE(title_becomes("false:null"));
  std::vector<std::string> dismissed = cef_control::DefaultJSDialogs();
  // The engine's list may hold dialogs from earlier tests, so the last two entries are looked at
  // and not the whole list.
  ASSERT_GE(dismissed.size(), 2u);
  EXPECT_EQ(dismissed[dismissed.size() - 2], "confirm: sure?");
  EXPECT_EQ(dismissed.back(), "prompt: name?");

  // The handler takes them and answers later from another thread; the
  // page waits for each answer.
  client_->dialog_mode = TestClient::kDialogsAnsweredLater;
  main->ExecuteJavaScript(kAsk, "", 1);
  EXPECT_TRUE(title_becomes("true:typed"));
  std::vector<Event> dialogs = g_events.Named(id, "jsdialog");
  // Two from the round the client declined and two from this one, as both are recorded. The checks
  // start at index 2 for that reason.
  ASSERT_EQ(dialogs.size(), 4u);
  EXPECT_EQ(dialogs[2].number, JSDIALOGTYPE_CONFIRM);
  EXPECT_EQ(dialogs[2].text, "sure?");
  EXPECT_EQ(dialogs[3].number, JSDIALOGTYPE_PROMPT);
  EXPECT_EQ(dialogs[3].text2, "x|http://example.test/d.html");
  EXPECT_EQ(dialogs[3].thread, "UI");
  // One for each dialog the client took and answered. The two the engine dismissed by itself have
  // none.
  EXPECT_TRUE(WaitUntil([id] { return g_events.Count(id, "dialog_closed") == 2; }));

  // A dialog never answered ends when its browser closes.
  client_->dialog_mode = TestClient::kDialogsKept;
  main->ExecuteJavaScript("alert('forever');", "", 1);
  // The alert is the fifth dialog of this test. By waiting for it the test makes sure that the
  // page is standing in the dialog when the browser is closed.
  ASSERT_TRUE(WaitUntil([id] { return g_events.Count(id, "jsdialog") == 5; }));
  browser->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(WaitClosed(browser));
  // The reset is the client's signal to let go of the kept callback. It came once, at the close,
  // and not for the dialogs answered before.
  EXPECT_EQ(g_events.Count(id, "dialog_reset"), 1u);
}

// ---------------------------------------------------------------------------
// Request contexts.

TEST_F(EngineBrowserTest, RequestContextsAreDistinctOrShared) {
  CefRefPtr<CefRequestContext> global = CefRequestContext::GetGlobalContext();
  EXPECT_TRUE(global->IsSame(CefRequestContext::GetGlobalContext()));
  EXPECT_TRUE(global->IsGlobal());
  // Other contexts, the global one among them, may be alive already, so the counts below are
  // compared with this number and not with zero.
  const int baseline = cef_control::LiveObjectCount("CefRequestContext");
  {
    // The inner block ends the life of all the contexts made in it, so the count can be checked
    // afterwards while the global one is still held.
    CefRequestContextSettings settings;
    CefString(&settings.cache_path) = "C:\\cache\\one";
    CefRefPtr<CefRequestContext> one =
        CefRequestContext::CreateContext(settings, NULL);
    CefRefPtr<CefRequestContext> two =
        CefRequestContext::CreateContext(settings, NULL);
    ASSERT_TRUE(one.get() && two.get());
    // The same settings and the same cache path still make two separate contexts. Sharing comes
    // from passing an existing context, not from equal settings.
    EXPECT_FALSE(one->IsSame(two));
    EXPECT_FALSE(one->IsSharingWith(two));
    EXPECT_FALSE(one->IsGlobal());
    EXPECT_FALSE(one->IsSame(global));
    EXPECT_EQ(one->GetCachePath().ToString(), "C:\\cache\\one");
    EXPECT_EQ(one->GetHandler().get(), (CefRequestContextHandler*)NULL);

    CefRefPtr<CefRequestContext> shared =
        CefRequestContext::CreateContext(one, NULL);
    // Made from another context without a handler, the result counts as the same context. With a
    // handler of its own, as in the next case, it is a different one that still shares what is
    // underneath, the cache path included.
    EXPECT_TRUE(shared->IsSame(one));
    EXPECT_TRUE(shared->IsSharingWith(one));
    CefRefPtr<CefRequestContextHandler> handler = new TestRequestContextHandler;
    CefRefPtr<CefRequestContext> viewed =
        CefRequestContext::CreateContext(one, handler);
    EXPECT_FALSE(viewed->IsSame(one));
    EXPECT_TRUE(viewed->IsSharingWith(one));
    EXPECT_EQ(viewed->GetHandler().get(), handler.get());
    EXPECT_EQ(viewed->GetCachePath().ToString(), "C:\\cache\\one");

    EXPECT_FALSE(one->HasPreference("any"));
    EXPECT_EQ(one->GetPreference("any").get(), (CefValue*)NULL);
    CefString error;
    // An unknown preference is refused and the reason is put into the string passed in, so a
    // caller can tell why.
    EXPECT_FALSE(one->SetPreference("any", NULL, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(one->GetDefaultCookieManager(NULL).get());

    // A browser keeps the context it was given.
    CefRefPtr<CefBrowser> browser = CreateChildOf(parent_, "", CefBrowserSettings(), two);
    ASSERT_TRUE(browser.get());
    EXPECT_TRUE(browser->GetHost()->GetRequestContext()->IsSame(two));
    browser->GetHost()->CloseBrowser(true);
    ASSERT_TRUE(WaitClosed(browser));
    // The four are one, two, shared and viewed. Shared has its own object although IsSame says it
    // equals one, and the closed browser holds none beyond these.
    EXPECT_EQ(cef_control::LiveObjectCount("CefRequestContext"), baseline + 4);
    // The client's list still refers to the closed browser. Without this the browser would outlive
    // the block, and with it possibly the context it was given.
    client_->ForgetCreated();
  }
  EXPECT_TRUE(WaitUntil([baseline] {
    return cef_control::LiveObjectCount("CefRequestContext") == baseline;
  }));
}

// ---------------------------------------------------------------------------
// Painting and developer tools.

TEST_F(EngineBrowserTest, TheWindowPaintsThePagesTitleAndText) {
  HWND shown = MakeHostWindow(L"painted", true);  // Hidden windows never paint.
  CefRefPtr<CefBrowser> browser = CreateChildOf(shown, "");
  ASSERT_TRUE(browser.get());
  Navigate(browser, [&] {
    browser->GetMainFrame()->LoadString(
        "<title>Painted</title><p>first line</p><p>second</p>",
        "http://example.test/paint.html");
  });
  // The title is the first line and the page's text follows, with an empty line between the
  // paragraphs as in GetText.
  EXPECT_EQ(cef_control::PaintedText(browser).ToString(),
            "Painted\nfirst line\n\nsecond");
  Navigate(browser, [&] {
    browser->GetMainFrame()->LoadURL("data:text/html,<title>Next</title>x");
  });
  // Nothing of the first page may be left after the second has loaded.
  EXPECT_EQ(cef_control::PaintedText(browser).ToString(), "Next\nx");
  browser->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(WaitClosed(browser));
  // This window isn't the fixture's, so TearDown doesn't know of it and the test destroys it once
  // the browser inside has closed.
  DestroyWindow(shown);
}

TEST_F(EngineBrowserTest, DevToolsAreABrowserOfTheirOwn) {
  CefRefPtr<CefBrowser> browser = CreateChild("about:blank");
  ASSERT_TRUE(browser.get());
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  host->ShowDevTools(CefWindowInfo(), client_.get(), CefBrowserSettings(),
                     CefPoint());
  // The tools use the same client and are a browser like any other, so they have index 1 after the
  // inspected one.
  CefRefPtr<CefBrowser> tools = client_->WaitForBrowser(1);
  ASSERT_TRUE(tools.get());
  ASSERT_TRUE(WaitForLoads(tools, 1));
  EXPECT_EQ(g_events.Named(tools->GetIdentifier(), "address")[0].text,
            "chrome-devtools://devtools/inspector.html");
  HWND hwnd = tools->GetHost()->GetWindowHandle();
  ASSERT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_OVERLAPPEDWINDOW,
            WS_OVERLAPPEDWINDOW);
  EXPECT_TRUE(cef_control::DevToolsBrowser(browser)->IsSame(tools));

  // Only one per browser.
  host->ShowDevTools(CefWindowInfo(), client_.get(), CefBrowserSettings(),
                     CefPoint());
  // A second window would be made later, if at all, so the threads get a round trip before the
  // count is checked.
  FlushUi();
  EXPECT_EQ(client_->CreatedCount(), 2u);

  host->CloseDevTools();
  ASSERT_TRUE(WaitClosed(tools));
  EXPECT_FALSE(IsWindow(hwnd));
  // The link from the browser to its tools is gone after the close, while the browser itself stays
  // open.
  EXPECT_EQ(cef_control::DevToolsBrowser(browser).get(), (CefBrowser*)NULL);
  tools = nullptr;
}

// ---------------------------------------------------------------------------
// The control API's raise functions.

TEST_F(EngineBrowserTest, RaiseFunctionsRunTheHandlerOnTheUiThread) {
  CefRefPtr<CefBrowser> browser = CreateChild("about:blank");
  ASSERT_TRUE(browser.get());
  int id = browser->GetIdentifier();
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  client_->tooltip_rewrite = "rewritten";

  struct RaiseCase {
    const char* event;
    std::function<void()> raise;
    std::string text;
  } const cases[] = {
      {"tooltip",
       [&] {
         // The event holds the text that was raised, "tip", while the return value is what the
         // client made of it.
         EXPECT_EQ(cef_control::RaiseTooltip(browser, "tip").ToString(),
                   "rewritten");
       },
       "tip"},
      {"status", [&] { cef_control::RaiseStatusMessage(browser, "ready"); },
       "ready"},
      {"fullscreen",
       [&] { cef_control::RaiseFullscreenModeChange(browser, true); }, ""},
      {"address",
       [&] { cef_control::RaiseAddressChange(browser, main, "http://a.test/"); },
       "http://a.test/"},
      {"title", [&] { cef_control::RaiseTitleChange(browser, "raised"); },
       "raised"},
      {"favicon",
       [&] {
         cef_control::RaiseFaviconURLChange(
             browser, {CefString("http://a.test/1.ico"),
                       CefString("http://a.test/2.ico")});
       },
       "http://a.test/1.ico|http://a.test/2.ico"},
      {"load_error",
       [&] {
         cef_control::RaiseLoadError(browser, main, ERR_CONNECTION_REFUSED,
                                     "net::ERR_CONNECTION_REFUSED",
                                     "http://a.test/");
       },
       "net::ERR_CONNECTION_REFUSED"},
      {"console",
       [&] {
         // False means that the client didn't handle it, so the message goes on to the engine's
         // own console, which is read below.
         EXPECT_FALSE(cef_control::RaiseConsoleMessage(browser, "unhandled",
                                                       "http://a.test/x.js", 3));
       },
       "unhandled"},
  };
  for (const RaiseCase& c : cases) {
    SCOPED_TRACE(c.event);
    // Loading about:blank has already produced some of these events, such as "address" and
    // "title", so each raise has to add exactly one to the number found here.
    size_t before = g_events.Count(id, c.event);
    c.raise();
    // Returned after the handler ran: no waiting needed.
    std::vector<Event> events = g_events.Named(id, c.event);
    ASSERT_EQ(events.size(), before + 1);
    EXPECT_EQ(events.back().thread, "UI");
    EXPECT_EQ(events.back().text, c.text);
  }
  EXPECT_TRUE(g_events.Named(id, "fullscreen").back().flag1);
  EXPECT_EQ(g_events.Named(id, "load_error").back().number,
            ERR_CONNECTION_REFUSED);
  std::vector<std::string> output = cef_control::DefaultConsoleOutput();
  ASSERT_FALSE(output.empty());
  // The engine's own format puts the message in quotes and follows it with source and line.
  EXPECT_EQ(output.back(), "\"unhandled\", source: http://a.test/x.js (3)");

  // Now the client claims the message. The call returns true, and the engine's console keeps the
  // same number of lines.
  client_->console_handled = true;
  size_t lines = output.size();
  EXPECT_TRUE(cef_control::RaiseConsoleMessage(browser, "handled", "", 1));
  EXPECT_EQ(cef_control::DefaultConsoleOutput().size(), lines);
}

}  // namespace

int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  // The tests need one process for both sides: the render-side handlers write to the same globals
  // the test thread reads, and the tests post tasks straight to the render thread.
  suite.settings = test_support::SingleProcessSettings();
  // With the default of 0 the engine doesn't report uncaught errors at all. Ten frames are more
  // than the longest trace the tests expect, so none is cut short.
  suite.settings.uncaught_exception_stack_size = 10;
  // The one application object for the whole run, which is why the render side's start is recorded
  // once and not per test.
  suite.app = new TestApp;
  return test_support::RunEngineSuite(argc, argv, suite);
}
