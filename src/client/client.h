// ZincCallBrowser: the one CEF client of the process. Every browser the
// library creates, every popup and every developer-tools window shares it.
// It is the client and each handler the client hands out at once; its
// handler methods turn CEF's events into calls of the host's callback table
// or answer CEF with fixed defaults. It also keeps the list of open browsers
// that the registry exports walk, and the list of response filters made for
// requests whose body the host wants captured.
#ifndef ZINC_SRC_CLIENT_CLIENT_H_
#define ZINC_SRC_CLIENT_CLIENT_H_

#include <stddef.h>

#include <mutex>
#include <vector>

#include "include/cef_client.h"
#include "src/net/response_filter.h"
#include "src/runtime/slim_lock.h"

class ZincCallBrowser : public CefClient,
                        public CefDialogHandler,
                        public CefDisplayHandler,
                        public CefDownloadHandler,
                        public CefDragHandler,
                        public CefFindHandler,
                        public CefFocusHandler,
                        public CefJSDialogHandler,
                        public CefKeyboardHandler,
                        public CefLifeSpanHandler,
                        public CefRequestHandler,
                        public CefLoadHandler,
                        public CefContextMenuHandler {
 public:
  // The constructor makes the new object the process-wide client, which
  // takes the first reference. Use CurrentOrCreate rather than new.
  ZincCallBrowser();
  ~ZincCallBrowser() OVERRIDE;

  // The process-wide client: a new reference, or null before the first
  // browser. Any thread.
  static CefRefPtr<ZincCallBrowser> Current();
  // The same, constructing the client when there is none yet. Any thread.
  static CefRefPtr<ZincCallBrowser> CurrentOrCreate();

  // A snapshot of the browser list, in creation order (registry walks).
  // Walk the copy: no lock is held once it is returned. Any thread.
  std::vector<CefRefPtr<CefBrowser>> Browsers();
  size_t BrowserCount();

  // Runs |visit| on each open browser in creation order, with the list's
  // lock held, until it returns false. For walks that only read CEF's
  // getters (a browser's host, its window handle), which then need no
  // snapshot; |visit| must not call anything that waits for another thread
  // or changes the list. Any thread.
  template <typename Visit>
  void VisitBrowsers(Visit visit) {
    std::lock_guard<zinc::SlimLock> guard(browsers_lock_);
    for (CefBrowser* browser : browsers_) {
      if (!visit(browser))
        return;
    }
  }

  // CefClient methods.
  CefRefPtr<CefContextMenuHandler> GetContextMenuHandler() OVERRIDE;
  CefRefPtr<CefDialogHandler> GetDialogHandler() OVERRIDE;
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() OVERRIDE;
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() OVERRIDE;
  CefRefPtr<CefDragHandler> GetDragHandler() OVERRIDE;
  CefRefPtr<CefFindHandler> GetFindHandler() OVERRIDE;
  CefRefPtr<CefFocusHandler> GetFocusHandler() OVERRIDE;
  CefRefPtr<CefGeolocationHandler> GetGeolocationHandler() OVERRIDE;
  CefRefPtr<CefJSDialogHandler> GetJSDialogHandler() OVERRIDE;
  CefRefPtr<CefKeyboardHandler> GetKeyboardHandler() OVERRIDE;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() OVERRIDE;
  CefRefPtr<CefLoadHandler> GetLoadHandler() OVERRIDE;
  CefRefPtr<CefRenderHandler> GetRenderHandler() OVERRIDE;
  CefRefPtr<CefRequestHandler> GetRequestHandler() OVERRIDE;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) OVERRIDE;

  // CefDialogHandler methods. UI thread.
  bool OnFileDialog(CefRefPtr<CefBrowser> browser, FileDialogMode mode,
                    const CefString& title,
                    const CefString& default_file_path,
                    const std::vector<CefString>& accept_filters,
                    int selected_accept_filter,
                    CefRefPtr<CefFileDialogCallback> callback) OVERRIDE;

  // CefDisplayHandler methods. UI thread.
  void OnAddressChange(CefRefPtr<CefBrowser> browser,
                       CefRefPtr<CefFrame> frame,
                       const CefString& url) OVERRIDE;
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) OVERRIDE;
  void OnFaviconURLChange(CefRefPtr<CefBrowser> browser,
                          const std::vector<CefString>& icon_urls) OVERRIDE;
  void OnFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                              bool fullscreen) OVERRIDE;
  bool OnTooltip(CefRefPtr<CefBrowser> browser, CefString& text) OVERRIDE;
  void OnStatusMessage(CefRefPtr<CefBrowser> browser,
                       const CefString& value) OVERRIDE;
  bool OnConsoleMessage(CefRefPtr<CefBrowser> browser,
                        const CefString& message, const CefString& source,
                        int line) OVERRIDE;

  // CefDownloadHandler methods. UI thread.
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefDownloadItem> download_item,
                        const CefString& suggested_name,
                        CefRefPtr<CefBeforeDownloadCallback> callback) OVERRIDE;
  void OnDownloadUpdated(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefDownloadItem> download_item,
                         CefRefPtr<CefDownloadItemCallback> callback) OVERRIDE;

  // CefDragHandler methods. UI thread.
  bool OnDragEnter(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefDragData> drag_data,
                   DragOperationsMask mask) OVERRIDE;
  void OnDraggableRegionsChanged(
      CefRefPtr<CefBrowser> browser,
      const std::vector<CefDraggableRegion>& regions) OVERRIDE;

  // CefFindHandler methods. UI thread.
  void OnFindResult(CefRefPtr<CefBrowser> browser, int identifier, int count,
                    const CefRect& selection_rect, int active_match_ordinal,
                    bool final_update) OVERRIDE;

  // CefFocusHandler methods. UI thread.
  void OnTakeFocus(CefRefPtr<CefBrowser> browser, bool next) OVERRIDE;
  bool OnSetFocus(CefRefPtr<CefBrowser> browser, FocusSource source) OVERRIDE;
  void OnGotFocus(CefRefPtr<CefBrowser> browser) OVERRIDE;

  // CefJSDialogHandler methods. UI thread.
  bool OnJSDialog(CefRefPtr<CefBrowser> browser, const CefString& origin_url,
                  const CefString& accept_lang, JSDialogType dialog_type,
                  const CefString& message_text,
                  const CefString& default_prompt_text,
                  CefRefPtr<CefJSDialogCallback> callback,
                  bool& suppress_message) OVERRIDE;
  bool OnBeforeUnloadDialog(CefRefPtr<CefBrowser> browser,
                            const CefString& message_text, bool is_reload,
                            CefRefPtr<CefJSDialogCallback> callback) OVERRIDE;
  void OnResetDialogState(CefRefPtr<CefBrowser> browser) OVERRIDE;
  void OnDialogClosed(CefRefPtr<CefBrowser> browser) OVERRIDE;

  // CefKeyboardHandler methods. UI thread.
  bool OnPreKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event,
                     CefEventHandle os_event,
                     bool* is_keyboard_shortcut) OVERRIDE;
  bool OnKeyEvent(CefRefPtr<CefBrowser> browser, const CefKeyEvent& event,
                  CefEventHandle os_event) OVERRIDE;

  // CefLifeSpanHandler methods. UI thread, except OnBeforePopup (IO thread).
  bool OnBeforePopup(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      const CefString& target_url, const CefString& target_frame_name,
      CefLifeSpanHandler::WindowOpenDisposition target_disposition,
      bool user_gesture, const CefPopupFeatures& popupFeatures,
      CefWindowInfo& windowInfo, CefRefPtr<CefClient>& client,
      CefBrowserSettings& settings, bool* no_javascript_access) OVERRIDE;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) OVERRIDE;
  bool RunModal(CefRefPtr<CefBrowser> browser) OVERRIDE;
  bool DoClose(CefRefPtr<CefBrowser> browser) OVERRIDE;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) OVERRIDE;

  // CefRequestHandler methods. IO thread for OnBeforeResourceLoad,
  // GetResourceHandler, OnResourceRedirect, OnResourceResponse,
  // GetResourceResponseFilter, OnResourceLoadComplete, GetAuthCredentials
  // and OnQuotaRequest; UI thread for the others.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request,
                      bool is_redirect) OVERRIDE;
  bool OnOpenURLFromTab(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame,
                        const CefString& target_url,
                        CefRequestHandler::WindowOpenDisposition
                            target_disposition,
                        bool user_gesture) OVERRIDE;
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser,
                                   CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback> callback)
      OVERRIDE;
  CefRefPtr<CefResourceHandler> GetResourceHandler(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request) OVERRIDE;
  void OnResourceRedirect(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          CefString& new_url) OVERRIDE;
  bool OnResourceResponse(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          CefRefPtr<CefResponse> response) OVERRIDE;
  CefRefPtr<CefResponseFilter> GetResourceResponseFilter(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request,
      CefRefPtr<CefResponse> response) OVERRIDE;
  void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request,
                              CefRefPtr<CefResponse> response,
                              URLRequestStatus status,
                              int64 received_content_length) OVERRIDE;
  bool GetAuthCredentials(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame, bool isProxy,
                          const CefString& host, int port,
                          const CefString& realm, const CefString& scheme,
                          CefRefPtr<CefAuthCallback> callback) OVERRIDE;
  bool OnQuotaRequest(CefRefPtr<CefBrowser> browser,
                      const CefString& origin_url, int64 new_size,
                      CefRefPtr<CefRequestCallback> callback) OVERRIDE;
  void OnProtocolExecution(CefRefPtr<CefBrowser> browser,
                           const CefString& url,
                           bool& allow_os_execution) OVERRIDE;
  bool OnCertificateError(CefRefPtr<CefBrowser> browser,
                          cef_errorcode_t cert_error,
                          const CefString& request_url,
                          CefRefPtr<CefSSLInfo> ssl_info,
                          CefRefPtr<CefRequestCallback> callback) OVERRIDE;
  void OnPluginCrashed(CefRefPtr<CefBrowser> browser,
                       const CefString& plugin_path) OVERRIDE;
  void OnRenderViewReady(CefRefPtr<CefBrowser> browser) OVERRIDE;
  void OnRenderProcessTerminated(CefRefPtr<CefBrowser> browser,
                                 TerminationStatus status) OVERRIDE;

  // CefLoadHandler methods. UI thread.
  void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading,
                            bool canGoBack, bool canGoForward) OVERRIDE;
  void OnLoadStart(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame) OVERRIDE;
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) OVERRIDE;
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   ErrorCode errorCode, const CefString& errorText,
                   const CefString& failedUrl) OVERRIDE;

  // CefContextMenuHandler methods. UI thread.
  void OnBeforeContextMenu(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefContextMenuParams> params,
                           CefRefPtr<CefMenuModel> model) OVERRIDE;
  bool RunContextMenu(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefContextMenuParams> params,
                      CefRefPtr<CefMenuModel> model,
                      CefRefPtr<CefRunContextMenuCallback> callback) OVERRIDE;
  bool OnContextMenuCommand(CefRefPtr<CefBrowser> browser,
                            CefRefPtr<CefFrame> frame,
                            CefRefPtr<CefContextMenuParams> params,
                            int command_id, EventFlags event_flags) OVERRIDE;
  void OnContextMenuDismissed(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame) OVERRIDE;

 private:
  // Open browsers in creation order, each entry holding one reference:
  // added in OnAfterCreated, removed in OnBeforeClose (UI thread), read by
  // the registry exports on host threads. Guarded by browsers_lock_.
  zinc::SlimLock browsers_lock_;
  std::vector<CefBrowser*> browsers_;

  // Response filters made for requests whose body the host captures, in
  // creation order. Made, looked up and dropped on the IO thread only.
  std::vector<CefRefPtr<ZincCallResponseFilter>> filters_;

  IMPLEMENT_REFCOUNTING(ZincCallBrowser);
};

#endif  // ZINC_SRC_CLIENT_CLIENT_H_
