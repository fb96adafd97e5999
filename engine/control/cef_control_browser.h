// The control API for browsers, for tests only: it raises the display and
// load events an engine without layout has no natural trigger for, opens
// popups as window.open would, holds loads, and reads back what browsers,
// frames and painting recorded. The library never calls it.
//
// Each Raise function runs the client's handler on the thread CEF uses for
// it (TID_UI) and returns after it ran, serving messages sent to the
// caller's windows while it waits. A browser the engine does not know (or
// one already closed) makes them do nothing and return the empty result.
#ifndef ENGINE_CONTROL_CEF_CONTROL_BROWSER_H_
#define ENGINE_CONTROL_CEF_CONTROL_BROWSER_H_

#include <windows.h>

#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_frame.h"

namespace cef_control {

// CefDisplayHandler::OnTooltip. Returns the text as the handler left it;
// |*handled| (optional) receives the handler's result.
CefString RaiseTooltip(CefRefPtr<CefBrowser> browser, const CefString& text,
                       bool* handled = nullptr);

// CefDisplayHandler::OnStatusMessage.
void RaiseStatusMessage(CefRefPtr<CefBrowser> browser, const CefString& text);

// CefDisplayHandler::OnFullscreenModeChange.
void RaiseFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                               bool fullscreen);

// CefDisplayHandler::OnConsoleMessage. Returns the handler's result; when
// it is false the engine writes the message to its console output
// (DefaultConsoleOutput).
bool RaiseConsoleMessage(CefRefPtr<CefBrowser> browser,
                         const CefString& message, const CefString& source,
                         int line);

// CefDisplayHandler::OnAddressChange, OnTitleChange, OnFaviconURLChange.
void RaiseAddressChange(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame, const CefString& url);
void RaiseTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title);
void RaiseFaviconURLChange(CefRefPtr<CefBrowser> browser,
                           const std::vector<CefString>& icon_urls);

// CefLoadHandler::OnLoadError.
void RaiseLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                    cef_errorcode_t error_code, const CefString& error_text,
                    const CefString& failed_url);

// What the engine wrote to its console for messages no handler took, oldest
// first, one line each: "\"message\", source: source (line)" in UTF-8.
std::vector<std::string> DefaultConsoleOutput();

// The JavaScript dialogs of page script that no handler took and the
// engine dismissed itself (an alert as seen, a confirm or prompt as
// cancelled, a before-unload question as leaving the page), oldest first:
// "alert: message", "confirm: ...", "prompt: ...", "beforeunload: ...".
std::vector<std::string> DefaultJSDialogs();

// window.open(url, target, features) in |frame|: |url| is resolved against
// the frame's page. Returns once OnBeforePopup has run on TID_IO: true when
// the popup is being made (the browser arrives through OnAfterCreated),
// false when the handler cancelled it, the target named an existing frame
// (which then navigates) or the browser may not open windows.
bool OpenPopup(CefRefPtr<CefFrame> frame, const CefString& url,
               const CefString& target, const CefString& features);

// While held, loads that start go as far as OnLoadStart (after
// OnLoadingStateChange(true) and OnAddressChange) and then wait; a new
// navigation meanwhile aborts them with ERR_ABORTED. SetLoadsHeld(false)
// releases the waiting loads too.
void SetLoadsHeld(bool held);
void ReleaseHeldLoads();

// The CefBrowserHost methods called on |browser| so far, by name
// ("NotifyMoveOrResizeStarted", "SetFocus", ...), oldest first. Getters are
// not recorded.
std::vector<std::string> HostCallLog(CefRefPtr<CefBrowser> browser);

// The editing commands called on |frame| so far ("Undo", "Copy", ...).
std::vector<std::string> FrameCommandLog(CefRefPtr<CefFrame> frame);

// Browsers created and not yet closed (OnBeforeClose not yet run).
int LiveBrowserCount();

// What the browser window's WM_PAINT last drew: the page's title, a
// newline, its text. Empty before the first paint of a page.
CefString PaintedText(CefRefPtr<CefBrowser> browser);

// The developer-tools browser ShowDevTools opened for |browser|, or null.
CefRefPtr<CefBrowser> DevToolsBrowser(CefRefPtr<CefBrowser> browser);

// Collects the script heap's garbage now, as an idle renderer would. On the
// render thread only (elsewhere it does nothing); while script runs, it
// waits until the script returns.
void CollectScriptGarbage();

// What the engine did where a handler left the work to it, oldest first.
// The context menus it would have shown, then dismissed: "x,y: Back,
// Forward, -, Print..., View source" (disabled items in brackets). The file
// dialogs it cancelled: "open: title", "open multiple: title", ... The
// pages printed (the engine has no printer), by URL.
std::vector<std::string> DefaultContextMenus();
std::vector<std::string> DefaultFileDialogs();
std::vector<std::string> PrintedPages();

// The font height, in pixels, of the browser window's last WM_PAINT; it
// scales with the zoom level. 0 before the first paint.
int PaintedFontHeight(CefRefPtr<CefBrowser> browser);

// The window that has the Win32 keyboard focus as the UI thread sees it.
HWND UiFocusWindow();

}  // namespace cef_control

#endif  // ENGINE_CONTROL_CEF_CONTROL_BROWSER_H_
