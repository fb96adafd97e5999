// Cookie managers: the CefCookieManager face of a cookie store slot. Every
// request context hands out managers of its own slot; CreateManager makes a
// slot of its own.
#ifndef CEF_LIBCEF_NET_COOKIE_MANAGER_IMPL_H_
#define CEF_LIBCEF_NET_COOKIE_MANAGER_IMPL_H_

#include <memory>

#include "include/cef_cookie.h"
#include "include/cef_request_context.h"
#include "libcef/net/cookie_store.h"

namespace engine {

// A manager of |slot|. |callback|, when given, runs on TID_IO once the
// slot's store is open.
CefRefPtr<CefCookieManager> MakeCookieManager(
    std::shared_ptr<CookieStoreSlot> slot,
    CefRefPtr<CefCompletionCallback> callback);

// The slot of a manager the engine made; null for null or for a manager of
// another kind.
std::shared_ptr<CookieStoreSlot> SlotOfCookieManager(
    CefRefPtr<CefCookieManager> manager);

// |from| as CEF reports a cookie.
void ToCefCookie(const Cookie& from, CefCookie* to);

// The slot that a cookie access made in a request context (null: the global
// context) uses: the one of the manager the context's handler names, else
// the context's own. Defined with the request contexts.
std::shared_ptr<CookieStoreSlot> CookieSlotOfContext(
    CefRefPtr<CefRequestContext> context);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_COOKIE_MANAGER_IMPL_H_
