// Cookie managers and the exports that change a store without waiting for
// it: set, delete, flush.
#include <string.h>

#include "include/cef_browser.h"
#include "include/cef_cookie.h"
#include "include/cef_request_context.h"
#include "include/zincaro.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

extern "C" {

// No handle comes in, so this runs under Guarded rather than WithHandle, with null as the fallback
// result. The NULL passed to CEF is its completion callback: the host is not told when the store
// has finished loading.
ZincCookieManager* ZINC_API ZincCookieInitFromGlobal(void) {
  return zinc::Guarded<ZincCookieManager*>(nullptr, [] {
    return zinc::ReturnNewReference<ZincCookieManager>(
        CefCookieManager::GetGlobalManager(NULL));
  });
}

ZincCookieManager* ZINC_API ZincBrowserHostGetCookieManager(
    ZincBrowserHost* host) {
  return zinc::WithHandle(
      host, static_cast<ZincCookieManager*>(nullptr),
      [](CefBrowserHost& target) -> ZincCookieManager* {
        CefRefPtr<CefRequestContext> context = target.GetRequestContext();
        if (!context.get())
          return nullptr;
        return zinc::ReturnNewReference<ZincCookieManager>(
            context->GetDefaultCookieManager(NULL));
      });
}

ZincBool ZINC_API ZincCookieSetCookie(ZincCookieManager* manager,
                                      const char* name, const char* value,
                                      const char* url, ZincBool secure,
                                      ZincBool httponly, ZincBool has_expires,
                                      const ZincTime* expires) {
  return zinc::WithHandle(
      manager, 0, [&](CefCookieManager& target) -> ZincBool {
        // Domain, path and the creation and access times stay empty: CEF
        // makes a host cookie for the URL's default path.
        CefCookie cookie;
        CefString(&cookie.name) = zinc::FromUtf8(name);
        CefString(&cookie.value) = zinc::FromUtf8(value);
        cookie.secure = zinc::HostBool(secure);
        cookie.httponly = zinc::HostBool(httponly);
        cookie.has_expires = zinc::HostBool(has_expires);
        static_assert(sizeof(*expires) == sizeof(cookie.expires),
                      "the host's time record is CEF's");
        if (expires)
          memcpy(&cookie.expires, expires, sizeof(cookie.expires));
        return target.SetCookie(zinc::FromUtf8(url), cookie, NULL) ? 1 : 0;
      });
}

ZincBool ZINC_API ZincCookieDeleteCookie(ZincCookieManager* manager,
                                         const char* url, const char* name) {
  return zinc::WithHandle(
      manager, 0, [&](CefCookieManager& target) -> ZincBool {
        // Without a URL every cookie goes, so the name does not count.
        const bool has_url = url && *url;
        const CefString url_text = has_url ? zinc::FromUtf8(url) : CefString();
        const CefString name_text =
            has_url ? zinc::FromUtf8(name) : CefString();
        return target.DeleteCookies(url_text, name_text, NULL) ? 1 : 0;
      });
}

void ZINC_API ZincCookieFlushStore(ZincCookieManager* manager) {
  zinc::WithHandle(manager,
                   [](CefCookieManager& target) { target.FlushStore(NULL); });
}

}  // extern "C"
