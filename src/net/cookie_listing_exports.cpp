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

// The listing's copy of what CEF visited, in visiting order: each cookie's
// fields, with its four texts copied one after the other into one buffer
// (one allocation for the whole listing rather than four per cookie).
class CookieList {
 public:
  struct Text {
    size_t offset;
    size_t length;
  };
  struct Entry {
    Text name, value, domain, path;
    int secure, httponly, has_expires;
    cef_time_t expires, creation, last_access;
  };

  void Reserve(size_t cookies) {
    entries_.reserve(cookies);
    texts_.reserve(cookies * 64);
  }
  void Append(const CefCookie& cookie) {
    Entry entry;
    entry.name = Copy(cookie.name);
    entry.value = Copy(cookie.value);
    entry.domain = Copy(cookie.domain);
    entry.path = Copy(cookie.path);
    entry.secure = cookie.secure;
    entry.httponly = cookie.httponly;
    entry.has_expires = cookie.has_expires;
    entry.expires = cookie.expires;
    entry.creation = cookie.creation;
    entry.last_access = cookie.last_access;
    entries_.push_back(entry);
  }

  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }
  const wchar_t* TextOf(const Text& text) const {
    return texts_.data() + text.offset;
  }

 private:
  Text Copy(const cef_string_t& text) {
    Text copy = {texts_.size(), text.length};
    if (text.length)
      texts_.insert(texts_.end(), text.str, text.str + text.length);
    return copy;
  }

  std::vector<Entry> entries_;
  std::vector<wchar_t> texts_;
};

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
        cookies_->Reserve(static_cast<size_t>(total));
      cookies_->Append(cookie);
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
  const int count = static_cast<int>(cookies.entries().size());
  if (count == 0) {
    if (listing == Listing::kAll)
      callback(0, nullptr, nullptr, nullptr, 0, 0, 0, nullptr, user);
    return;
  }
  for (const CookieList::Entry& cookie : cookies.entries()) {
    const zinc::AnsiArg name(cookies.TextOf(cookie.name), cookie.name.length);
    const zinc::AnsiArg value(cookies.TextOf(cookie.value),
                              cookie.value.length);
    const zinc::AnsiArg domain(cookies.TextOf(cookie.domain),
                               cookie.domain.length);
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
  zinc::WithHandle(manager, [&](CefCookieManager& target) {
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
