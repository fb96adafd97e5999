// CefBrowserHost's creation functions: the browser is made on the UI thread
// from copies of everything the caller passed.
#include <memory>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "libcef/browser/browser_impl.h"
#include "libcef/threads/closure_task.h"
#include "libcef/core/context.h"
#include "libcef/threads/threads.h"

namespace {

// Checks a creation request, copies its arguments into one parameter block and hands that to
// BrowserImpl::Create. CreateBrowser posts this last step to the UI thread, while
// CreateBrowserSync runs it in place and so must be called there. Without a context or running
// threads both give up before copying anything.
bool CanCreate(const CefBrowserSettings& settings) {
  if (!engine::GetContext() || !engine::ThreadsRunning())
    return false;
  // CEF refuses a settings structure of another size.
  return settings.size == sizeof(cef_browser_settings_t);
}

std::shared_ptr<engine::BrowserCreateParams> CopyParams(
    const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
    const CefString& url, const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  // Shared, so that copies of the posted closure refer to one block, which is freed with the last
  // of them.
  std::shared_ptr<engine::BrowserCreateParams> params =
      std::make_shared<engine::BrowserCreateParams>();
  // True asks for the strings to be copied; otherwise they would still point into the caller's
  // structure, which may be gone when the task runs.
  params->window_info.Set(windowInfo, true);
  params->client = client;
  params->url = url;
  params->settings = settings;
  params->request_context = request_context;
  return params;
}

}  // namespace

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& windowInfo,
                                   CefRefPtr<CefClient> client,
                                   const CefString& url,
                                   const CefBrowserSettings& settings,
                                   CefRefPtr<CefRequestContext> request_context) {
  if (!CanCreate(settings))
    return false;
  std::shared_ptr<engine::BrowserCreateParams> params =
      CopyParams(windowInfo, client, url, settings, request_context);
  // True means only that the task was posted; what Create returns later is dropped.
  return engine::PostClosure(TID_UI,
                             [params] { engine::BrowserImpl::Create(*params); });
}

CefRefPtr<CefBrowser> CefBrowserHost::CreateBrowserSync(
    const CefWindowInfo& windowInfo, CefRefPtr<CefClient> client,
    const CefString& url, const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  if (!CanCreate(settings) || engine::CurrentThreadId() != TID_UI)
    return NULL;
  std::shared_ptr<engine::BrowserCreateParams> params =
      CopyParams(windowInfo, client, url, settings, request_context);
  return engine::BrowserImpl::Create(*params).get();
}
