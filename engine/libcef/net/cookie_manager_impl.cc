// CefCookieManager. Every operation runs on TID_IO, where CEF runs them:
// at once when called there, otherwise posted, the method then answering
// only whether the request was taken. Visitors and completion callbacks are
// called on TID_IO.
#include "libcef/net/cookie_manager_impl.h"

#include <math.h>

#include <functional>
#include <utility>
#include <vector>

#include "include/cef_task.h"
#include "libcef/api/required_args.h"
#include "libcef/core/context.h"
#include "libcef/threads/closure_task.h"
#include "libcef/threads/live_objects.h"
#include "libcef/values/time_conversions.h"

namespace engine {

namespace {

LiveCounter g_cookie_manager_counter("CefCookieManager");

// Runs |work| on TID_IO; false when that thread does not run, so that
// cookies cannot be reached.
bool RunOnIo(std::function<void()> work) {
  if (CefCurrentlyOn(TID_IO)) {
    work();
    return true;
  }
  return PostClosure(TID_IO, std::move(work));
}

void ToCefTime(int64_t microseconds, cef_time_t* time) {
  CefTimeFromJsTime(floor(static_cast<double>(microseconds) / 1000), time);
}

int64_t FromCefTime(const cef_time_t& time) {
  double ms = 0;
  if (!JsTimeFromCefTime(time, &ms))
    return kNoTime;  // Fields that name no time: a session cookie.
  const int64_t microseconds = static_cast<int64_t>(ms) * 1000;
  return microseconds == kNoTime ? 1 : microseconds;
}


// Calls |visitor| with each cookie, as CEF does: count and total on each,
// the cookie deleted when the visitor says so, and no more visits once it
// returns false.
void VisitCookies(const std::shared_ptr<CookieStore>& store,
                  const std::vector<Cookie>& cookies,
                  const CefRefPtr<CefCookieVisitor>& visitor) {
  const int total = static_cast<int>(cookies.size());
  for (int count = 0; count < total; ++count) {
    CefCookie cookie;
    ToCefCookie(cookies[count], &cookie);
    bool delete_cookie = false;
    const bool keep_going = visitor->Visit(cookie, count, total, delete_cookie);
    if (delete_cookie)
      store->DeleteVisited(cookies[count]);
    if (!keep_going)
      break;
  }
}

void CompleteOnIo(CefRefPtr<CefCompletionCallback> callback) {
  if (callback.get())
    RunOnIo([callback] { callback->OnComplete(); });
}

class CookieManagerImpl : public CefCookieManager {
 public:
  explicit CookieManagerImpl(std::shared_ptr<CookieStoreSlot> slot)
      : slot_(std::move(slot)), live_(g_cookie_manager_counter) {}

  const std::shared_ptr<CookieStoreSlot>& slot() const { return slot_; }

  // CefCookieManager methods.
  void SetSupportedSchemes(const std::vector<CefString>& schemes,
                           CefRefPtr<CefCompletionCallback> callback) OVERRIDE {
    std::vector<std::string> names;
    for (const CefString& scheme : schemes)
      names.push_back(scheme.ToString());
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    RunOnIo([slot, names, callback] {
      slot->Get()->SetExtraCookieableSchemes(names);
      if (callback.get())
        callback->OnComplete();
    });
  }

  bool VisitAllCookies(CefRefPtr<CefCookieVisitor> visitor) OVERRIDE {
    if (engine::AnyMissing(visitor))
      return false;
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    return RunOnIo([slot, visitor]() mutable {
      std::shared_ptr<CookieStore> store = slot->Get();
      VisitCookies(store, store->AllCookies(), visitor);
      visitor = NULL;  // Let go here, on TID_IO, after the last visit.
    });
  }

  bool VisitUrlCookies(const CefString& url, bool includeHttpOnly,
                       CefRefPtr<CefCookieVisitor> visitor) OVERRIDE {
    if (engine::AnyMissing(url, visitor))
      return false;
    const std::string url_text = url.ToString();
    if (!visitor.get() || !ParseCookieUrl(url_text).valid)
      return false;
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    return RunOnIo([slot, url_text, includeHttpOnly, visitor]() mutable {
      std::shared_ptr<CookieStore> store = slot->Get();
      VisitCookies(store, store->CookiesFor(url_text, includeHttpOnly), visitor);
      visitor = NULL;
    });
  }

  bool SetCookie(const CefString& url, const CefCookie& cookie,
                 CefRefPtr<CefSetCookieCallback> callback) OVERRIDE {
    if (engine::AnyMissing(url))
      return false;
    const std::string url_text = url.ToString();
    if (!ParseCookieUrl(url_text).valid)
      return false;
    const std::string name = CefString(&cookie.name).ToString();
    const std::string value = CefString(&cookie.value).ToString();
    const std::string domain = CefString(&cookie.domain).ToString();
    const std::string path = CefString(&cookie.path).ToString();
    const int64_t expiry = cookie.has_expires ? FromCefTime(cookie.expires)
                                              : kNoTime;
    const bool secure = cookie.secure != 0, httponly = cookie.httponly != 0;
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    return RunOnIo([=] {
      const bool set = slot->Get()->SetFromFields(
          url_text, name, value, domain, path, expiry, secure, httponly);
      if (callback.get())
        callback->OnComplete(set);
    });
  }

  bool DeleteCookies(const CefString& url, const CefString& cookie_name,
                     CefRefPtr<CefDeleteCookiesCallback> callback) OVERRIDE {
    const std::string url_text = url.ToString();
    const std::string name = cookie_name.ToString();
    if (!url_text.empty() && !ParseCookieUrl(url_text).valid)
      return false;
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    return RunOnIo([slot, url_text, name, callback] {
      std::shared_ptr<CookieStore> store = slot->Get();
      int deleted = 0;
      if (url_text.empty()) {
        deleted = store->DeleteAll();
      } else if (name.empty()) {
        deleted = store->DeleteHostCookies(url_text);
      } else {
        // CEF deletes by name without counting: the callback hears -1.
        store->DeleteNamed(url_text, name);
        deleted = -1;
      }
      if (callback.get())
        callback->OnComplete(deleted);
    });
  }

  bool SetStoragePath(const CefString& path, bool persist_session_cookies,
                      CefRefPtr<CefCompletionCallback> callback) OVERRIDE {
    std::wstring folder = path.ToWString();
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    return RunOnIo([slot, folder, persist_session_cookies, callback] {
      slot->Replace(folder, persist_session_cookies);
      slot->Get();
      if (callback.get())
        callback->OnComplete();
    });
  }

  bool FlushStore(CefRefPtr<CefCompletionCallback> callback) OVERRIDE {
    std::shared_ptr<CookieStoreSlot> slot = slot_;
    return RunOnIo([slot, callback] {
      std::shared_ptr<CookieStore> store = slot->Get();
      // The write runs where the store's scheduled writes run.
      if (!PostClosure(TID_FILE, [store, callback] {
            store->Commit();
            CompleteOnIo(callback);
          })) {
        store->Commit();
        CompleteOnIo(callback);
      }
    });
  }

 private:
  const std::shared_ptr<CookieStoreSlot> slot_;
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(CookieManagerImpl);
};

}  // namespace

void ToCefCookie(const Cookie& from, CefCookie* to) {
  CefString(&to->name).FromString(from.name);
  CefString(&to->value).FromString(from.value);
  CefString(&to->domain).FromString(from.domain);
  CefString(&to->path).FromString(from.path);
  to->secure = from.secure;
  to->httponly = from.httponly;
  ToCefTime(from.creation, &to->creation);
  ToCefTime(from.last_access, &to->last_access);
  to->has_expires = from.IsPersistent();
  if (from.IsPersistent())
    ToCefTime(from.expiry, &to->expires);
}

std::shared_ptr<CookieStoreSlot> SlotOfCookieManager(
    CefRefPtr<CefCookieManager> manager) {
  CookieManagerImpl* impl = dynamic_cast<CookieManagerImpl*>(manager.get());
  return impl ? impl->slot() : nullptr;
}

CefRefPtr<CefCookieManager> MakeCookieManager(
    std::shared_ptr<CookieStoreSlot> slot,
    CefRefPtr<CefCompletionCallback> callback) {
  if (!slot)
    return NULL;
  if (callback.get()) {
    RunOnIo([slot, callback] {
      slot->Get();
      callback->OnComplete();
    });
  }
  return new CookieManagerImpl(std::move(slot));
}

}  // namespace engine

CefRefPtr<CefCookieManager> CefCookieManager::GetGlobalManager(
    CefRefPtr<CefCompletionCallback> callback) {
  if (!engine::GetContext())
    return NULL;
  CefRefPtr<CefRequestContext> context = CefRequestContext::GetGlobalContext();
  return context.get() ? context->GetDefaultCookieManager(callback) : NULL;
}

CefRefPtr<CefCookieManager> CefCookieManager::CreateManager(
    const CefString& path, bool persist_session_cookies,
    CefRefPtr<CefCompletionCallback> callback) {
  if (!engine::GetContext())
    return NULL;
  return engine::MakeCookieManager(
      std::make_shared<engine::CookieStoreSlot>(
          path.ToWString(), persist_session_cookies, /*shared=*/false),
      callback);
}
