// Request contexts. Each context made from settings has storage of its own;
// a context made from another shares that one's storage. As in CEF, a
// context without a handler is the same context as the one whose storage it
// shares, while a context with a handler is a distinct view of it.
#include <memory>
#include <mutex>

#include "include/cef_request_context.h"
#include "include/cef_scheme.h"
#include "libcef/api/required_args.h"
#include "libcef/browser/request_context_prefs.h"
#include "libcef/core/context.h"
#include "libcef/net/cookie_manager_impl.h"
#include "libcef/net/download_manager.h"
#include "libcef/net/net_settings.h"
#include "libcef/net/scheme_registry.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/live_objects.h"
#include "libcef/threads/lock.h"

namespace engine {

namespace {

LiveCounter g_request_context_counter("CefRequestContext");

// What contexts sharing storage share. The cache will live here too.
struct ContextStorage {
  CefString cache_path;
  std::shared_ptr<PreferenceStore> preferences;
  // The cookies, kept under the cache path (in memory without one).
  std::shared_ptr<CookieStoreSlot> cookies;
  std::shared_ptr<SchemeFactoryTable> scheme_factories =
      std::make_shared<SchemeFactoryTable>();
  // The downloads of the contexts without a handler of their own.
  std::shared_ptr<DownloadScope> downloads = std::make_shared<DownloadScope>();
};

std::shared_ptr<ContextStorage> NewStorage(const CefString& cache_path,
                                           const CefString& languages,
                                           bool persist_session_cookies) {
  std::shared_ptr<ContextStorage> storage = std::make_shared<ContextStorage>();
  storage->cache_path = cache_path;
  storage->preferences = std::make_shared<PreferenceStore>(languages);
  storage->cookies = std::make_shared<CookieStoreSlot>(
      cache_path.ToWString(), persist_session_cookies, /*shared=*/true);
  return storage;
}

class RequestContextImpl : public CefRequestContext {
 public:
  RequestContextImpl(std::shared_ptr<ContextStorage> storage,
                     const CefRequestContextSettings& settings,
                     CefRefPtr<CefRequestContextHandler> handler,
                     bool counted = true)
      : storage_(storage),
        settings_(settings),
        handler_(handler),
        identity_(handler.get() ? static_cast<const void*>(this)
                                : static_cast<const void*>(storage.get())),
        // As in CEF, a context with a handler has downloads of its own;
        // the others share their storage's.
        downloads_(handler.get() ? std::make_shared<DownloadScope>()
                                 : storage->downloads),
        live_(counted ? new LiveObject(g_request_context_counter) : nullptr) {}

  std::shared_ptr<ContextStorage> storage() const { return storage_; }
  std::shared_ptr<DownloadScope> downloads() const { return downloads_; }
  const CefRequestContextSettings& settings() const { return settings_; }
  const void* identity() const { return identity_; }

  // CefRequestContext methods.
  bool IsSame(CefRefPtr<CefRequestContext> other) OVERRIDE {
    if (engine::AnyMissing(other))
      return false;
    RequestContextImpl* impl = static_cast<RequestContextImpl*>(other.get());
    return impl && impl->identity_ == identity_;
  }
  bool IsSharingWith(CefRefPtr<CefRequestContext> other) OVERRIDE {
    if (engine::AnyMissing(other))
      return false;
    RequestContextImpl* impl = static_cast<RequestContextImpl*>(other.get());
    return impl && impl->storage_ == storage_;
  }
  bool IsGlobal() OVERRIDE;
  CefRefPtr<CefRequestContextHandler> GetHandler() OVERRIDE {
    return handler_;
  }
  CefString GetCachePath() OVERRIDE { return storage_->cache_path; }
  CefRefPtr<CefCookieManager> GetDefaultCookieManager(
      CefRefPtr<CefCompletionCallback> callback) OVERRIDE {
    return MakeCookieManager(storage_->cookies, callback);
  }
  bool RegisterSchemeHandlerFactory(
      const CefString& scheme_name, const CefString& domain_name,
      CefRefPtr<CefSchemeHandlerFactory> factory) OVERRIDE {
    if (engine::AnyMissing(scheme_name))
      return false;
    return storage_->scheme_factories->Register(
        scheme_name.ToString(), domain_name.ToString(), factory);
  }
  bool ClearSchemeHandlerFactories() OVERRIDE {
    storage_->scheme_factories->Clear();
    return true;
  }
  void PurgePluginListCache(bool reload_pages) OVERRIDE {}
  bool HasPreference(const CefString& name) OVERRIDE {
    if (engine::AnyMissing(name))
      return false;
    return storage_->preferences->Has(name);
  }
  CefRefPtr<CefValue> GetPreference(const CefString& name) OVERRIDE {
    if (engine::AnyMissing(name))
      return nullptr;
    return storage_->preferences->Get(name);
  }
  CefRefPtr<CefDictionaryValue> GetAllPreferences(
      bool include_defaults) OVERRIDE {
    return storage_->preferences->GetAll(include_defaults);
  }
  bool CanSetPreference(const CefString& name) OVERRIDE {
    if (engine::AnyMissing(name))
      return false;
    return storage_->preferences->CanSet(name);
  }
  bool SetPreference(const CefString& name, CefRefPtr<CefValue> value,
                     CefString& error) OVERRIDE {
    if (engine::AnyMissing(name))
      return false;
    return storage_->preferences->Set(name, value, error);
  }
  void ClearCertificateExceptions(
      CefRefPtr<CefCompletionCallback> callback) OVERRIDE {
    engine::ClearCertificateExceptions(callback);
  }
  void CloseAllConnections(
      CefRefPtr<CefCompletionCallback> callback) OVERRIDE {
    engine::CloseAllConnections(callback);
  }
  void ResolveHost(const CefString& origin,
                   CefRefPtr<CefResolveCallback> callback) OVERRIDE {
    if (engine::AnyMissing(origin, callback))
      return;
    engine::ResolveHost(origin, callback);
  }
  cef_errorcode_t ResolveHostCached(
      const CefString& origin, std::vector<CefString>& resolved_ips) OVERRIDE {
    if (engine::AnyMissing(origin))
      return ERR_FAILED;
    return engine::ResolveHostCached(origin, resolved_ips);
  }

 private:
  const std::shared_ptr<ContextStorage> storage_;
  const CefRequestContextSettings settings_;
  const CefRefPtr<CefRequestContextHandler> handler_;
  const void* const identity_;
  const std::shared_ptr<DownloadScope> downloads_;
  // The global context lives as long as the process and is not counted.
  std::unique_ptr<LiveObject> live_;

  IMPLEMENT_REFCOUNTING(RequestContextImpl);
};

Lock g_global_lock;
RequestContextImpl* g_global = nullptr;  // Kept for the process's life.

RequestContextImpl* GlobalContext() {
  std::lock_guard<Lock> guard(g_global_lock);
  if (!g_global) {
    CefString cache_path, languages;
    bool persist_session_cookies = false;
    if (Context* context = GetContext()) {
      cache_path = CefString(&context->settings.cache_path);
      languages = CefString(&context->settings.accept_language_list);
      persist_session_cookies = context->settings.persist_session_cookies != 0;
    }
    std::shared_ptr<ContextStorage> storage =
        NewStorage(cache_path, languages, persist_session_cookies);
    g_global = new RequestContextImpl(storage, CefRequestContextSettings(),
                                      NULL, false);
    g_global->AddRef();
  }
  return g_global;
}

bool RequestContextImpl::IsGlobal() {
  return identity_ == GlobalContext()->identity();
}

}  // namespace

bool GetRequestContextSettings(CefRefPtr<CefRequestContext> context,
                               CefRequestContextSettings* settings) {
  RequestContextImpl* impl = static_cast<RequestContextImpl*>(context.get());
  if (!impl)
    return false;
  *settings = impl->settings();
  return true;
}

std::shared_ptr<CookieStoreSlot> CookieSlotOfContext(
    CefRefPtr<CefRequestContext> context) {
  RequestContextImpl* impl = context.get()
                                 ? static_cast<RequestContextImpl*>(context.get())
                                 : GlobalContext();
  // As in CEF, every cookie access of a context with a handler asks the
  // handler, on TID_IO, which manager's cookies to use; none means the
  // context's own.
  if (CefRefPtr<CefRequestContextHandler> handler = impl->GetHandler()) {
    CefRefPtr<CefCookieManager> manager;
    RunOnThreadAndWait(TID_IO, [&] { manager = handler->GetCookieManager(); });
    if (std::shared_ptr<CookieStoreSlot> slot = SlotOfCookieManager(manager))
      return slot;
  }
  return impl->storage()->cookies;
}

std::shared_ptr<DownloadScope> DownloadScopeOf(
    CefRefPtr<CefRequestContext> context) {
  RequestContextImpl* impl = static_cast<RequestContextImpl*>(context.get());
  return (impl ? impl : GlobalContext())->downloads();
}

std::shared_ptr<SchemeFactoryTable> SchemeFactoriesOf(
    CefRefPtr<CefRequestContext> context) {
  RequestContextImpl* impl = static_cast<RequestContextImpl*>(context.get());
  return (impl ? impl : GlobalContext())->storage()->scheme_factories;
}

}  // namespace engine

CefRefPtr<CefRequestContext> CefRequestContext::GetGlobalContext() {
  // As in CEF, there is none before CefInitialize or after CefShutdown.
  if (!engine::GetContext())
    return NULL;
  return engine::GlobalContext();
}

CefRefPtr<CefRequestContext> CefRequestContext::CreateContext(
    const CefRequestContextSettings& settings,
    CefRefPtr<CefRequestContextHandler> handler) {
  CefString languages = CefString(&settings.accept_language_list);
  if (languages.empty()) {
    if (engine::Context* context = engine::GetContext())
      languages = CefString(&context->settings.accept_language_list);
  }
  std::shared_ptr<engine::ContextStorage> storage =
      engine::NewStorage(CefString(&settings.cache_path), languages,
                         settings.persist_session_cookies != 0);
  return new engine::RequestContextImpl(storage, settings, handler);
}

CefRefPtr<CefRequestContext> CefRequestContext::CreateContext(
    CefRefPtr<CefRequestContext> other,
    CefRefPtr<CefRequestContextHandler> handler) {
  if (engine::AnyMissing(other))
    return nullptr;
  engine::RequestContextImpl* impl =
      static_cast<engine::RequestContextImpl*>(other.get());
  if (!impl)
    return NULL;
  return new engine::RequestContextImpl(impl->storage(), impl->settings(),
                                        handler);
}
