// Until request contexts keep cookie stores, requests carry no cookies and
// responses' cookies are dropped.
#include "src/net/cookie_jar.h"

namespace cookie_jar {

std::string CookieLineForRequest(CefRefPtr<CefRequestContext> context,
                                 const std::string& url) {
  return std::string();
}

void StoreResponseCookies(CefRefPtr<CefRequestContext> context,
                          const std::string& url,
                          const std::vector<std::string>& set_cookie_values) {}

}  // namespace cookie_jar
