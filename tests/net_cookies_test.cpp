// The library's cookie exports as a host calls them, document.cookie on
// the library's browsers, and cookies over the loopback server both ways.
#include <windows.h>

#include <string.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/cef_control.h"
#include "include/cef_browser.h"
#include "include/cef_cookie.h"
#include "include/cef_task.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_server.h"
#include "support/test_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::LiveCount;
using browser_fixture::RunOn;

// ---------------------------------------------------------------------------
// The library's exports, as a host calls them.

// One call of a host's cookie callback.
struct CookieCall {
  // -1 marks a field no call has filled, which keeps it apart from a reported 0 or 1.
  int count = -1;
  // A null text and an empty one mean different things to these tests, so null is kept as an
  // absent value.
  std::optional<std::string> name, value, domain;
  int secure = -1, httponly = -1, has_expires = -1;
  // Kept beside the copied time, because a null pointer and a record of zeros would otherwise look
  // the same.
  bool expires_null = true;
  ZincTime expires = {};
  void* user = nullptr;
  DWORD thread = 0;
};

// Null becomes no value and "" becomes an empty string.
std::optional<std::string> Text(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// |user| is the CookieLog the calls go to.
struct CookieLog {
  // Held while a call is added, as calls may come on a thread other than the test's. The tests
  // read |calls| without it, once the listing has returned.
  std::mutex lock;
  std::vector<CookieCall> calls;
};

// Copies everything out of the arguments, so that nothing in the log depends on pointers lent for
// the call. |user| is cast unchecked: each listing given this callback must pass a CookieLog.
void ZINC_CALLBACK RecordCookie(int count,
                                const char* name,
                                const char* value,
                                const char* domain,
                                int secure,
                                int httponly,
                                int has_expires,
                                const ZincTime* expires,
                                void* user) {
  CookieCall call;
  call.count = count;
  call.name = Text(name);
  call.value = Text(value);
  call.domain = Text(domain);
  call.secure = secure;
  call.httponly = httponly;
  call.has_expires = has_expires;
  call.expires_null = expires == nullptr;
  if (expires)
    call.expires = *expires;
  call.user = user;
  call.thread = GetCurrentThreadId();
  CookieLog* log = static_cast<CookieLog*>(user);
  std::lock_guard<std::mutex> guard(log->lock);
  log->calls.push_back(call);
}

// The handle is the same pointer under another type, with no reference added. It is good only
// while |manager| or another reference keeps the object alive, and must not be released by itself.
ZincCookieManager* Handle(const CefRefPtr<CefCookieManager>& manager) {
  return reinterpret_cast<ZincCookieManager*>(manager.get());
}

// The log is a local, so this works only because the export makes its last call before it returns.
// An empty store still makes one call, so the result then has one entry with count 0 and is not
// empty.
std::vector<CookieCall> ListAll(ZincCookieManager* manager) {
  CookieLog log;
  ZincCookieGetAllCookies(manager, RecordCookie, &log);
  return log.calls;
}

// Unlike ListAll, a listing with no match makes no call and gives an empty vector.
// |include_httponly| is passed on as it is, so that a test can hand over a value such as 0x100.
std::vector<CookieCall> ListUrl(ZincCookieManager* manager,
                                const char* url,
                                ZincBool include_httponly) {
  CookieLog log;
  ZincCookieGetUrlCookies(manager, url, include_httponly, RecordCookie, &log);
  return log.calls;
}

// Joins the names in the order of the calls. The single call for an empty store has a null name,
// so it shows as "(null)", while no calls at all give "".
std::string CallNames(const std::vector<CookieCall>& calls) {
  std::string names;
  for (const CookieCall& c : calls)
    names += (names.empty() ? "" : ",") + c.name.value_or("(null)");
  return names;
}

// Mind that the weekday comes before the day of the month: HostTime(2100, 6, 3, 9, 10, 18, 14) is
// Wednesday, 9 June 2100, 10:18:14, with Sunday as 0. Fields not set here stay zero, which the
// memcmp checks depend on.
ZincTime HostTime(int year,
                  int month,
                  int day_of_week,
                  int day,
                  int hour,
                  int minute,
                  int second) {
  ZincTime t = {};
  t.year = year;
  t.month = month;
  t.day_of_week = day_of_week;
  t.day_of_month = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

class CookieExports : public test_support::CodePageTest {
 protected:
  void SetUp() override {
    CodePageTest::SetUp();
    // Each test gets a manager of its own, so exact counts and name lists do not depend on what
    // other tests stored.
    manager_ = CefCookieManager::CreateManager("", false, nullptr);
    ASSERT_TRUE(manager_);
  }
  // Lent for as long as the fixture lives; tests do not release it.
  ZincCookieManager* manager() { return Handle(manager_); }

  CefRefPtr<CefCookieManager> manager_;
};

TEST_F(CookieExports, NullArgumentsTouchNothing) {
  EXPECT_TRUE(ListAll(nullptr).empty());
  EXPECT_TRUE(ListUrl(nullptr, "http://example.com/", 1).empty());
  EXPECT_EQ(ZincCookieSetCookie(nullptr, "k", "v", "http://example.com/", 0, 0,
                                0, nullptr),
            0);
  EXPECT_EQ(ZincCookieDeleteCookie(nullptr, nullptr, nullptr), 0);
  ZincCookieFlushStore(nullptr);
  EXPECT_EQ(ZincBrowserHostGetCookieManager(nullptr), nullptr);
  // No call for a URL listing without a URL, even with cookies there.
  ASSERT_EQ(ZincCookieSetCookie(manager(), "k", "v", "http://example.com/", 0,
                                0, 0, nullptr),
            1);
  // The store holds "k" by now, so an empty result comes from the missing URL and not from a lack
  // of cookies.
  EXPECT_TRUE(ListUrl(manager(), nullptr, 1).empty());
  EXPECT_TRUE(ListUrl(manager(), "", 1).empty());
  // A null callback is never called; the listing still ends.
  ZincCookieGetAllCookies(manager(), nullptr, nullptr);
  // The exports kept for older hosts change nothing.
  ZincCookieGetCookieMerge(manager());
  ZincCookieSetCookieMerge(manager());
  ZincCookieSetStoragePath(manager());
  // One check for all the calls above: the store still holds just the cookie set before them.
  EXPECT_EQ(CallNames(ListAll(manager())), "k");
}

TEST_F(CookieExports, AnEmptyStoreListsOnceWithCountZero) {
  // The log is declared here, not through ListAll, because its address is compared with |user|
  // below.
  CookieLog log;
  ZincCookieGetAllCookies(manager(), RecordCookie, &log);
  // A host hears of an empty store through one call with count 0 and null texts. A URL listing
  // without a match stays silent, as the last check shows.
  ASSERT_EQ(log.calls.size(), 1u);
  const CookieCall& call = log.calls[0];
  EXPECT_EQ(call.count, 0);
  EXPECT_FALSE(call.name);
  EXPECT_FALSE(call.value);
  EXPECT_FALSE(call.domain);
  EXPECT_EQ(call.secure, 0);
  EXPECT_EQ(call.httponly, 0);
  EXPECT_EQ(call.has_expires, 0);
  EXPECT_TRUE(call.expires_null);
  EXPECT_EQ(call.user, &log);
  // The callback runs on the thread that asked, before the export returns.
  EXPECT_EQ(call.thread, GetCurrentThreadId());
  EXPECT_TRUE(ListUrl(manager(), "http://example.com/", 1).empty());
}

TEST_F(CookieExports, ListingsReportEveryCookieWithTheCountOnEachCall) {
  // The weekday has to be right for the date, since the whole record is compared with the one read
  // back.
  const ZincTime expiry = HostTime(2100, 6, 3, 9, 10, 18, 14);
  ASSERT_EQ(ZincCookieSetCookie(manager(), "first", "1", "http://example.com/",
                                1, 0, 1, &expiry),
            1);
  // Three cookies that differ in one respect each: "first" is secure and has an expiry, "second"
  // is HttpOnly with an empty value, and "third" belongs to another host.
  ASSERT_EQ(ZincCookieSetCookie(manager(), "second", "", "http://example.com/",
                                0, 1, 0, nullptr),
            1);
  ASSERT_EQ(ZincCookieSetCookie(manager(), "third", "3",
                                "http://www.example.com/", 0, 0, 0, nullptr),
            1);
  CookieLog log;
  ZincCookieGetAllCookies(manager(), RecordCookie, &log);
  ASSERT_EQ(CallNames(log.calls), "first,second,third");
  // Each call carries the total, 3, and not its own position. The expiry pointer is set even for
  // cookies without an expiry, and then points at a record of zeros.
  for (const CookieCall& call : log.calls) {
    EXPECT_EQ(call.count, 3);
    EXPECT_EQ(call.user, &log);
    EXPECT_EQ(call.thread, GetCurrentThreadId());
    EXPECT_FALSE(call.expires_null);
  }
  const CookieCall& first = log.calls[0];
  EXPECT_EQ(first.value, "1");
  EXPECT_EQ(first.domain, "example.com");
  EXPECT_EQ(first.secure, 1);
  EXPECT_EQ(first.httponly, 0);
  EXPECT_EQ(first.has_expires, 1);
  EXPECT_EQ(memcmp(&first.expires, &expiry, sizeof(expiry)), 0);
  // An empty value after a non-empty one is empty, not the one before.
  const CookieCall& second = log.calls[1];
  EXPECT_EQ(second.value, "");
  EXPECT_EQ(second.httponly, 1);
  EXPECT_EQ(second.has_expires, 0);
  const ZincTime zero = {};
  EXPECT_EQ(memcmp(&second.expires, &zero, sizeof(zero)), 0);
  EXPECT_EQ(log.calls[2].domain, "www.example.com");

  // A URL listing: only what goes with the URL; HttpOnly ones on request,
  // the flag read from its low byte.
  std::vector<CookieCall> url = ListUrl(manager(), "http://example.com/", 1);
  EXPECT_EQ(CallNames(url), "second");  // "first" is secure
  // The count is that of the matching cookies, 1, not of the three in the store.
  EXPECT_EQ(url[0].count, 1);
  // 0x100 is nonzero, but its low byte is 0, so HttpOnly cookies stay out. "second" drops out for
  // that, "first" for being secure and "third" for its host.
  EXPECT_TRUE(ListUrl(manager(), "http://example.com/", 0x100).empty());
  // Over https the secure cookie matches, and now "second" is missing because HttpOnly ones were
  // not asked for.
  EXPECT_EQ(CallNames(ListUrl(manager(), "https://example.com/", 0)), "first");
}

TEST_F(CookieExports, SetCookieTakesUtf8AndItsFlagsLowBytes) {
  // Names and values go in as UTF-8 and come back from the listing in the ANSI code page, so the
  // checks below compare with |present_bytes|.
  const std::string name = "n" + facts_.present_utf8;
  const std::string value = "v" + facts_.present_utf8;
  ASSERT_EQ(
      ZincCookieSetCookie(manager(), name.c_str(), value.c_str(),
                          "http://example.com/", 0x100, 0x200, 0x300, nullptr),
      1);
  // Null texts are empty ones; a null expiry leaves the record zero.
  ASSERT_EQ(ZincCookieSetCookie(manager(), "nulls", nullptr,
                                "http://example.com/", 0, 0, 1, nullptr),
            1);
  std::vector<CookieCall> calls = ListAll(manager());
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "n" + facts_.present_bytes);
  EXPECT_EQ(calls[0].value, "v" + facts_.present_bytes);
  // 0x100, 0x200 and 0x300 all have a low byte of 0, so the three flags read as off.
  EXPECT_EQ(calls[0].secure, 0);
  EXPECT_EQ(calls[0].httponly, 0);
  EXPECT_EQ(calls[0].has_expires, 0);
  EXPECT_EQ(calls[1].value, "");
  // The expiry flag was passed as 1 but without a time, and the cookie is listed as having none.
  EXPECT_EQ(calls[1].has_expires, 0);
  const ZincTime zero = {};
  EXPECT_EQ(memcmp(&calls[1].expires, &zero, sizeof(zero)), 0);
  // A URL CEF refuses, and a null one.
  EXPECT_EQ(
      ZincCookieSetCookie(manager(), "k", "v", "not a url", 0, 0, 0, nullptr),
      0);
  EXPECT_EQ(ZincCookieSetCookie(manager(), "k", "v", nullptr, 0, 0, 0, nullptr),
            0);
  // A cookie the store refuses is taken but not set.
  EXPECT_EQ(ZincCookieSetCookie(manager(), "k", "a;b", "http://example.com/", 0,
                                0, 0, nullptr),
            1);
  // The return value 1 for "a;b" says only that the request was taken. The listing tells whether
  // the cookie was stored, and it still has two.
  EXPECT_EQ(ListAll(manager()).size(), 2u);
}

TEST_F(CookieExports, DeleteCookieByUrlNameOrEverything) {
  // Fills the store in the order x, y for a.test, then x, y for b.test. The |left| strings below
  // rely on that order.
  auto fill = [&] {
    for (const char* url : {"http://a.test/", "http://b.test/"}) {
      for (const char* name : {"x", "y"})
        ZincCookieSetCookie(manager(), name, "1", url, 0, 0, 0, nullptr);
    }
  };
  struct DeleteCase {
    const char* url;
    const char* name;
    const char* left;
  };
  // Deleting x at a.test leaves y there and both at b.test: "y,x,y". Without a name all of a.test
  // goes. Without a URL the name is ignored and the whole store goes, which the listing shows as
  // its one nameless call.
  const DeleteCase kCases[] = {
      {"http://a.test/", "x", "y,x,y"},
      {"http://a.test/", nullptr, "x,y"},
      {"http://a.test/", "", "x,y"},
      {nullptr, "x", "(null)"},
      {"", "x", "(null)"},
      {nullptr, nullptr, "(null)"},
  };
  for (const DeleteCase& c : kCases) {
    SCOPED_TRACE(std::string(c.url ? c.url : "null") + " / " +
                 (c.name ? c.name : "null"));
    // Each row leaves cookies behind, so the store is emptied before it is filled again.
    ZincCookieDeleteCookie(manager(), nullptr, nullptr);
    fill();
    EXPECT_EQ(ZincCookieDeleteCookie(manager(), c.url, c.name), 1);
    EXPECT_EQ(CallNames(ListAll(manager())), c.left);
  }
  // A URL that cannot be read answers 0, whereas each deletion in the table answers 1.
  EXPECT_EQ(ZincCookieDeleteCookie(manager(), "not a url", "x"), 0);
}

TEST_F(CookieExports, ListingsOnTheIoThreadEndAtOnce) {
  ASSERT_EQ(ZincCookieSetCookie(manager(), "k", "v", "http://example.com/", 0,
                                0, 0, nullptr),
            1);
  CookieLog all, url;
  // The logs are locals captured by reference and are read right below, so the task must have
  // finished when RunOn returns.
  RunOn(TID_IO, [&] {
    ZincCookieGetAllCookies(manager(), RecordCookie, &all);
    ZincCookieGetUrlCookies(manager(), "http://example.com/", 1, RecordCookie,
                            &url);
  });
  // Asked on the IO thread, the store reports count 0 although it holds "k": cookies are visited
  // on that thread, so a wait there would never end. A host must not take this 0 for an empty
  // store.
  ASSERT_EQ(all.calls.size(), 1u);
  EXPECT_EQ(all.calls[0].count, 0);
  EXPECT_EQ(all.calls[0].thread, cef_control::ThreadIdOf(TID_IO));
  // The URL listing ends without a call, as it does when nothing matches.
  EXPECT_TRUE(url.calls.empty());
  // Elsewhere the same store lists its cookie.
  EXPECT_EQ(CallNames(ListAll(manager())), "k");
}

TEST_F(CookieExports, TheGlobalManagerIsTheHostsToRelease) {
  // Taken before the global manager is fetched, so the last check can tell whether ZincRelease
  // gave back all that the fetch had added.
  const int managers_at_start = LiveCount("CefCookieManager");
  ZincCookieManager* global = ZincCookieInitFromGlobal();
  ASSERT_NE(global, nullptr);
  EXPECT_TRUE(ZincHasOenRef(global));
  // The global store is shared by the whole process, so it is emptied before use and again at the
  // end.
  EXPECT_EQ(ZincCookieDeleteCookie(global, nullptr, nullptr), 1);
  ASSERT_EQ(ZincCookieSetCookie(global, "g", "1", "http://global.test/", 0, 0,
                                0, nullptr),
            1);
  // The listing runs after the set on the IO thread; what goes with a
  // request for the URL has it then.
  EXPECT_EQ(CallNames(ListAll(global)), "g");
  EXPECT_EQ(CallNames(ListUrl(global, "http://global.test/", 0)), "g");
  ZincCookieFlushStore(global);
  EXPECT_EQ(ZincCookieDeleteCookie(global, nullptr, nullptr), 1);
  // The fetch gave the caller a reference, which is handed back here. The handle may not be used
  // after this.
  ZincRelease(global);
  EXPECT_TRUE(
      browser_fixture::WaitForLiveCount("CefCookieManager", managers_at_start));
}

// Pages on a browser, through the library's browsers.
class CookiePages : public js_support::ScriptPageTest {
 protected:
  // A browser showing |html| as the document of |url|.
  CefRefPtr<CefBrowser> Show(const std::string& url,
                             const std::string& html,
                             ZincTypeRcs* context_settings = nullptr) {
    // Starts on a blank page and puts the document in afterwards, so that made-up hosts such as
    // cookie.test are never looked up.
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, "about:blank", 0, 0, 320, 240, context_settings);
    // A fatal assertion needs a void function, so failure is recorded here and a null browser
    // returned. Callers have to check for it.
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    // Counted before LoadString, so the wait below needs one load more than the blank page's and
    // cannot be met by that one.
    const size_t loads =
        browser_fixture::MainFrameLoads(browser->GetIdentifier());
    // The document takes |url| as its address, and that decides which cookies document.cookie
    // reads and writes.
    browser->GetMainFrame()->LoadString(html, url);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
    return browser;
  }

  // The cookie manager of |browser|'s request context, through the host
  // as a host gets it: ZincBrowserGetHost gives a reference of its own,
  // held for the call. (The host object GetHost returns may be a fresh one
  // that goes with its last reference, as through CEF's C interface.)
  static ZincCookieManager* CookieManagerOf(
      const CefRefPtr<CefBrowser>& browser) {
    ZincBrowserHost* host =
        ZincBrowserGetHost(reinterpret_cast<ZincBrowser*>(browser.get()));
    EXPECT_NE(host, nullptr);
    // The manager comes with a reference of its own, so it stays usable after the host is
    // released. The caller must release it.
    ZincCookieManager* manager = ZincBrowserHostGetCookieManager(host);
    ZincRelease(host);
    return manager;
  }

  std::string DocumentCookie(const CefRefPtr<CefBrowser>& browser) {
    js_support::EvalResult result =
        js_support::Eval(browser->GetMainFrame(), "document.cookie");
    // document.cookie is a string, and 4 is the kind expected for it. A result without text
    // becomes "(none)", which no expected cookie list equals.
    EXPECT_EQ(result.kind, 4);
    return result.text.value_or("(none)");
  }
};

TEST_F(CookiePages, DocumentCookieReadsAndWritesTheStoreButNotHttpOnly) {
  ZincCookieManager* global = ZincCookieInitFromGlobal();
  ASSERT_NE(global, nullptr);
  // Clears what earlier tests may have left in the shared store, since exact lists are expected
  // below.
  ZincCookieDeleteCookie(global, nullptr, nullptr);
  ASSERT_EQ(ZincCookieSetCookie(global, "a", "1", "http://cookie.test/", 0, 0,
                                0, nullptr),
            1);
  ASSERT_EQ(ZincCookieSetCookie(global, "h", "secret", "http://cookie.test/", 0,
                                1, 0, nullptr),
            1);
  CefRefPtr<CefBrowser> browser =
      Show("http://cookie.test/page", "<html><body>c</body></html>");
  ASSERT_TRUE(browser);
  // "h" is in the store for this URL too, but it is HttpOnly and so hidden from script.
  EXPECT_EQ(DocumentCookie(browser), "a=1");

  // Of the three writes only "s" succeeds. Script can neither replace the HttpOnly "h", which has
  // the same name, host and path, nor create an HttpOnly cookie such as "x".
  js_support::Eval(browser->GetMainFrame(), "document.cookie = 's=2; path=/'");
  js_support::Eval(browser->GetMainFrame(), "document.cookie = 'h=script'");
  js_support::Eval(browser->GetMainFrame(),
                   "document.cookie = 'x=1; HttpOnly'");
  EXPECT_EQ(DocumentCookie(browser), "a=1; s=2");
  std::vector<CookieCall> calls = ListUrl(global, "http://cookie.test/", 1);
  ASSERT_EQ(CallNames(calls), "a,h,s");
  // Index 1 is "h" in the order just checked. Its value shows that the script's write did not get
  // through.
  EXPECT_EQ(calls[1].value, "secret");
  // The browser's own manager is the global one here.
  ZincCookieManager* own = CookieManagerOf(browser);
  ASSERT_NE(own, nullptr);
  // The same three names through the browser's manager show that both handles lead to one store.
  EXPECT_EQ(CallNames(ListAll(own)), "a,h,s");
  // A reference separate from |global|, so each of the two is released once.
  ZincRelease(own);
  ZincCookieDeleteCookie(global, nullptr, nullptr);
  ZincRelease(global);
}

TEST_F(CookiePages, ABrowserWithItsOwnContextHasItsOwnCookies) {
  ZincTypeRcs* settings = ZincTypeRcsCreate();
  CefRefPtr<CefBrowser> browser =
      Show("http://own.test/", "<html><body>o</body></html>", settings);
  // The settings are needed only while the browser is being created, so they go before the browser
  // is used, and also when its creation failed.
  ZincTypeRcsDestoryed(settings);
  ASSERT_TRUE(browser);
  ZincCookieManager* own = CookieManagerOf(browser);
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(ZincHasOenRef(own));
  js_support::Eval(browser->GetMainFrame(), "document.cookie = 'mine=1'");
  // The whole store is listed, so this also shows that nothing from the global store has leaked
  // in.
  EXPECT_EQ(CallNames(ListAll(own)), "mine");
  ZincCookieManager* global = ZincCookieInitFromGlobal();
  // Only this URL is asked for, so cookies that other tests left in the global store do not
  // matter.
  EXPECT_TRUE(ListUrl(global, "http://own.test/", 1).empty());
  ZincRelease(global);
  ZincRelease(own);
}

// Over the loopback server: what the server sets, the host lists; what the
// host sets, the server receives.
class ServerCookies : public CookiePages {
 protected:
  void SetUp() override {
    CookiePages::SetUp();
    // Port 0 means that no server is running. Being fatal, this stops SetUp before |global_| is
    // set.
    ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
    global_ = ZincCookieInitFromGlobal();
    ASSERT_NE(global_, nullptr);
    // The listings below expect exact names and counts, so the shared store has to start empty.
    ZincCookieDeleteCookie(global_, nullptr, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when SetUp stopped early, and then there is no manager to clear or
    // release.
    if (global_) {
      // Empties the store while the handle is still held, so that later tests in the process do
      // not see these cookies.
      ZincCookieDeleteCookie(global_, nullptr, nullptr);
      ZincRelease(global_);
    }
    CookiePages::TearDown();
  }

  // A real request to the server, unlike Show, so the page's cookies travel in HTTP headers. On
  // failure it returns null, which callers check.
  CefRefPtr<CefBrowser> Open(const std::string& path) {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, test_server::HttpUrl(path));
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser;
  }

  ZincCookieManager* global_ = nullptr;
};

TEST_F(ServerCookies, CookiesTheServerSetsAreListedWithTheirFields) {
  CefRefPtr<CefBrowser> browser = Open("/cookies/set");
  ASSERT_TRUE(browser);
  std::vector<CookieCall> calls = ListAll(global_);
  // The order matters beyond this line: the checks below use index 2 for srv_exp and index 5 for
  // srv_sub.
  ASSERT_EQ(CallNames(calls),
            "srv_plain,srv_http,srv_exp,srv_host,srv_sec,srv_sub");
  // Each flag belongs to one cookie only, so the loop also shows that no flag spills over to its
  // neighbours.
  for (const CookieCall& call : calls) {
    SCOPED_TRACE(*call.name);
    EXPECT_EQ(call.count, 6);
    EXPECT_EQ(call.domain, "127.0.0.1");
    EXPECT_EQ(call.httponly, *call.name == "srv_http" ? 1 : 0);
    EXPECT_EQ(call.secure, *call.name == "srv_sec" ? 1 : 0);
    EXPECT_EQ(call.has_expires, *call.name == "srv_exp" ? 1 : 0);
  }
  const ZincTime expected = HostTime(2100, 6, 3, 9, 10, 18, 14);
  // Holds for all fields at once, the weekday included, which the library has to supply along with
  // the date.
  EXPECT_EQ(memcmp(&calls[2].expires, &expected, sizeof(expected)), 0);
  EXPECT_EQ(calls[0].value, "1");
  EXPECT_EQ(calls[5].value, "7");
  // The page's script sees what is neither HttpOnly nor secure.
  EXPECT_EQ(DocumentCookie(browser),
            "srv_plain=1; srv_exp=3; srv_host=4; srv_sub=7");
  // An http listing leaves the secure one out.
  EXPECT_EQ(CallNames(ListUrl(global_, test_server::HttpUrl("/").c_str(), 1)),
            "srv_plain,srv_http,srv_exp,srv_host,srv_sub");
}

TEST_F(ServerCookies, CookiesTheHostSetsReachTheServerAndThePage) {
  // The cookies are set for the server's own root address, so they go with each path requested
  // from it.
  const std::string url = test_server::HttpUrl("/");
  ASSERT_EQ(ZincCookieSetCookie(global_, "host_set", "hv", url.c_str(), 0, 0, 0,
                                nullptr),
            1);
  ASSERT_EQ(ZincCookieSetCookie(global_, "host_http", "hh", url.c_str(), 0, 1,
                                0, nullptr),
            1);
  // Another host's cookie stays at home.
  ASSERT_EQ(ZincCookieSetCookie(global_, "elsewhere", "1",
                                "http://elsewhere.test/", 0, 0, 0, nullptr),
            1);
  CefRefPtr<CefBrowser> browser = Open("/cookies/echo");
  ASSERT_TRUE(browser);
  js_support::EvalResult title =
      js_support::Eval(browser->GetMainFrame(), "document.title");
  // The echo page's title is the Cookie header as the server received it. It includes the HttpOnly
  // cookie, which document.cookie in the next check leaves out, and not the one for
  // elsewhere.test.
  EXPECT_EQ(title.text, "host_set=hv; host_http=hh");
  EXPECT_EQ(DocumentCookie(browser), "host_set=hv");
  // Deleted, it is no longer sent.
  ASSERT_EQ(ZincCookieDeleteCookie(global_, url.c_str(), "host_set"), 1);
  // HttpOnly cookies are included here, so the one left is "host_http".
  ASSERT_EQ(ListUrl(global_, url.c_str(), 1).size(), 1u);
  // Read before LoadURL, so that the wait is for the second load and not satisfied by the first.
  const size_t loads =
      browser_fixture::MainFrameLoads(browser->GetIdentifier());
  browser->GetMainFrame()->LoadURL(test_server::HttpUrl("/cookies/echo?2"));
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
  title = js_support::Eval(browser->GetMainFrame(), "document.title");
  EXPECT_EQ(title.text, "host_http=hh");
}

TEST_F(ServerCookies, AListingFromTheResourceLoadSlotEndsAtOnce) {
  ASSERT_EQ(
      ZincCookieSetCookie(global_, "k", "v", test_server::HttpUrl("/").c_str(),
                          0, 0, 0, nullptr),
      1);
  // Captured by reference in the hook, and read only after the page has loaded.
  CookieLog all, url;
  // Atomic because the hook counts on the IO thread while the test reads the number on its own.
  std::atomic<int> hooked{0};
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnBeforeResourceLoad),
      [&](const browser_fixture::SlotCall&) {
        // The slot may be called for more than one resource. Only the first call lists, so that
        // exactly one entry is expected in |all|.
        if (hooked++ == 0) {
          ZincCookieGetAllCookies(global_, RecordCookie, &all);
          ZincCookieGetUrlCookies(global_, test_server::HttpUrl("/").c_str(), 1,
                                  RecordCookie, &url);
        }
      });
  CefRefPtr<CefBrowser> browser = Open("/cookies/echo");
  ASSERT_TRUE(browser);
  ASSERT_GT(hooked.load(), 0) << "slot 21 was not called for the page";
  ASSERT_EQ(all.calls.size(), 1u);
  // Count 0 although "k" is in the store, because this slot runs on the IO thread, where listings
  // end without visiting cookies.
  EXPECT_EQ(all.calls[0].count, 0);
  EXPECT_EQ(all.calls[0].thread, cef_control::ThreadIdOf(TID_IO));
  EXPECT_TRUE(url.calls.empty());
  // The load went on and carried the cookie.
  js_support::EvalResult title =
      js_support::Eval(browser->GetMainFrame(), "document.title");
  // The echoed header shows both that the listings did not hold up the request and that the cookie
  // was there all along.
  EXPECT_EQ(title.text, "k=v");
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
