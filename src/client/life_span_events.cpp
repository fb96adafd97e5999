// CefLifeSpanHandler: popups (slot 8, IO thread), creation and closing of
// browsers (slots 9 to 11, UI thread), which also keep the browser list.
#include <windows.h>

#include <algorithm>

#include "src/client/client.h"
#include "src/js/evaluation.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/guard.h"
#include "src/runtime/handles.h"
#include "src/runtime/slim_lock.h"
#include "src/runtime/text.h"

// The host writes CEF's no-JavaScript-access flag through a one-byte
// pointer.
static_assert(sizeof(bool) == sizeof(ZincBool8), "bool is one byte");

bool ZincCallBrowser::OnBeforePopup(
    CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
    const CefString& target_url, const CefString& target_frame_name,
    CefLifeSpanHandler::WindowOpenDisposition target_disposition,
    bool user_gesture,
    const CefPopupFeatures& popupFeatures, CefWindowInfo& windowInfo,
    CefRefPtr<CefClient>& client, CefBrowserSettings& settings,
    bool* no_javascript_access) {
  // |client| stays as CEF proposed it: every popup is served by this client.
  ZincOnBeforePopupFn slot = ZINC_SLOT(OnBeforePopup);
  if (!slot)
    return false;
  return zinc::Guarded(false, [&] {
    zinc::AnsiArg url(target_url);
    zinc::AnsiArg frame_name(target_frame_name);
    // CEF's own records, lent for the call: what the host changes in the
    // window info and the settings shapes the popup.
    return zinc::HostBool(
        slot(zinc::Lend<ZincBrowser>(browser), zinc::Lend<ZincFrame>(frame),
             url.text(), frame_name.text(), target_disposition, user_gesture,
             zinc::ToHandle(&popupFeatures), zinc::ToHandle(&windowInfo),
             zinc::ToHandle(&settings),
             reinterpret_cast<ZincBool8*>(no_javascript_access)));
  });
}

void ZincCallBrowser::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  // The browser enters the list before the host hears of it.
  zinc::Guarded([&] {
    std::lock_guard<zinc::SlimLock> guard(browsers_lock_);
    browsers_.push_back(browser.get());
    browser->AddRef();  // the entry's reference
  });
  if (ZincOnAfterCreatedFn slot = ZINC_SLOT(OnAfterCreated))
    slot(zinc::Lend<ZincBrowser>(browser));
}

bool ZincCallBrowser::RunModal(CefRefPtr<CefBrowser> browser) {
  return false;
}

bool ZincCallBrowser::DoClose(CefRefPtr<CefBrowser> browser) {
  if (ZincDoCloseFn slot = ZINC_SLOT(DoClose)) {
    if (zinc::HostBool(slot(zinc::Lend<ZincBrowser>(browser))))
      return true;  // The host closes the browser itself.
  }
  // Take the window out of the host's window before CEF goes on: CEF's close
  // notification goes to the browser window's top-level window, which is
  // then the browser window itself and never one of the host's windows.
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  HWND window = host ? host->GetWindowHandle() : NULL;
  if (window) {
    ShowWindow(window, SW_HIDE);
    SetParent(window, NULL);
  }
  return false;
}

void ZincCallBrowser::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  // Evaluations still waiting for this browser's render side can no longer
  // be answered: they end now, with the empty result.
  zinc::CompletePendingEvaluationsOf(browser->GetIdentifier());

  // The browser is still listed while the host hears that it closes.
  if (ZincOnBeforeCloseFn slot = ZINC_SLOT(OnBeforeClose))
    slot(zinc::Lend<ZincBrowser>(browser));

  const int identifier = browser->GetIdentifier();
  CefBrowser* removed = nullptr;
  {
    std::lock_guard<zinc::SlimLock> guard(browsers_lock_);
    auto entry = std::find_if(browsers_.begin(), browsers_.end(),
                              [identifier](CefBrowser* listed) {
                                return listed->GetIdentifier() == identifier;
                              });
    if (entry != browsers_.end()) {
      removed = *entry;
      browsers_.erase(entry);
    }
  }
  if (removed)
    removed->Release();  // the entry's reference, given back off the lock
}
