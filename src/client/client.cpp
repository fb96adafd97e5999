// The client object: the process-wide reference, the browser list and the
// CefClient methods that hand out the object itself as every handler.
#include "src/client/client.h"

#include <mutex>

#include "src/runtime/process_reference.h"
#include "src/runtime/slim_lock.h"

namespace {

// The process-wide reference on the client; any thread.
zinc::ProcessReference<ZincCallBrowser> g_client;

// Serialises the first construction, so two threads that both find no
// client make only one. Held while constructing, never by the constructor.
zinc::SlimLock g_client_creation_lock;

}  // namespace

ZincCallBrowser::ZincCallBrowser() {
  g_client.Replace(this);
}

ZincCallBrowser::~ZincCallBrowser() {
  // Only reached once the process's reference is gone, that is while the
  // library unloads. The browser list's references stay with their
  // browsers: CEF's threads may be gone by then, and a browser's last
  // release would run CEF's teardown on a runtime that no longer works.
  // The filters are the library's own objects and go with the list.
  g_client.Forget(this);
}

CefRefPtr<ZincCallBrowser> ZincCallBrowser::Current() {
  return g_client.Get();
}

CefRefPtr<ZincCallBrowser> ZincCallBrowser::CurrentOrCreate() {
  if (CefRefPtr<ZincCallBrowser> client = Current())
    return client;
  std::lock_guard<zinc::SlimLock> creating(g_client_creation_lock);
  if (CefRefPtr<ZincCallBrowser> client = Current())
    return client;
  // The constructor stores the object in the process-wide reference.
  new ZincCallBrowser();
  return Current();
}

std::vector<CefRefPtr<CefBrowser>> ZincCallBrowser::Browsers() {
  std::lock_guard<zinc::SlimLock> guard(browsers_lock_);
  return std::vector<CefRefPtr<CefBrowser>>(browsers_.begin(),
                                            browsers_.end());
}

size_t ZincCallBrowser::BrowserCount() {
  std::lock_guard<zinc::SlimLock> guard(browsers_lock_);
  return browsers_.size();
}

// CefClient methods.

CefRefPtr<CefContextMenuHandler> ZincCallBrowser::GetContextMenuHandler() {
  return this;
}

CefRefPtr<CefDialogHandler> ZincCallBrowser::GetDialogHandler() {
  return this;
}

CefRefPtr<CefDisplayHandler> ZincCallBrowser::GetDisplayHandler() {
  return this;
}

CefRefPtr<CefDownloadHandler> ZincCallBrowser::GetDownloadHandler() {
  return this;
}

CefRefPtr<CefDragHandler> ZincCallBrowser::GetDragHandler() {
  return this;
}

CefRefPtr<CefFindHandler> ZincCallBrowser::GetFindHandler() {
  return this;
}

CefRefPtr<CefFocusHandler> ZincCallBrowser::GetFocusHandler() {
  return this;
}

// Geolocation requests are denied: no handler.
CefRefPtr<CefGeolocationHandler> ZincCallBrowser::GetGeolocationHandler() {
  return NULL;
}

CefRefPtr<CefJSDialogHandler> ZincCallBrowser::GetJSDialogHandler() {
  return this;
}

CefRefPtr<CefKeyboardHandler> ZincCallBrowser::GetKeyboardHandler() {
  return this;
}

CefRefPtr<CefLifeSpanHandler> ZincCallBrowser::GetLifeSpanHandler() {
  return this;
}

CefRefPtr<CefLoadHandler> ZincCallBrowser::GetLoadHandler() {
  return this;
}

// Windowless browsers get no paint handler.
CefRefPtr<CefRenderHandler> ZincCallBrowser::GetRenderHandler() {
  return NULL;
}

CefRefPtr<CefRequestHandler> ZincCallBrowser::GetRequestHandler() {
  return this;
}

bool ZincCallBrowser::OnProcessMessageReceived(
    CefRefPtr<CefBrowser> browser, CefProcessId source_process,
    CefRefPtr<CefProcessMessage> message) {
  return false;
}
