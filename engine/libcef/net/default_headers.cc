#include "libcef/net/default_headers.h"

#include <atomic>

#include "libcef/core/context.h"
#include "libcef/net/net_settings.h"

namespace engine {
namespace {

std::atomic<BrowserLanguagesReader> g_browser_languages{nullptr};

}  // namespace

void SetBrowserLanguagesReader(BrowserLanguagesReader reader) {
  g_browser_languages.store(reader);
}

std::string DefaultUserAgent() {
  if (Context* runtime = GetContext()) {
    if (runtime->settings.user_agent.length)
      return CefString(&runtime->settings.user_agent).ToString();
  }
  return "Mozilla/5.0 (Windows NT 6.1) Chrome/49.0.2623.110";
}

std::string AcceptLanguageFor(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefRequestContext> context) {
  BrowserLanguagesReader browser_languages = g_browser_languages.load();
  if (browser.get() && browser_languages) {
    std::string languages = browser_languages(browser);
    if (!languages.empty())
      return languages;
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
