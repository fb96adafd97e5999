// ZincBrowserHostCreateBrowserA/W: asks CEF for a new browser window served
// by the process's one client. Creation is asynchronous; the browser reaches
// the host in callback slot 9 on CEF's UI thread.
#include "include/cef_browser.h"
#include "include/cef_request_context.h"
#include "include/zincaro.h"
#include "src/browser/records.h"
#include "src/client/client.h"
#include "src/ext/custom_schemes.h"
#include "src/runtime/guard.h"
#include "src/runtime/text.h"

namespace {

// Hands the records to CEF, which copies what it keeps: the host may destroy
// them as soon as this returns. Each request-context record gets a request
// context of its own; without one (or when CEF makes none) the browser uses
// the global context.
int CreateBrowser(ZincWindow* window,
                  const CefString& url,
                  const CefBrowserSettings& settings,
                  ZincTypeRcs* context_settings) {
  CefRefPtr<ZincCallBrowser> client = ZincCallBrowser::CurrentOrCreate();
  CefRefPtr<CefRequestContext> context;
  if (context_settings) {
    context = CefRequestContext::CreateContext(
        *zinc::ObjectOf(context_settings), nullptr);
    if (context.get())
      zinc::SupportCookiesOnHostSchemes(
          context->GetDefaultCookieManager(nullptr));
  }
  const bool accepted = CefBrowserHost::CreateBrowser(
      *zinc::ObjectOf(window), client.get(), url, settings, context);
  return accepted ? 1 : 0;
}

}  // namespace

extern "C" {

// Without settings the browser gets the defaults of a new settings record.
int ZINC_API ZincBrowserHostCreateBrowserA(const char* url,
                                           ZincWindow* window,
                                           ZincTypeBs* settings,
                                           ZincTypeRcs* context_settings) {
  if (!window)
    return 0;
  return zinc::Guarded(0, [&] {
    const CefString target = zinc::FromAnsi(url);
    if (settings) {
      return CreateBrowser(window, target, *zinc::ObjectOf(settings),
                           context_settings);
    }
    const CefBrowserSettings defaults;
    return CreateBrowser(window, target, defaults, context_settings);
  });
}

// Both the window record and the settings record are required.
int ZINC_API ZincBrowserHostCreateBrowserW(const wchar_t* url,
                                           ZincWindow* window,
                                           ZincTypeBs* settings,
                                           ZincTypeRcs* context_settings) {
  if (!window || !settings)
    return 0;
  return zinc::Guarded(0, [&] {
    return CreateBrowser(window, zinc::FromUtf16(url),
                         *zinc::ObjectOf(settings), context_settings);
  });
}

}  // extern "C"
