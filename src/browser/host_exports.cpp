// The ZincBrowserHost exports of a browser's window and embedding: closing,
// focus, zoom, printing, developer tools and the cursor. Each
// calls one CefBrowserHost method with a reference held on the host for the
// call; CEF's host methods may be called from any thread and post their
// work to the UI thread.
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/zincaro.h"
#include "src/browser/host_calls.h"
#include "src/browser/records.h"
#include "src/client/client.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/handles.h"

extern "C" {

ZincBrowser* ZINC_API ZincBrowserHostGetBrowser(ZincBrowserHost* host) {
  return zinc::WithHandle(
      host, static_cast<ZincBrowser*>(nullptr), [](CefBrowserHost& h) {
        return zinc::ReturnNewReference<ZincBrowser>(h.GetBrowser());
      });
}

void ZINC_API ZincBrowserHostCloseBrowser(ZincBrowserHost* host,
                                          int force_close) {
  zinc::WithHandle(
      host, [&](CefBrowserHost& h) { h.CloseBrowser(force_close != 0); });
}

void ZINC_API ZincBrowserHostSetFocus(ZincBrowserHost* host, int focus) {
  zinc::WithHandle(host, [&](CefBrowserHost& h) { h.SetFocus(focus != 0); });
}

void* ZINC_API ZincBrowserHostGetWindowHandle(ZincBrowserHost* host) {
  return zinc::WithHandle(host, static_cast<void*>(nullptr),
                          [](CefBrowserHost& h) {
                            return static_cast<void*>(h.GetWindowHandle());
                          });
}

// CEF answers the zoom level on its UI thread only (0 elsewhere), and host
// calls come from the host's threads: the UI thread is asked.
double ZINC_API ZincBrowserHostGetZoomLevel(ZincBrowserHost* host) {
  return zinc::WithHandle(host, 0.0, [](CefBrowserHost& h) {
    return zinc::ReadOnUiThread<double>(
        h, [](CefBrowserHost& ui) { return ui.GetZoomLevel(); });
  });
}

void ZINC_API ZincBrowserHostSetZoomLevel(ZincBrowserHost* host, double level) {
  zinc::WithHandle(host, [&](CefBrowserHost& h) { h.SetZoomLevel(level); });
}

void ZINC_API ZincBrowserHostPrint(ZincBrowserHost* host) {
  zinc::WithHandle(host, [](CefBrowserHost& h) { h.Print(); });
}

// The tools browser is served by the one client, like every other browser;
// before the first browser there is none and CEF gets a null client.
void ZINC_API ZincBrowserHostShowDevTools(ZincBrowserHost* host,
                                          ZincWindow* window,
                                          ZincTypeBs* settings,
                                          int x,
                                          int y) {
  if (!window || !settings)
    return;
  zinc::WithHandle(host, [&](CefBrowserHost& h) {
    const CefPoint inspect_at(x, y);
    CefRefPtr<ZincCallBrowser> client = ZincCallBrowser::Current();
    h.ShowDevTools(*zinc::ObjectOf(window), client.get(),
                   *zinc::ObjectOf(settings), inspect_at);
  });
}

void ZINC_API ZincBrowserHostCloseDevTools(ZincBrowserHost* host) {
  zinc::WithHandle(host, [](CefBrowserHost& h) { h.CloseDevTools(); });
}

void ZINC_API ZincBrowserHostSetMouseCursorChangeDisabled(ZincBrowserHost* host,
                                                          ZincBool disabled) {
  zinc::WithHandle(host, [&](CefBrowserHost& h) {
    h.SetMouseCursorChangeDisabled(zinc::HostBool(disabled));
  });
}

ZincBool ZINC_API
ZincBrowserHostIsMouseCursorChangeDisabled(ZincBrowserHost* host) {
  return zinc::WithHandle(host, 0, [](CefBrowserHost& h) {
    return h.IsMouseCursorChangeDisabled() ? 1 : 0;
  });
}

ZincBool ZINC_API
ZincBrowserHostIsWindowRenderingDisabled(ZincBrowserHost* host) {
  return zinc::WithHandle(host, 0, [](CefBrowserHost& h) {
    return h.IsWindowRenderingDisabled() ? 1 : 0;
  });
}

}  // extern "C"
