// The network side's way into a request context's cookie store.
#include "libcef/net/cookie_jar.h"

#include "libcef/net/cookie_manager_impl.h"

namespace cookie_jar {

std::string CookieLineForRequest(CefRefPtr<CefRequestContext> context,
                                 const std::string& url) {
  std::shared_ptr<engine::CookieStoreSlot> slot =
      engine::CookieSlotOfContext(context);
  return slot ? slot->Get()->CookieLineFor(url, true) : std::string();
}

void StoreResponseCookies(CefRefPtr<CefRequestContext> context,
                          const std::string& url,
                          const std::vector<std::string>& set_cookie_values) {
  if (set_cookie_values.empty())
    return;
  std::shared_ptr<engine::CookieStoreSlot> slot =
      engine::CookieSlotOfContext(context);
  if (!slot)
    return;
  std::shared_ptr<engine::CookieStore> store = slot->Get();
  for (const std::string& line : set_cookie_values)
    store->SetFromLine(url, line, false);
}

}  // namespace cookie_jar
