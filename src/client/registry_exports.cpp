// The ZincManager exports: the registry of open browsers. The walks that
// move, show or close browsers go over a snapshot of the client's browser
// list, so no lock is held while they call Win32 or CEF (moving or showing a
// window of another thread waits for that thread) and the list may change
// meanwhile without harm. A query only reads CEF's getters and walks the
// list itself under its lock.
#include <windows.h>

#include "include/zincaro.h"
#include "src/client/client.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"

namespace {

// Runs |visit| on every open browser, in creation order, with its host and
// window. Does nothing before the first browser exists.
template <typename Visit>
void ForEachBrowser(Visit visit) {
  CefRefPtr<ZincCallBrowser> client = ZincCallBrowser::Current();
  if (!client)
    return;
  for (const CefRefPtr<CefBrowser>& browser : client->Browsers()) {
    CefRefPtr<CefBrowserHost> host = browser->GetHost();
    if (!host)
      continue;
    if (!visit(browser, host, host->GetWindowHandle()))
      return;
  }
}

void NotifyMoveOrResize(const CefRefPtr<CefBrowserHost>& host) {
  host->NotifyMoveOrResizeStarted();
  host->NotifyScreenInfoChanged();
}

}  // namespace

extern "C" {

void ZINC_API ZincManagerMoveOrResized(void* parent, int x, int y, int width,
                                       int height) {
  zinc::Guarded([&] {
    HWND parent_window = static_cast<HWND>(parent);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    ForEachBrowser([&](const CefRefPtr<CefBrowser>&,
                       const CefRefPtr<CefBrowserHost>& host, HWND window) {
      if (!parent_window) {
        // Every browser window, windowless ones included (their move fails
        // without effect, their hosts are still told).
        NotifyMoveOrResize(host);
        SetWindowPos(window, NULL, x, y, width, height, flags);
      } else if (GetParent(window) == parent_window) {
        SetWindowPos(window, NULL, x, y, width, height, flags);
        NotifyMoveOrResize(host);
      }
      return true;
    });
  });
}

void ZINC_API ZincManagerSetMainHeroine(void* parent, void* window) {
  zinc::Guarded([&] {
    HWND shown = static_cast<HWND>(window);
    if (!IsWindow(shown))
      return;
    HWND parent_window = static_cast<HWND>(parent);
    ForEachBrowser([&](const CefRefPtr<CefBrowser>&,
                       const CefRefPtr<CefBrowserHost>&, HWND browser_window) {
      if (GetParent(browser_window) == parent_window)
        ShowWindow(browser_window, browser_window == shown ? SW_SHOW : SW_HIDE);
      return true;
    });
  });
}

ZincBrowser* ZINC_API ZincManagerQueryActor(void* window) {
  return zinc::Guarded(static_cast<ZincBrowser*>(nullptr), [&] {
    HWND wanted = static_cast<HWND>(window);
    ZincBrowser* found = nullptr;
    if (!IsWindow(wanted))
      return found;
    CefRefPtr<ZincCallBrowser> client = ZincCallBrowser::Current();
    if (!client)
      return found;
    client->VisitBrowsers([&](CefBrowser* browser) {
      CefRefPtr<CefBrowserHost> host = browser->GetHost();
      if (!host || host->GetWindowHandle() != wanted)
        return true;
      found = zinc::ReturnNewReference<ZincBrowser>(
          CefRefPtr<CefBrowser>(browser));
      return false;
    });
    return found;
  });
}

int ZINC_API ZincManagerGetCount(void) {
  return zinc::Guarded(0, [] {
    CefRefPtr<ZincCallBrowser> client = ZincCallBrowser::Current();
    return client ? static_cast<int>(client->BrowserCount()) : 0;
  });
}

void ZINC_API ZincManagerCloseAllBrowser(void) {
  zinc::Guarded([] {
    ForEachBrowser([](const CefRefPtr<CefBrowser>&,
                      const CefRefPtr<CefBrowserHost>& host, HWND) {
      // Only starts the close; each browser leaves the list in its own
      // OnBeforeClose.
      host->CloseBrowser(false);
      return true;
    });
  });
}

}  // extern "C"
