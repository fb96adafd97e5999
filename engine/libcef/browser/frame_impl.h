// A frame of a browser. The main frame lives as long as its browser and
// stays the same object across navigations; a child frame belongs to the
// document that contained its <iframe> and goes with it. A frame that went
// (its document replaced, its browser closed) is detached: IsValid() turns
// false and it no longer reaches its browser.
//
// Until a browser's first navigation commits, the browser side reports a
// placeholder main frame instead (identifier -4, counted in no frame list),
// as CEF does. What a host asks of it reaches the real main frame.
#ifndef CEF_LIBCEF_BROWSER_FRAME_IMPL_H_
#define CEF_LIBCEF_BROWSER_FRAME_IMPL_H_

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_frame.h"
#include "include/cef_v8.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"
#include "libcef/util/web_origin.h"
#include "libcef/v8/script_host.h"

namespace engine {

class BrowserImpl;
class PageDocument;

class FrameImpl : public CefFrame, public FramePage {
 public:
  // |parent| null makes the main frame.
  FrameImpl(BrowserImpl* browser, FrameImpl* parent, const CefString& name);

  // The placeholder main frame of |browser|.
  static CefRefPtr<FrameImpl> CreatePlaceholder(BrowserImpl* browser);

  // CEF's identifier of the placeholder main frame.
  static const int64 kPlaceholderId = -4;

  // CefFrame methods.
  bool IsValid() OVERRIDE;
  void Undo() OVERRIDE;
  void Redo() OVERRIDE;
  void Cut() OVERRIDE;
  void Copy() OVERRIDE;
  void Paste() OVERRIDE;
  void Delete() OVERRIDE;
  void SelectAll() OVERRIDE;
  void ViewSource() OVERRIDE;
  void GetSource(CefRefPtr<CefStringVisitor> visitor) OVERRIDE;
  void GetText(CefRefPtr<CefStringVisitor> visitor) OVERRIDE;
  void LoadRequest(CefRefPtr<CefRequest> request) OVERRIDE;
  void LoadURL(const CefString& url) OVERRIDE;
  void LoadString(const CefString& string_val, const CefString& url) OVERRIDE;
  void ExecuteJavaScript(const CefString& code, const CefString& script_url,
                         int start_line) OVERRIDE;
  bool IsMain() OVERRIDE;
  bool IsFocused() OVERRIDE;
  CefString GetName() OVERRIDE;
  int64 GetIdentifier() OVERRIDE;
  CefRefPtr<CefFrame> GetParent() OVERRIDE;
  CefString GetURL() OVERRIDE;
  CefRefPtr<CefBrowser> GetBrowser() OVERRIDE;
  CefRefPtr<CefV8Context> GetV8Context() OVERRIDE;
  void VisitDOM(CefRefPtr<CefDOMVisitor> visitor) OVERRIDE;

  // FramePage methods (TID_RENDERER, while page script runs).
  CefString GetDocumentTitle() OVERRIDE;
  void SetDocumentTitle(const CefString& title) OVERRIDE;
  void ConsoleMessage(int level, const CefString& message,
                      const CefString& source, int line) OVERRIDE;
  CefRefPtr<CefV8Context> ChildFrameContext(int index) OVERRIDE;
  CefRefPtr<CefV8Context> AncestorFrameContext(bool top) OVERRIDE;
  std::string GetDocumentDomain() OVERRIDE;
  bool SetDocumentDomain(const std::string& domain, std::string* why) OVERRIDE;
  void LoadChildFrame(int index, const CefString& url) OVERRIDE;
  void CloseWindow() OVERRIDE;
  void OpenWindow(const CefString& url, const CefString& target,
                  const CefString& features) OVERRIDE;
  CefString GetLocation() OVERRIDE;
  void Navigate(const CefString& url, bool replace) OVERRIDE;
  CefString GetCookies() OVERRIDE;
  void SetCookie(const CefString& cookie_line) OVERRIDE;
  bool RunDialog(int type, const CefString& message,
                 const CefString& default_prompt,
                 CefString* user_input) OVERRIDE;
  void ChooseFiles(int chooser_id, bool multiple,
                   const CefString& accept) OVERRIDE;
  double ViewState(int which) OVERRIDE;
  void SubmitForm(const CefString& url, bool post, const std::string& body,
                  const CefString& content_type) OVERRIDE;
  bool StorageOf(CefString* cache_path, int* browser_id) OVERRIDE;
  DomTree* DocumentTree() OVERRIDE;
  void UnloadListenerAdded() OVERRIDE;
  // The session history (browser_same_document.cc).
  int HistoryLength() OVERRIDE;
  std::string HistoryState() OVERRIDE;
  void GoHistory(int offset) OVERRIDE;
  void CommitSameDocument(const std::string& url, const std::string& state,
                          bool replace) OVERRIDE;
  // TID_RENDERER: a navigation to |url|, a fragment of the document, made
  // as the page's own would be (popstate, hashchange, a history entry).
  void NavigateToFragment(const std::string& url);

  // --- Engine side ---

  // The browser while the frame is attached; null after.
  CefRefPtr<BrowserImpl> browser();
  FrameImpl* parent_frame();  // Null for the main frame and once detached.
  const std::string& unique_name() const { return name_utf8_; }

  // The document shown and its URL (any thread). While a navigation of the
  // frame is under way, url() is the URL being loaded.
  std::shared_ptr<PageDocument> document();
  std::string url();

  // TID_UI: a navigation of this frame starts (SetLoadingUrl) or ends
  // without a new document (ClearLoadingUrl).
  void SetLoadingUrl(const std::string& url);
  void ClearLoadingUrl();

  // TID_UI: a load committed |document| in this frame.
  void SetDocument(std::shared_ptr<PageDocument> document);

  bool is_placeholder() const { return placeholder_; }

  // TID_UI: this frame and every frame below it go.
  void DetachTree(std::vector<CefRefPtr<FrameImpl>>* detached);

  // TID_UI only: the frames of the current document, in document order.
  std::vector<CefRefPtr<FrameImpl>>& children() { return children_; }

  // TID_RENDERER: the document's script side. StartDocument makes the
  // context (OnContextCreated) and runs the page's scripts; ReleaseContext
  // tells the render side the context goes (OnContextReleased) and ends it.
  void StartDocument(CefRefPtr<CefBrowser> browser,
                     std::shared_ptr<PageDocument> document);
  void ReleaseContext(CefRefPtr<CefBrowser> browser);

  // The editing commands called so far ("Undo", "Copy", ...).
  std::vector<std::string> CommandLog();

 private:
  FrameImpl(BrowserImpl* browser, int64 id);

  // The |index|-th child frame (in document order), or null.
  CefRefPtr<FrameImpl> ChildFrameAt(int index);
  // |other|'s script context when this document's script may reach it.
  CefRefPtr<CefV8Context> ReachableContext(FrameImpl* other);
  // Page script's navigations: |url| resolved against the document and
  // loaded in this frame with |transition|, posting |post_body| of
  // |content_type| when given; with |replace|, in place of the current
  // history entry.
  void LoadFromPage(const CefString& url, cef_transition_type_t transition,
                    const std::string* post_body,
                    const CefString& content_type, bool replace);

  // The frame that host calls act on: the browser's main frame for the
  // placeholder, this frame otherwise.
  CefRefPtr<FrameImpl> Target();

  void LogCommand(const char* name);
  void VisitDocument(CefRefPtr<CefStringVisitor> visitor, bool source);
  // TID_UI: the selected text onto the clipboard (Copy, Cut).
  void CopySelection();

  const int64 id_;
  const bool is_main_;
  const bool placeholder_;
  const CefString name_;
  const std::string name_utf8_;

  // Any thread, under |lock_|.
  Lock lock_;
  BrowserImpl* browser_;  // Cleared on detach, before the browser can go.
  FrameImpl* parent_;     // Likewise.
  std::shared_ptr<PageDocument> document_;
  std::string loading_url_;  // Empty unless a navigation is under way.
  std::vector<std::string> commands_;
  bool selected_all_ = false;  // SelectAll; a new document clears it.

  // TID_UI only.
  std::vector<CefRefPtr<FrameImpl>> children_;

  // TID_RENDERER only.
  CefRefPtr<CefV8Context> context_;
  CefRefPtr<CefV8Context> releasing_context_;  // during OnContextReleased
  std::shared_ptr<PageDocument> script_document_;
  std::shared_ptr<DomTree> script_tree_;  // The tree of |script_document_|.
  WebOrigin script_origin_;  // Of |script_document_|, with document.domain.

  LiveObject live_;

  IMPLEMENT_REFCOUNTING(FrameImpl);
};

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_FRAME_IMPL_H_
