/*
 * Drives browsers from a test in two ways: raising events on the client's handlers and reading
 * back what the engine recorded. Except for the console message, which goes to the browser object
 * itself, an event passes from its Raise function through WithClientHandler, which looks the
 * browser up, moves to TID_UI, finds the handler and runs the function's lambda there. The move
 * blocks the caller, so the lambdas can write results into its locals. The log and paint readers
 * call the browser or frame directly and turn null into an empty value.
 */
#include "control/cef_control_browser.h"

#include "include/cef_client.h"
#include "libcef/api/required_args.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/browser/browser_popup.h"
#include "libcef/browser/frame_impl.h"
#include "libcef/threads/closure_task.h"
#include "libcef/util/url.h"
#include "libcef/v8/v8_heap.h"

namespace cef_control {

namespace {

// Runs |raise| on TID_UI with the handler |get| finds on the browser's
// client, when there is one, and waits. An event raised without one of its
// required arguments reaches no handler: CEF's translation would not
// deliver it, and the engine never raises one.
template <typename Handler, typename Function>
void WithClientHandler(CefRefPtr<CefBrowser> browser,
                       CefRefPtr<Handler> (CefClient::*get)(),
                       Function raise) {
  CefRefPtr<engine::BrowserImpl> impl = engine::BrowserImpl::FromBrowser(browser);
  if (!impl.get())
    return;
  // Capturing by reference is sound only because this call waits: |impl|, |get| and |raise| live
  // on the caller's stack, and a posted task that outlived the call would read dead locals.
  engine::RunOnThreadAndWait(TID_UI, [&] {
    CefRefPtr<CefClient> client = impl->client_on_ui();
    if (!client.get())
      return;
    // |get| is a pointer to a CefClient getter, so one template serves handlers of different
    // types. A client that returns null for this one skips |raise|, and the caller's result
    // variables keep their initial values.
    if (CefRefPtr<Handler> handler = (client.get()->*get)())
      raise(handler);
  });
}

template <typename Function>
void WithDisplayHandler(CefRefPtr<CefBrowser> browser, Function raise) {
  WithClientHandler(browser, &CefClient::GetDisplayHandler, raise);
}

}  // namespace

CefString RaiseTooltip(CefRefPtr<CefBrowser> browser, const CefString& text,
                       bool* handled) {
  // The handler edits this copy in place, since |text| is const. If no handler runs, the caller
  // gets its own text back, with false in |*handled|.
  CefString result(text);
  bool handler_result = false;
  WithDisplayHandler(browser, [&](CefRefPtr<CefDisplayHandler> handler) {
    handler_result = handler->OnTooltip(browser, result);
  });
  if (handled)
    *handled = handler_result;
  return result;
}

void RaiseStatusMessage(CefRefPtr<CefBrowser> browser, const CefString& text) {
  WithDisplayHandler(browser, [&](CefRefPtr<CefDisplayHandler> handler) {
    handler->OnStatusMessage(browser, text);
  });
}

void RaiseFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                               bool fullscreen) {
  WithDisplayHandler(browser, [&](CefRefPtr<CefDisplayHandler> handler) {
    handler->OnFullscreenModeChange(browser, fullscreen);
  });
}

bool RaiseConsoleMessage(CefRefPtr<CefBrowser> browser,
                         const CefString& message, const CefString& source,
                         int line) {
  // Goes through BrowserImpl::ConsoleMessage rather than WithDisplayHandler, so the engine's own
  // path decides the outcome, including the case where no handler takes the message.
  CefRefPtr<engine::BrowserImpl> impl = engine::BrowserImpl::FromBrowser(browser);
  if (!impl.get())
    return false;
  bool handled = false;
  engine::RunOnThreadAndWait(TID_UI, [&] {
    handled = impl->ConsoleMessage(message, source, line);
  });
  return handled;
}

void RaiseAddressChange(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame, const CefString& url) {
  WithDisplayHandler(browser, [&](CefRefPtr<CefDisplayHandler> handler) {
    if (!engine::AnyMissing(browser, frame, url))
      handler->OnAddressChange(browser, frame, url);
  });
}

void RaiseTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) {
  WithDisplayHandler(browser, [&](CefRefPtr<CefDisplayHandler> handler) {
    handler->OnTitleChange(browser, title);
  });
}

void RaiseFaviconURLChange(CefRefPtr<CefBrowser> browser,
                           const std::vector<CefString>& icon_urls) {
  WithDisplayHandler(browser, [&](CefRefPtr<CefDisplayHandler> handler) {
    handler->OnFaviconURLChange(browser, icon_urls);
  });
}

void RaiseLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                    cef_errorcode_t error_code, const CefString& error_text,
                    const CefString& failed_url) {
  WithClientHandler(browser, &CefClient::GetLoadHandler,
                    [&](CefRefPtr<CefLoadHandler> handler) {
                      // |error_text| is left out of the test on purpose of delivery: a load error
                      // without a text still reaches the handler, while a missing browser, frame
                      // or failed URL stops it.
                      if (!engine::AnyMissing(browser, frame, failed_url))
                        handler->OnLoadError(browser, frame, error_code,
                                             error_text, failed_url);
                    });
}

std::vector<std::string> DefaultConsoleOutput() {
  return engine::DefaultConsoleOutput();
}

std::vector<std::string> DefaultJSDialogs() {
  return engine::DefaultDialogLog();
}

bool OpenPopup(CefRefPtr<CefFrame> frame, const CefString& url,
               const CefString& target, const CefString& features) {
  // The cast is unchecked, so |frame| must be one of the engine's own frames. A null frame stays
  // null through the cast and is caught by the next test.
  engine::FrameImpl* impl = static_cast<engine::FrameImpl*>(frame.get());
  if (!impl || !impl->IsValid())
    return false;
  // Stays empty when |url| is empty, and the popup request then goes on without a URL. A non-empty
  // |url| that resolves to nothing ends in false instead, so the two cases must stay apart.
  std::string resolved;
  if (!url.empty()) {
    resolved = engine::ResolveUrl(impl->url(), url.ToString());
    if (resolved.empty())
      return false;
  }
  return engine::OpenWindowFromFrame(impl, resolved, target, features, true);
}

void SetLoadsHeld(bool held) { engine::BrowserImpl::SetLoadsHeld(held); }

void ReleaseHeldLoads() { engine::BrowserImpl::ReleaseHeldLoads(); }

std::vector<std::string> HostCallLog(CefRefPtr<CefBrowser> browser) {
  // Only null is turned away here: unlike the Raise functions, this does not ask FromBrowser
  // whether the engine still knows the browser, so the pointer must really be a BrowserImpl.
  engine::BrowserImpl* impl = static_cast<engine::BrowserImpl*>(browser.get());
  return impl ? impl->HostCallLog() : std::vector<std::string>();
}

std::vector<std::string> FrameCommandLog(CefRefPtr<CefFrame> frame) {
  engine::FrameImpl* impl = static_cast<engine::FrameImpl*>(frame.get());
  return impl ? impl->CommandLog() : std::vector<std::string>();
}

int LiveBrowserCount() { return engine::BrowserImpl::LiveCount(); }

CefString PaintedText(CefRefPtr<CefBrowser> browser) {
  engine::BrowserImpl* impl = static_cast<engine::BrowserImpl*>(browser.get());
  return impl ? impl->PaintedText() : CefString();
}

CefRefPtr<CefBrowser> DevToolsBrowser(CefRefPtr<CefBrowser> browser) {
  CefRefPtr<engine::BrowserImpl> impl = engine::BrowserImpl::FromBrowser(browser);
  if (!impl.get())
    return NULL;
  // The returned CefRefPtr takes its own reference from the raw pointer, so the caller shares
  // ownership of the developer-tools browser.
  return impl->devtools_browser().get();
}

void CollectScriptGarbage() {
  if (engine::OnScriptThread())
    engine::CollectGarbageNow();
}

std::vector<std::string> DefaultContextMenus() {
  return engine::DefaultContextMenus();
}

std::vector<std::string> DefaultFileDialogs() {
  return engine::DefaultFileDialogs();
}

std::vector<std::string> PrintedPages() { return engine::PrintedPages(); }

int PaintedFontHeight(CefRefPtr<CefBrowser> browser) {
  engine::BrowserImpl* impl = static_cast<engine::BrowserImpl*>(browser.get());
  return impl ? impl->PaintedFontHeight() : 0;
}

HWND UiFocusWindow() {
  HWND focus = NULL;
  // GetFocus reports the focus of the calling thread's own message queue, so it has to run on
  // TID_UI; asked from a test's thread it would normally give null even while a browser window has
  // the focus.
  engine::RunOnThreadAndWait(TID_UI, [&focus] { focus = GetFocus(); });
  return focus;
}

}  // namespace cef_control
