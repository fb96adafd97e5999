// Listing a store of 10,000 cookies through ZincCookieGetAllCookies (the
// visit, the copies, the ANSI texts, one host call per cookie) against
// visiting the same store directly with a CEF visitor and waiting for its
// end, as a CEF client would.
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include <atomic>
#include <string>
#include <vector>

#include "bench.h"
#include "include/cef_cookie.h"
#include "zincaro.h"

namespace {

const int kCookies = 10000;

// What one listing delivered: the calls, and those whose cookie was not
// one the store holds (its number in name and value, a domain, the count).
struct Listing {
  int calls = 0;
  int wrong = 0;
  std::vector<char> seen = std::vector<char>(kCookies);

  // Counts the cookie numbered by the five digits at |digits| as seen;
  // false when it is out of range or was seen before.
  template <typename Unit>
  bool See(const Unit* digits) {
    int number = 0;
    for (int i = 0; i < 5; ++i)
      number = number * 10 + (digits[i] - '0');
    if (number < 0 || number >= kCookies || seen[number])
      return false;
    seen[number] = 1;
    return true;
  }
};

const size_t kNumberInName = 6;    // "cookie" then five digits
const size_t kNumberInValue = 23;  // "value-of-cookie-number-" then five

void ZINC_CALLBACK CountCookie(int count, const char* name, const char* value,
                               const char* domain, int secure, int httponly,
                               int has_expires, const ZincTime* expires,
                               void* user) {
  Listing* listing = static_cast<Listing*>(user);
  ++listing->calls;
  if (count != kCookies || strlen(name) != kNumberInName + 5 ||
      strlen(value) != kNumberInValue + 5 ||
      memcmp(name + kNumberInName, value + kNumberInValue, 5) != 0 ||
      !domain[0] || !listing->See(name + kNumberInName))
    ++listing->wrong;
}

// Reads each cookie's texts as the host callback does, and signals its end
// when CEF lets it go.
class DirectVisitor : public CefCookieVisitor {
 public:
  explicit DirectVisitor(HANDLE done) : done_(done) {}
  ~DirectVisitor() override { SetEvent(done_); }
  bool Visit(const CefCookie& cookie, int count, int total,
             bool& deleteCookie) override {
    // The same look at the cookie as the host callback's.
    ++listing_.calls;
    if (total != kCookies || cookie.name.length != kNumberInName + 5 ||
        cookie.value.length != kNumberInValue + 5 ||
        wmemcmp(cookie.name.str + kNumberInName,
                cookie.value.str + kNumberInValue, 5) != 0 ||
        !cookie.domain.length || !listing_.See(cookie.name.str + kNumberInName))
      ++listing_.wrong;
    return true;
  }

 private:
  HANDLE done_;
  Listing listing_;
  IMPLEMENT_REFCOUNTING(DirectVisitor);
};

void VisitDirectly(const CefRefPtr<CefCookieManager>& manager, HANDLE done) {
  ResetEvent(done);
  manager->VisitAllCookies(new DirectVisitor(done));
  WaitForSingleObject(done, INFINITE);
}

}  // namespace

int main() {
  if (!bench::Start(nullptr))
    return 2;
  printf("cookie benchmarks (ANSI code page %u)\n", GetACP());

  CefRefPtr<CefCookieManager> manager =
      CefCookieManager::CreateManager("", false, nullptr);
  if (!manager)
    return 3;
  for (int i = 0; i < kCookies; ++i) {
    char name[32], value[64];
    snprintf(name, sizeof(name), "cookie%05d", i);
    snprintf(value, sizeof(value), "value-of-cookie-number-%05d", i);
    CefCookie cookie;
    CefString(&cookie.name) = name;
    CefString(&cookie.value) = value;
    CefString(&cookie.path) = i % 2 ? "/" : "/app";
    cookie.has_expires = i % 3 == 0;
    cookie.expires.year = 2100;
    cookie.expires.month = 1;
    cookie.expires.day_of_month = 1;
    manager->SetCookie(i % 5 ? "http://bench.test/app/page"
                             : "http://www.bench.test/app/page",
                       cookie, nullptr);
  }
  HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  VisitDirectly(manager, done);  // after every set

  ZincCookieManager* handle =
      reinterpret_cast<ZincCookieManager*>(manager.get());
  // Every listing must deliver each of the store's cookies once.
  Listing listing;
  bool right = true;
  const bench::Pair pair = bench::MedianPairNanos(
      [&] { ZincCookieGetAllCookies(handle, CountCookie, &listing); },
      [&] { VisitDirectly(manager, done); }, kCookies, 15,
      [&] {
        right &= listing.calls == kCookies && listing.wrong == 0;
        listing = Listing();
      });
  const bool met = bench::Report(
      "ZincCookieGetAllCookies, 10000 cookies", pair,
      "direct visit of the same store", 1.5,
      bench::Check(right, "the cookies listed"));
  CloseHandle(done);
  // CEF is not shut down; end at once, as hosts do (ZincQuitProcess, which
  // would end with 0), but with the benchmark's verdict as exit code.
  fflush(stdout);
  TerminateProcess(GetCurrentProcess(), met ? 0 : 1);
  return met ? 0 : 1;
}
