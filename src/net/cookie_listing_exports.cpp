// ZincCookieGetAllCookies / ZincCookieGetUrlCookies: CEF visits a store one
// cookie at a time on its IO thread; these exports collect the visit, wait
// for its end and hand the cookies to the host on the calling thread.
#include <memory>
#include <vector>

#include "include/cef_cookie.h"
#include "include/cef_task.h"
#include "include/zincaro.h"
#include "src/runtime/callback_table.h"
#include "src/runtime/completion.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

typedef zinc::Completion<bool> VisitCompletion;
typedef std::vector<CefCookie> CookieList;

// Copies every cookie it is shown into the listing's list. CEF lets it go
// when the visit is over, or at once when the visit cannot start; its
// destructor ends the listing's wait either way, after the last Visit.
class ZincCallCookie : public CefCookieVisitor {
 public:
  ZincCallCookie(CookieList* cookies, std::shared_ptr<VisitCompletion> done)
      : cookies_(cookies), done_(std::move(done)) {}
  ~ZincCallCookie() OVERRIDE { done_->Complete(true); }

  // CefCookieVisitor methods (IO thread).
  bool Visit(const CefCookie& cookie, int count, int total,
             bool& deleteCookie) OVERRIDE {
    zinc::Guarded([&] {
      if (!cookies_)
        return;
      if (cookies_->empty() && total > 0)
        cookies_->reserve(static_cast<size_t>(total));
      cookies_->push_back(cookie);
    });
    return true;  // Every cookie, none deleted.
  }

 private:
  // Borrowed from the listing call, which outlives the visitor. Written on
  // the IO thread while the calling thread waits.
  CookieList* const cookies_;
  const std::shared_ptr<VisitCompletion> done_;

  IMPLEMENT_REFCOUNTING(ZincCallCookie);
};

enum class Listing { kAll, kUrl };

void Deliver(const CookieList& cookies, ZincCookieCallback callback,
             void* user, Listing listing) {
  const int count = static_cast<int>(cookies.size());
  if (count == 0) {
    if (listing == Listing::kAll)
      callback(0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, user);
    return;
  }
  for (const CefCookie& cookie : cookies) {
    const zinc::AnsiArg name(cookie.name.str, cookie.name.length);
    const zinc::AnsiArg value(cookie.value.str, cookie.value.length);
    const zinc::AnsiArg domain(cookie.domain.str, cookie.domain.length);
    callback(count, name.text(), value.text(), domain.text(),
             cookie.secure ? 1 : 0, cookie.httponly ? 1 : 0,
             cookie.has_expires ? 1 : 0,
             reinterpret_cast<const ZincTime*>(&cookie.expires), user);
  }
}

void ListCookies(ZincCookieManager* manager, const char* url,
                 bool include_httponly, ZincCookieCallback callback,
                 void* user, Listing listing) {
  if (listing == Listing::kUrl && (!url || !*url))
    return;
  zinc::WithHandle<CefCookieManager>(manager, [&](CefCookieManager& target) {
    CookieList cookies;
    // On the IO thread the visit could never run while this call waits:
    // the store is as good as unreachable.
    if (!CefCurrentlyOn(TID_IO)) {
      std::shared_ptr<VisitCompletion> done = VisitCompletion::Create();
      {
        CefRefPtr<CefCookieVisitor> visitor =
            new ZincCallCookie(&cookies, done);
        if (listing == Listing::kAll)
          target.VisitAllCookies(visitor);
        else
          target.VisitUrlCookies(zinc::FromAnsi(url), include_httponly,
                                 visitor);
      }
      done->Wait();
    }
    if (callback)
      Deliver(cookies, callback, user, listing);
  });
}

}  // namespace

extern "C" {

void ZINC_API ZincCookieGetUrlCookies(ZincCookieManager* manager,
                                      const char* url,
                                      ZincBool include_httponly,
                                      ZincCookieCallback callback,
                                      void* user) {
  ListCookies(manager, url, zinc::HostBool(include_httponly), callback, user,
              Listing::kUrl);
}

void ZINC_API ZincCookieGetAllCookies(ZincCookieManager* manager,
                                      ZincCookieCallback callback,
                                      void* user) {
  ListCookies(manager, nullptr, false, callback, user, Listing::kAll);
}

}  // extern "C"
