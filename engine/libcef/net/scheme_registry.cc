#include "libcef/net/scheme_registry.h"

#include <atomic>

#include "libcef/api/required_args.h"
#include "libcef/core/context.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"
#include "libcef/util/ascii_text.h"
#include "libcef/util/url.h"

namespace engine {

namespace {

LiveCounter g_registrar_counter("CefSchemeRegistrar");

Lock g_schemes_lock;
std::map<std::string, CustomSchemeOptions>* g_custom_schemes = nullptr;
std::atomic<bool> g_schemes_registered{false};

// A scheme name as URLs allow it: a letter, then letters, digits, "+", "-"
// and ".".
bool IsValidSchemeName(const std::string& scheme) {
  if (scheme.empty() || !((scheme[0] >= 'a' && scheme[0] <= 'z')))
    return false;
  for (char c : scheme) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
          c == '-' || c == '.'))
      return false;
  }
  return true;
}

// Valid only while OnRegisterCustomSchemes runs; afterwards it refuses.
class SchemeRegistrarImpl : public CefSchemeRegistrar {
 public:
  SchemeRegistrarImpl() : live_(g_registrar_counter) {}

  bool AddCustomScheme(const CefString& scheme_name, bool is_standard,
                       bool is_local, bool is_display_isolated) OVERRIDE {
    if (engine::AnyMissing(scheme_name))
      return false;
    std::string scheme = ToLowerAscii(scheme_name.ToString());
    if (!open_.load() || !IsValidSchemeName(scheme) || IsBuiltInScheme(scheme))
      return false;
    CustomSchemeOptions options;
    options.standard = is_standard;
    options.local = is_local;
    options.display_isolated = is_display_isolated;
    std::lock_guard<Lock> guard(g_schemes_lock);
    if (!g_custom_schemes)
      g_custom_schemes = new std::map<std::string, CustomSchemeOptions>;
    (*g_custom_schemes)[scheme] = options;
    SetCustomStandardScheme(scheme, is_standard);
    return true;
  }

  void Close() { open_.store(false); }

 private:
  std::atomic<bool> open_{true};
  LiveObject live_;
  IMPLEMENT_REFCOUNTING(SchemeRegistrarImpl);
};

}  // namespace

void RegisterCustomSchemes(CefRefPtr<CefApp> app) {
  if (!app.get() || g_schemes_registered.exchange(true))
    return;
  CefRefPtr<SchemeRegistrarImpl> registrar = new SchemeRegistrarImpl;
  app->OnRegisterCustomSchemes(registrar.get());
  registrar->Close();
}

bool FindCustomScheme(const std::string& scheme,
                      CustomSchemeOptions* options) {
  std::lock_guard<Lock> guard(g_schemes_lock);
  if (!g_custom_schemes)
    return false;
  auto it = g_custom_schemes->find(scheme);
  if (it == g_custom_schemes->end())
    return false;
  if (options)
    *options = it->second;
  return true;
}

bool MayDisplay(const std::string& page_url, const std::string& url) {
  std::string scheme = UrlScheme(url);
  CustomSchemeOptions options;
  if (!FindCustomScheme(scheme, &options) || !options.display_isolated)
    return true;
  return UrlScheme(page_url) == scheme;
}

bool IsBuiltInScheme(const std::string& scheme) {
  static const char* const kBuiltIn[] = {"http",  "https",  "file",
                                         "ftp",   "about",  "data",
                                         "ws",    "wss",    "blob",
                                         "chrome", "chrome-devtools",
                                         "javascript"};
  for (const char* s : kBuiltIn) {
    if (scheme == s)
      return true;
  }
  return false;
}

bool SchemeFactoryTable::Register(const std::string& scheme_name,
                                  const std::string& domain_name,
                                  CefRefPtr<CefSchemeHandlerFactory> factory) {
  std::string scheme = ToLowerAscii(scheme_name);
  if (!IsValidSchemeName(scheme))
    return false;
  // The domain only tells standard schemes' hosts apart.
  std::string domain =
      IsStandardScheme(scheme) ? ToLowerAscii(domain_name) : std::string();
  CefRefPtr<CefSchemeHandlerFactory> replaced;
  std::lock_guard<Lock> guard(lock_);
  auto key = std::make_pair(scheme, domain);
  auto it = factories_.find(key);
  if (it != factories_.end()) {
    replaced = it->second;  // Released after the lock.
    if (!factory.get())
      factories_.erase(it);
    else
      it->second = factory;
  } else if (factory.get()) {
    factories_[key] = factory;
  }
  return true;
}

void SchemeFactoryTable::Clear() {
  std::map<std::pair<std::string, std::string>,
           CefRefPtr<CefSchemeHandlerFactory>>
      cleared;
  std::lock_guard<Lock> guard(lock_);
  cleared.swap(factories_);
}

CefRefPtr<CefSchemeHandlerFactory> SchemeFactoryTable::Find(
    const std::string& scheme, const std::string& host) {
  std::lock_guard<Lock> guard(lock_);
  if (IsStandardScheme(scheme)) {
    auto exact = factories_.find(std::make_pair(scheme, ToLowerAscii(host)));
    if (exact != factories_.end())
      return exact->second;
  }
  auto any = factories_.find(std::make_pair(scheme, std::string()));
  return any != factories_.end() ? any->second : NULL;
}

}  // namespace engine

bool CefRegisterSchemeHandlerFactory(
    const CefString& scheme_name, const CefString& domain_name,
    CefRefPtr<CefSchemeHandlerFactory> factory) {
  if (engine::AnyMissing(scheme_name))
    return false;
  if (!engine::GetContext())
    return false;  // Before CefInitialize, as CEF.
  return engine::SchemeFactoriesOf(NULL)->Register(
      scheme_name.ToString(), domain_name.ToString(), factory);
}

bool CefClearSchemeHandlerFactories() {
  if (!engine::GetContext())
    return false;
  engine::SchemeFactoriesOf(NULL)->Clear();
  return true;
}
