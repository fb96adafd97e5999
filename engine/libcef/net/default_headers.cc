#include "libcef/net/default_headers.h"

#include "libcef/browser/browser_impl.h"
#include "libcef/core/context.h"
#include "libcef/net/net_settings.h"

namespace engine {

std::string DefaultUserAgent() {
  if (Context* runtime = GetContext()) {
    if (runtime->settings.user_agent.length)
      return CefString(&runtime->settings.user_agent).ToString();
  }
  return "Mozilla/5.0 (Windows NT 6.1) Chrome/49.0.2623.110";
}

std::string AcceptLanguageFor(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefRequestContext> context) {
  if (browser.get()) {
    const CefBrowserSettings& settings =
        static_cast<BrowserImpl*>(browser.get())->settings();
    if (settings.accept_language_list.length)
      return CefString(&settings.accept_language_list).ToString();
  }
  CefRequestContextSettings settings;
  if (GetRequestContextSettings(context, &settings) &&
      settings.accept_language_list.length)
    return CefString(&settings.accept_language_list).ToString();
  if (Context* runtime = GetContext()) {
    if (runtime->settings.accept_language_list.length)
      return CefString(&runtime->settings.accept_language_list).ToString();
  }
  return "en-US,en";
}

}  // namespace engine
