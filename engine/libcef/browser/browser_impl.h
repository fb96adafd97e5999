// A browser of the runtime. One object is both the CefBrowser and its
// CefBrowserHost, so that each face can hand out the other without a cycle.
// The UI thread owns the browser's window, its navigation and its frame
// tree; the render thread owns the script contexts of its documents; the
// getters that hosts call from any thread read state under |lock_|.
#ifndef CEF_LIBCEF_BROWSER_BROWSER_IMPL_H_
#define CEF_LIBCEF_BROWSER_BROWSER_IMPL_H_

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_context_menu_handler.h"
#include "include/cef_dialog_handler.h"
#include "include/cef_jsdialog_handler.h"
#include "include/cef_request_context.h"
#include "include/cef_render_process_handler.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/browser/navigation_entry.h"
#include "libcef/page/page_fetch.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {

class JSDialogCallbackImpl;
struct DialogAnswer;
class PageDocument;
struct PageEvent;
struct PageEventResult;

// How a file dialog ended: the filter chosen and the paths, none when it was
// cancelled. Runs on TID_UI.
typedef std::function<void(int selected_filter,
                           const std::vector<CefString>& paths)>
    FileDialogDone;

// Everything a new browser is made from, copied from the caller.
struct BrowserCreateParams {
  CefWindowInfo window_info;
  CefRefPtr<CefClient> client;
  CefString url;
  CefBrowserSettings settings;
  CefRefPtr<CefRequestContext> request_context;
  bool is_popup = false;
  HWND opener_window = NULL;
  // How the first navigation came about: a popup's page was opened by a
  // link or script.
  cef_transition_type_t transition_type = TT_EXPLICIT;
};

class BrowserImpl : public CefBrowser, public CefBrowserHost {
 public:
  // TID_UI. Makes the browser and its window, tells the client and the
  // render side, and starts the first navigation. Null when the window
  // cannot be made; the browser then never existed for anyone.
  static CefRefPtr<BrowserImpl> Create(const BrowserCreateParams& params);

  // The engine's own browser behind |browser|, or null when it is none of
  // the browsers still open.
  static CefRefPtr<BrowserImpl> FromBrowser(CefRefPtr<CefBrowser> browser);

  // Browsers created and not yet closed.
  static int LiveCount();

  // Posts the render side's start (OnBrowserCreated) once. Any thread.
  void StartRenderSide();

  // CefBrowser methods.
  CefRefPtr<CefBrowserHost> GetHost() OVERRIDE;
  bool CanGoBack() OVERRIDE;
  void GoBack() OVERRIDE;
  bool CanGoForward() OVERRIDE;
  void GoForward() OVERRIDE;
  bool IsLoading() OVERRIDE;
  void Reload() OVERRIDE;
  void ReloadIgnoreCache() OVERRIDE;
  void StopLoad() OVERRIDE;
  int GetIdentifier() OVERRIDE;
  bool IsSame(CefRefPtr<CefBrowser> that) OVERRIDE;
  bool IsPopup() OVERRIDE;
  bool HasDocument() OVERRIDE;
  CefRefPtr<CefFrame> GetMainFrame() OVERRIDE;
  CefRefPtr<CefFrame> GetFocusedFrame() OVERRIDE;
  CefRefPtr<CefFrame> GetFrame(int64 identifier) OVERRIDE;
  CefRefPtr<CefFrame> GetFrame(const CefString& name) OVERRIDE;
  size_t GetFrameCount() OVERRIDE;
  void GetFrameIdentifiers(std::vector<int64>& identifiers) OVERRIDE;
  void GetFrameNames(std::vector<CefString>& names) OVERRIDE;
  bool SendProcessMessage(CefProcessId target_process,
                          CefRefPtr<CefProcessMessage> message) OVERRIDE;

  // CefBrowserHost methods.
  CefRefPtr<CefBrowser> GetBrowser() OVERRIDE;
  void CloseBrowser(bool force_close) OVERRIDE;
  void SetFocus(bool focus) OVERRIDE;
  void SetWindowVisibility(bool visible) OVERRIDE;
  CefWindowHandle GetWindowHandle() OVERRIDE;
  CefWindowHandle GetOpenerWindowHandle() OVERRIDE;
  CefRefPtr<CefClient> GetClient() OVERRIDE;
  CefRefPtr<CefRequestContext> GetRequestContext() OVERRIDE;
  double GetZoomLevel() OVERRIDE;
  void SetZoomLevel(double zoomLevel) OVERRIDE;
  void RunFileDialog(FileDialogMode mode, const CefString& title,
                     const CefString& default_file_path,
                     const std::vector<CefString>& accept_filters,
                     int selected_accept_filter,
                     CefRefPtr<CefRunFileDialogCallback> callback) OVERRIDE;
  void StartDownload(const CefString& url) OVERRIDE;
  void Print() OVERRIDE;
  void PrintToPDF(const CefString& path, const CefPdfPrintSettings& settings,
                  CefRefPtr<CefPdfPrintCallback> callback) OVERRIDE;
  void Find(int identifier, const CefString& searchText, bool forward,
            bool matchCase, bool findNext) OVERRIDE;
  void StopFinding(bool clearSelection) OVERRIDE;
  void ShowDevTools(const CefWindowInfo& windowInfo,
                    CefRefPtr<CefClient> client,
                    const CefBrowserSettings& settings,
                    const CefPoint& inspect_element_at) OVERRIDE;
  void CloseDevTools() OVERRIDE;
  void GetNavigationEntries(CefRefPtr<CefNavigationEntryVisitor> visitor,
                            bool current_only) OVERRIDE;
  void SetMouseCursorChangeDisabled(bool disabled) OVERRIDE;
  bool IsMouseCursorChangeDisabled() OVERRIDE;
  void ReplaceMisspelling(const CefString& word) OVERRIDE;
  void AddWordToDictionary(const CefString& word) OVERRIDE;
  bool IsWindowRenderingDisabled() OVERRIDE;
  void WasResized() OVERRIDE;
  void WasHidden(bool hidden) OVERRIDE;
  void NotifyScreenInfoChanged() OVERRIDE;
  void Invalidate(PaintElementType type) OVERRIDE;
  void SendKeyEvent(const CefKeyEvent& event) OVERRIDE;
  void SendMouseClickEvent(const CefMouseEvent& event, MouseButtonType type,
                           bool mouseUp, int clickCount) OVERRIDE;
  void SendMouseMoveEvent(const CefMouseEvent& event,
                          bool mouseLeave) OVERRIDE;
  void SendMouseWheelEvent(const CefMouseEvent& event, int deltaX,
                           int deltaY) OVERRIDE;
  void SendFocusEvent(bool setFocus) OVERRIDE;
  void SendCaptureLostEvent() OVERRIDE;
  void NotifyMoveOrResizeStarted() OVERRIDE;
  int GetWindowlessFrameRate() OVERRIDE;
  void SetWindowlessFrameRate(int frame_rate) OVERRIDE;
  CefTextInputContext GetNSTextInputContext() OVERRIDE;
  void HandleKeyEventBeforeTextInputClient(CefEventHandle keyEvent) OVERRIDE;
  void HandleKeyEventAfterTextInputClient(CefEventHandle keyEvent) OVERRIDE;
  void DragTargetDragEnter(CefRefPtr<CefDragData> drag_data,
                           const CefMouseEvent& event,
                           DragOperationsMask allowed_ops) OVERRIDE;
  void DragTargetDragOver(const CefMouseEvent& event,
                          DragOperationsMask allowed_ops) OVERRIDE;
  void DragTargetDragLeave() OVERRIDE;
  void DragTargetDrop(const CefMouseEvent& event) OVERRIDE;
  void DragSourceEndedAt(int x, int y, DragOperationsMask op) OVERRIDE;
  void DragSourceSystemDragEnded() OVERRIDE;

  // --- Engine side ---

  // The client as the UI thread sees it (no lock: only TID_UI changes it).
  CefRefPtr<CefClient> client_on_ui() const { return client_; }
  const CefBrowserSettings& settings() const { return settings_; }
  bool windowless() const { return windowless_; }
  CefRefPtr<FrameImpl> main_frame() const { return main_frame_; }

  // The frame the browser side reports for |frame|: the placeholder main
  // frame until the first navigation commits, |frame| otherwise.
  CefRefPtr<FrameImpl> ReportedFrame(CefRefPtr<FrameImpl> frame);

  // Any thread: loads into |frame| (posted to TID_UI).
  // With |replace|, a main frame's new document takes the current history
  // entry's place (the entries after it stay).
  void LoadInFrame(CefRefPtr<FrameImpl> frame, const PageRequest& request,
                   bool replace = false);

  // TID_UI: a document's script changed its title.
  void DocumentTitleChanged(std::shared_ptr<PageDocument> document);

  // TID_UI: a console message from page script or the control API. Returns
  // the handler's result; when false the engine writes the message to its
  // own console output.
  bool ConsoleMessage(const CefString& message, const CefString& source,
                      int line);

  // TID_RENDERER: alert (type 0), confirm (1) or prompt (2) of page script
  // in |frame|. Blocks until the dialog is answered; returns its success
  // flag and, for prompt, the text entered.
  bool RunJSDialog(CefRefPtr<FrameImpl> frame, int type,
                   const CefString& message, const CefString& default_prompt,
                   CefString* user_input);

  // TID_UI: a dialog the handler took was answered.
  void DialogClosed(std::shared_ptr<DialogAnswer> answer);

  // TID_UI: the browser window's messages.
  bool OnWindowCloseRequest();  // WM_CLOSE: true lets the window go.
  void OnWindowDestroyed();     // WM_DESTROY.
  void PaintWindow(HWND hwnd);  // WM_PAINT.
  // Keys, the mouse, focus and size. True when the message is done with;
  // false sends it on to DefWindowProc.
  bool OnWindowInput(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  // TID_UI: a key for the browser, from its window or SendKeyEvent:
  // OnPreKeyEvent, then the page's listeners, then OnKeyEvent when the page
  // did not take it.
  void HandleKeyEvent(const CefKeyEvent& event, const MSG* os_event);

  // TID_UI: the context menu of a right click at (x, y) in view
  // coordinates, and its end (command -1 when nothing was chosen).
  void ShowContextMenu(CefRefPtr<FrameImpl> frame, int x, int y);
  void ContextMenuClosed(CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefContextMenuParams> params,
                         int command_id, cef_event_flags_t event_flags);

  // TID_UI: asks the dialog handler for files; |done| hears the answer.
  void OpenFileDialog(FileDialogMode mode, const CefString& title,
                      const CefString& default_file_path,
                      const std::vector<CefString>& accept_filters,
                      int selected_accept_filter, FileDialogDone done);

  // TID_RENDERER: a file input of |frame| asks for files.
  void ChooseFiles(CefRefPtr<FrameImpl> frame, int chooser_id, bool multiple,
                   const CefString& accept);

  // Any thread: the view as page script sees it (FramePage::ViewState).
  double ViewState(int which);

  // The font height, in pixels, that the last WM_PAINT drew the page with.
  int PaintedFontHeight();

  // The session history and same-document navigations
  // (browser_same_document.cc). TID_RENDERER: the main frame's |document|
  // moved to |url| with |state|, a new entry or (|replace|) the current
  // one changed; the browser side takes it in a posted task. Any thread:
  // the history's length and the current entry's state as page script
  // sees them (its own same-document navigations counted at once), and a
  // move by |offset| entries.
  void CommitSameDocument(std::shared_ptr<PageDocument> document,
                          const std::string& url, const std::string& state,
                          bool replace);
  int HistoryLengthForScript();
  std::string HistoryStateForScript();
  void GoToOffset(int offset);

  // TID_RENDERER: whether the render side knows the browser (between
  // OnBrowserCreated and OnBrowserDestroyed).
  bool render_side_alive() const { return render_alive_; }

  // Control API records.
  std::vector<std::string> HostCallLog();
  CefString PaintedText();
  CefRefPtr<BrowserImpl> devtools_browser();

  // Load holding, for tests: held loads stop after OnLoadStart until
  // released.
  static void SetLoadsHeld(bool held);
  static void ReleaseHeldLoads();

 private:
  enum DestructionState { kNone, kPending, kAccepted, kCompleted };
  enum class HistoryMove { kNew, kReplace, kReload, kToIndex };
  // The most entries a browser's history holds.
  static const size_t kMaxHistoryEntries = 50;

  // One frame's load in progress (TID_UI only).
  struct LoadJob {
    CefRefPtr<FrameImpl> frame;
    PageRequest request;
    HistoryMove move = HistoryMove::kNew;
    int target_index = -1;
    bool top_level = true;  // Started by a navigation, not by a parent page.
    std::atomic<bool> cancelled{false};  // Set on TID_UI, read anywhere.
    std::function<void()> on_done;  // The parent page's next step.
    std::shared_ptr<FetchLoads> fetch;  // What the fetch is loading.
    // The load failed and commits the error page instead: no OnLoadStart,
    // title or OnLoadEnd of its own (OnLoadError told of it).
    bool error_page = false;
    // The commit moves the browser to a render process of its own.
    bool new_render_process = false;
  };
  typedef std::shared_ptr<LoadJob> LoadJobPtr;

  BrowserImpl(const BrowserCreateParams& params, int id);
  ~BrowserImpl();

  void LogHostCall(const char* name);
  bool CreateNativeWindow();

  // Closing (TID_UI).
  void CloseOnUi(bool force_close);
  void CloseContents();
  void DestroyBrowser();
  void FinishDestroy();

  // Navigation (TID_UI).
  void Navigate(CefRefPtr<FrameImpl> frame, const PageRequest& request,
                HistoryMove move, int target_index);
  void NavigateHistory(int offset);
  // A move through the history to |target| of the document shown: its
  // events and no load. False when |target| is of another document.
  bool TraverseWithinDocument(int target);
  void CommitSameDocumentOnUi(std::shared_ptr<PageDocument> document,
                              const std::string& url,
                              const std::string& state, bool replace);
  // OnAddressChange for the main frame's same-document navigation.
  void ReportSameDocumentUrl(const std::string& url);
  // TID_UI: for a same-document navigation, the start of loading it is
  // told as, when the browser is not loading already; true when it was
  // told (then SetLoading(false) ends it).
  bool BeginSameDocumentLoading();
  // A new navigation of |frame| to a fragment of the document it shows
  // stays in that document; false for any other.
  bool NavigateWithinDocument(CefRefPtr<FrameImpl> frame,
                              const PageRequest& request);
  // Under |lock_|: |entry| after the current one, in place of those after
  // it; the oldest go beyond kMaxHistoryEntries.
  void AddHistoryEntryLocked(const HistoryEntry& entry);
  static int64 NextDocumentSequence();
  void ReloadOnUi();
  void StopOnUi();
  void RunJavaScriptUrl(CefRefPtr<FrameImpl> frame, const std::string& url);
  bool BrowseAllowed(LoadJobPtr job);
  void StartJob(LoadJobPtr job);
  void StartJobIfLeft(LoadJobPtr job);
  void OnFetched(LoadJobPtr job, std::shared_ptr<FetchedPage> page);
  // The commit of a fetched page: the render side releases the old
  // document's contexts (Commit), then the frame takes the new document
  // (CommitDocument; |asked_for| is the URL before any redirect).
  void Commit(LoadJobPtr job, std::shared_ptr<FetchedPage> page);
  void CommitDocument(LoadJobPtr job, std::shared_ptr<FetchedPage> page,
                      const std::string& asked_for);
  // Whether committing |job| (where it ended up) moves the browser to a new
  // render process (TID_UI), and the move (TID_RENDERER).
  bool SwapsRenderProcess(const LoadJobPtr& job);
  void MoveToNewRenderProcess();
  void AfterDocumentStarted(LoadJobPtr job, int http_status);
  void LoadChildren(LoadJobPtr job, int http_status);
  void FinishJob(LoadJobPtr job, int http_status);
  void RemoveJob(const LoadJobPtr& job);
  void StopJob(const LoadJobPtr& job);
  void AbortLoads(bool report);
  void CancelJobsOf(const std::vector<CefRefPtr<FrameImpl>>& frames,
                    bool report, std::function<void()>* inherited_on_done);
  void EndLoadingIfIdle();
  void SetLoading(bool loading);
  // OnLoadError for |frame|'s load of |url|, on both sides.
  void ReportLoadError(CefRefPtr<FrameImpl> frame, int error,
                       const std::string& url);
  // The render side's load handler (TID_RENDERER), and an event for it
  // posted there from TID_UI.
  CefRefPtr<CefLoadHandler> RenderLoadHandler();
  void RenderLoadEvent(
      std::function<void(CefRefPtr<CefBrowser>, CefRefPtr<CefLoadHandler>)>
          event);
  void RebuildFrameList();
  std::string UniqueChildName(FrameImpl* parent, const std::string& name,
                              size_t index);
  void InvalidateWindow();

  // Input and page events (TID_UI).
  void DispatchToPage(CefRefPtr<FrameImpl> frame, const PageEvent& event,
                      std::function<void(const PageEventResult&)> then);
  CefRefPtr<FrameImpl> FocusedFrameImpl();
  void MouseButton(const CefMouseEvent& event, MouseButtonType type,
                   bool mouse_up, int click_count);
  void MouseMove(const CefMouseEvent& event, bool mouse_leave);
  void MouseWheel(const CefMouseEvent& event, int delta_x, int delta_y);
  void FocusBrowser(bool focus);
  void GotFocus();
  void LostFocus();
  void ViewChanged();
  void RunOnUi(std::function<void()> task);
  void CloseOpenMove();

  // A mouse move on its way to TID_UI; later moves update it until it runs.
  struct PendingMove {
    CefMouseEvent event;
    bool leave = false;
  };

  // Before-unload (TID_UI): asks |frame|'s document whether it may go (for
  // a reload when |is_reload|), then |done| hears true (go) or false (stay).
  void AskBeforeUnload(CefRefPtr<FrameImpl> frame, bool is_reload,
                       std::function<void(bool)> done);
  // TID_UI: the frames at or below |frame| whose window listens for
  // beforeunload or unload, in document order, and whether there are any:
  // leaving a document runs page script first only there. Without, CEF
  // closes and navigates without asking the page.
  void CollectUnloadListeners(FrameImpl* frame,
                              std::vector<CefRefPtr<FrameImpl>>* listening);
  bool ListensForUnload(FrameImpl* frame);
  // TID_UI: |event| goes to the listening documents at or below |frame| on
  // the render side; |done| then hears, on TID_UI and after whatever their
  // listeners sent the browser side, the first question a beforeunload
  // listener asked (empty when none did).
  void DispatchLeaving(CefRefPtr<FrameImpl> frame, const PageEvent& event,
                       std::function<void(const std::string&)> done);
  // TID_UI: the listening documents of the browser hear unload, the main
  // frame's first, each once; then |done| runs as above.
  void UnloadDocuments(std::function<void()> done);
  void ShowJSDialog(CefRefPtr<JSDialogCallbackImpl> callback,
                    std::shared_ptr<DialogAnswer> answer,
                    const CefString& origin_url, int type,
                    const CefString& message, const CefString& default_prompt);
  // Answers the page's unanswered dialogs as cancelled, so that its script
  // goes on; DismissDialogs then tells the handler its state is reset.
  void CancelPendingDialogs();
  void DismissDialogs();

  // Handlers of the client (TID_UI).
  CefRefPtr<CefLoadHandler> load_handler();
  CefRefPtr<CefDisplayHandler> display_handler();
  CefRefPtr<CefLifeSpanHandler> life_span_handler();
  CefRefPtr<CefRequestHandler> request_handler();

  // Whether the browser side sees the placeholder main frame (any thread).
  bool ReportsPlaceholder();

  const int id_;
  const bool is_popup_;
  const bool windowless_;
  const HWND opener_window_;
  const CefWindowInfo window_info_;
  const CefBrowserSettings settings_;
  const CefRefPtr<CefRequestContext> request_context_;
  const CefRefPtr<FrameImpl> main_frame_;
  const CefRefPtr<FrameImpl> placeholder_frame_;
  std::atomic<HWND> hwnd_{NULL};  // Set once on TID_UI; read anywhere.

  // Written on TID_UI under |client_lock_|; TID_UI reads it without.
  CefRefPtr<CefClient> client_;
  Lock client_lock_;

  // Any thread, under |lock_|.
  Lock lock_;
  std::vector<CefRefPtr<FrameImpl>> frames_;  // Document order, main first.
  int64 focused_frame_id_;
  std::vector<HistoryEntry> history_;
  int history_index_ = -1;
  // Same-document navigations the render side made that TID_UI has not
  // taken yet, and the history as page script sees it meanwhile.
  int pending_same_document_ = 0;
  int script_history_index_ = 0;
  int script_history_length_ = 0;

  // TID_UI only: the find session (Find, StopFinding).
  std::wstring find_text_;  // Empty: none running.
  bool find_match_case_ = false;
  int find_ordinal_ = 0;  // The active match, 1-based; 0 for none.
  bool loading_ = false;
  bool has_document_ = false;
  bool closing_ = false;  // Set when the browser starts to go away.
  double zoom_level_ = 0;
  bool cursor_change_disabled_ = false;
  int windowless_frame_rate_;
  std::vector<std::string> host_calls_;
  CefString painted_text_;
  int painted_font_height_ = 0;

  // Any thread, under |input_lock_|: the move that later moves update.
  Lock input_lock_;
  std::shared_ptr<PendingMove> open_move_;

  bool hidden_ = false;
  bool focused_ = false;
  int view_width_ = 0;   // A windowless view's size, from GetViewRect.
  int view_height_ = 0;

  // TID_UI only.
  DestructionState destruction_state_ = kNone;
  bool window_destroyed_ = false;
  std::vector<LoadJobPtr> jobs_;  // Loads in progress, in start order.
  CefRefPtr<BrowserImpl> devtools_;         // The tools this browser opened.
  CefRefPtr<BrowserImpl> devtools_owner_;   // The browser these tools inspect.
  std::vector<std::shared_ptr<DialogAnswer>> pending_dialogs_;  // Unanswered.
  int mouse_buttons_down_ = 0;  // Bit per button type held in the view.
  int unload_asks_ = 0;         // Before-unload questions asked so far.
  bool asking_unload_ = false;  // The newest one is not answered yet.

  // TID_RENDERER only.
  bool render_alive_ = false;
  // The render side's start has been posted (once: after OnAfterCreated, or
  // by the first message sent to it). Any thread.
  std::atomic<bool> render_start_posted_{false};

  LiveObject live_browser_;
  LiveObject live_host_;

  IMPLEMENT_REFCOUNTING(BrowserImpl);
};

// Any thread: starts the render side once, with the first browser, as CEF
// starts a render process (OnRenderProcessThreadCreated,
// OnRenderThreadCreated, OnWebKitInitialized). Posted to TID_RENDERER ahead
// of what the caller posts there next.
void StartRenderThreadOnce();

// TID_RENDERER: a render process with |render_side| as its handler starts
// (OnRenderProcessThreadCreated on TID_IO, then OnRenderThreadCreated and
// OnWebKitInitialized).
void StartRenderProcess(CefRefPtr<CefRenderProcessHandler> render_side);

// The lines the engine wrote to its console for messages no handler took:
// "\"message\", source: source (line)", UTF-8, oldest first.
std::vector<std::string> DefaultConsoleOutput();

// The JavaScript dialogs no handler took, which the engine dismissed:
// "alert: message", "confirm: ...", "prompt: ...", "beforeunload: ...",
// UTF-8, oldest first.
std::vector<std::string> DefaultDialogLog();

// The context menus no handler showed, which the engine dismissed:
// "x,y: Back, Forward, -, Print..., View source", oldest first.
std::vector<std::string> DefaultContextMenus();

// The file dialogs no handler took, which the engine cancelled:
// "open: title", "open multiple: ...", "open folder: ...", "save: ...".
std::vector<std::string> DefaultFileDialogs();

// Every page printed so far, by URL, oldest first.
std::vector<std::string> PrintedPages();

}  // namespace engine

#endif  // CEF_LIBCEF_BROWSER_BROWSER_IMPL_H_
