// The headers the loader adds to every request it sends, unless the
// request names them itself: User-Agent and Accept-Language.
#ifndef CEF_LIBCEF_NET_DEFAULT_HEADERS_H_
#define CEF_LIBCEF_NET_DEFAULT_HEADERS_H_

#include <string>

#include "include/cef_browser.h"
#include "include/cef_request_context.h"

namespace engine {

// CefSettings.user_agent, else the runtime's own.
std::string DefaultUserAgent();

// As CEF 3.2623 takes it: the browser's accept_language_list, else the
// request context's, else the global setting's, else "en-US,en". |browser|
// and |context| may be null. Any thread.
std::string AcceptLanguageFor(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefRequestContext> context);

// Where a browser's own accept_language_list is read (browser/ sets it at
// start-up; browsers sit above the loader): empty when the browser has
// none.
typedef std::string (*BrowserLanguagesReader)(CefRefPtr<CefBrowser> browser);
void SetBrowserLanguagesReader(BrowserLanguagesReader reader);

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DEFAULT_HEADERS_H_
