// Listing a store of 10,000 cookies through ZincCookieGetAllCookies (the
// visit, the copies, the ANSI texts, one host call per cookie) against
// visiting the same store directly with a CEF visitor and waiting for its
// end, as a CEF client would.
#include <windows.h>

#include <stdio.h>

#include <atomic>
#include <string>

#include "bench.h"
#include "include/cef_cookie.h"
#include "zincaro.h"

namespace {

const int kCookies = 10000;

volatile int g_sink = 0;

void ZINC_CALLBACK CountCookie(int count, const char* name, const char* value,
                               const char* domain, int secure, int httponly,
                               int has_expires, const ZincTime* expires,
                               void* user) {
  g_sink += count + name[0] + value[0] + domain[0];
}

// Reads each cookie's texts as the host callback does, and signals its end
// when CEF lets it go.
class DirectVisitor : public CefCookieVisitor {
 public:
  explicit DirectVisitor(HANDLE done) : done_(done) {}
  ~DirectVisitor() override { SetEvent(done_); }
  bool Visit(const CefCookie& cookie, int count, int total,
             bool& deleteCookie) override {
    g_sink += total + cookie.name.str[0] + cookie.value.str[0] +
              cookie.domain.str[0];
    return true;
  }

 private:
  HANDLE done_;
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
  const bench::Pair pair = bench::MedianPairNanos(
      [&] { ZincCookieGetAllCookies(handle, CountCookie, nullptr); },
      [&] { VisitDirectly(manager, done); }, kCookies);
  const bool met =
      bench::Report("ZincCookieGetAllCookies, 10000 cookies", pair.measured,
                    "direct visit of the same store", pair.baseline, 1.5);
  CloseHandle(done);
  ZincQuitProcess();
  return met ? 0 : 1;
}
