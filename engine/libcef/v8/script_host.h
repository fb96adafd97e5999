// The page side's view of the script engine. A frame's document gets one
// script context when it starts and loses it when it goes; everything here
// runs on TID_RENDERER. The script engine calls back into the page through
// FramePage for the few page objects script sees (title, console, location,
// window.open, cookies, dialogs).
#ifndef CEF_LIBCEF_V8_SCRIPT_HOST_H_
#define CEF_LIBCEF_V8_SCRIPT_HOST_H_

#include <string>

#include "include/cef_base.h"

class CefBrowser;
class CefFrame;
class CefV8Context;

namespace engine {

struct DomTree;

// Implemented by the frame that owns a document. Called on TID_RENDERER
// while page script runs.
class FramePage {
 public:
  virtual ~FramePage() {}

  // document.title
  virtual CefString GetDocumentTitle() = 0;
  virtual void SetDocumentTitle(const CefString& title) = 0;

  // console.log/info/warn/error (level: 0 log, 1 info, 2 warn, 3 error).
  // Uncaught exceptions of page script arrive here too, as errors with the
  // "Uncaught " prefix CEF's console shows.
  virtual void ConsoleMessage(int level, const CefString& message,
                              const CefString& source, int line) = 0;

  // window.open(url, target, features). Returns nothing to script.
  virtual void OpenWindow(const CefString& url, const CefString& target,
                          const CefString& features) = 0;

  // location.href and assignments to it / location.assign(); with
  // |replace| (location.replace(), or a navigation the document's script
  // makes before its load event is over) the new document takes the
  // current history entry's place.
  virtual CefString GetLocation() = 0;
  virtual void Navigate(const CefString& url, bool replace) = 0;

  // document.cookie
  virtual CefString GetCookies() { return CefString(); }
  virtual void SetCookie(const CefString& cookie_line) {}

  // alert (type 0), confirm (1), prompt (2). Blocks the render thread until
  // answered; returns the dialog's success flag, |user_input| for prompt.
  virtual bool RunDialog(int type, const CefString& message,
                         const CefString& default_prompt,
                         CefString* user_input) {
    return false;
  }

  // A file input's click(): opens the file chooser for input |chooser_id|
  // (|accept| as the input's accept attribute gives it). The answer comes
  // back through DeliverChosenFiles.
  virtual void ChooseFiles(int chooser_id, bool multiple,
                           const CefString& accept) {}

  // A form's submission: navigates to |url| (its query made of the form's
  // fields for GET), or posts |body| of |content_type| to it.
  virtual void SubmitForm(const CefString& url, bool post,
                          const std::string& body,
                          const CefString& content_type) {}

  // Where the document's web storage lives: its request context's cache
  // path (empty: in memory) and its browser's identifier. False without a
  // browser.
  virtual bool StorageOf(CefString* cache_path, int* browser_id) {
    return false;
  }

  // The document's tree, which the page's DOM objects stand for; null
  // without a document. Valid while the context lives.
  virtual DomTree* DocumentTree() { return nullptr; }

  // The view as script sees it: 0 width and 1 height in CSS pixels, 2 the
  // device pixel ratio, 3 hidden (0/1), 4 focused (0/1).
  virtual double ViewState(int which) { return 0; }

  // The script context of the document's |index|-th child frame (its
  // iframes in document order), what the iframe's contentWindow stands
  // for; null when there is none, it has no document yet or that document
  // is of another origin (the engine gives script no cross-origin window).
  virtual CefRefPtr<CefV8Context> ChildFrameContext(int index) {
    return nullptr;
  }

  // window.parent (|top| false) and window.top: the script context of the
  // parent frame's document, or of the main frame's (a main frame's own);
  // null as for ChildFrameContext when that document is of an origin this
  // one may not reach.
  virtual CefRefPtr<CefV8Context> AncestorFrameContext(bool top) {
    return nullptr;
  }

  // document.domain: what it reads, and an assignment to it, which sets
  // what frames compare (false with the reason script is told when it is
  // refused).
  virtual std::string GetDocumentDomain() { return std::string(); }
  virtual bool SetDocumentDomain(const std::string& domain, std::string* why) {
    return false;
  }

  // An iframe's src changed: its child frame (|index| as above) loads
  // |url| (about:blank when empty), resolved against the document.
  virtual void LoadChildFrame(int index, const CefString& url) {}

  // window.close(): closes the browser when this is its main frame and
  // script may close it (see FrameImpl::CloseWindow).
  virtual void CloseWindow() {}

  // history: the length of the browser's session history as the page
  // sees it, and the state of the document's entry (as page script
  // serialised it; empty for none).
  virtual int HistoryLength() { return 1; }
  virtual std::string HistoryState() { return std::string(); }
  // history.go(offset): a move through the session history (0 reloads).
  virtual void GoHistory(int offset) {}
  // A same-document navigation (pushState, replaceState, a fragment): the
  // document's URL becomes |url| at once, and its entry in the session
  // history is a new one (or, with |replace|, the current one changed)
  // with |state|.
  virtual void CommitSameDocument(const std::string& url,
                                  const std::string& state, bool replace) {}

  // Script gave the window a beforeunload or unload listener: leaving the
  // document now runs script, as Chromium's lost sudden termination says.
  virtual void UnloadListenerAdded() {}
};

// Makes the script context of a new document. |page| outlives the context
// (the frame releases the context before it drops its page). Returns null
// when script is unavailable.
CefRefPtr<CefV8Context> CreateFrameContext(CefRefPtr<CefBrowser> browser,
                                           CefRefPtr<CefFrame> frame,
                                           FramePage* page);

// Runs one of the document's scripts (an inline <script> or a loaded src).
// An uncaught exception is reported through FramePage::ConsoleMessage.
void RunPageScript(CefRefPtr<CefV8Context> context, const CefString& code,
                   const CefString& script_url, int start_line);

// The document goes: after this the context is invalid (IsValid false),
// its values can no longer be used and it drops its browser, frame and page.
void ReleaseFrameContext(CefRefPtr<CefV8Context> context);

}  // namespace engine

#endif  // CEF_LIBCEF_V8_SCRIPT_HOST_H_
