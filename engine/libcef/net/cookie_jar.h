// What the network side asks of a request context's cookies: the Cookie
// header a request carries, and the Set-Cookie headers a response brings.
// Both run on TID_IO. A null context means the global one.
#ifndef CEF_LIBCEF_NET_COOKIE_JAR_H_
#define CEF_LIBCEF_NET_COOKIE_JAR_H_

#include <string>
#include <vector>

#include "include/cef_request_context.h"

namespace cookie_jar {

// The value of the Cookie header for a request to |url| (absolute, UTF-8)
// made in |context|; empty when no cookie matches.
std::string CookieLineForRequest(CefRefPtr<CefRequestContext> context,
                                 const std::string& url);

// Stores the cookies of the Set-Cookie header values (in the order they
// arrived) of a response from |url| received in |context|.
void StoreResponseCookies(CefRefPtr<CefRequestContext> context,
                          const std::string& url,
                          const std::vector<std::string>& set_cookie_values);

}  // namespace cookie_jar

#endif  // CEF_LIBCEF_NET_COOKIE_JAR_H_
