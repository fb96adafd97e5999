// The engine's cookies: its store with the browser's rules (Set-Cookie
// lines, domains, paths, expiry, the order of the Cookie header), its cookie
// managers (visits on the IO thread, SetCookie, DeleteCookies, FlushStore)
// and persistence that survives a failed write. The library's cookie
// exports and document.cookie are net_cookies_test.cpp's.
#include <windows.h>

#include <string.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/cef_control.h"
#include "include/cef_cookie.h"
#include "include/cef_request_context.h"
#include "include/cef_task.h"
#include "libcef/net/cookie_file.h"
#include "libcef/net/cookie_jar.h"
#include "libcef/net/cookie_rules.h"
#include "support/engine_start.h"
#include "support/test_support.h"

namespace {

using test_support::WaitUntil;

// ---------------------------------------------------------------------------
// Helpers: fresh stores, visits that wait, cookies as plain values.

// A cookie as the tests compare it.
struct Seen {
  std::string name, value, domain, path;
  bool secure = false, httponly = false, has_expires = false;
  cef_time_t expires = {};
  cef_time_t creation = {};
  cef_time_t last_access = {};
};

// Copies the strings out as UTF-8 and the times by value, so a Seen stays usable after the visit
// that supplied the cookie has returned.
Seen FromCef(const CefCookie& c) {
  Seen s;
  s.name = CefString(&c.name).ToString();
  s.value = CefString(&c.value).ToString();
  s.domain = CefString(&c.domain).ToString();
  s.path = CefString(&c.path).ToString();
  s.secure = c.secure != 0;
  s.httponly = c.httponly != 0;
  s.has_expires = c.has_expires != 0;
  s.expires = c.expires;
  s.creation = c.creation;
  s.last_access = c.last_access;
  return s;
}

// Joins the names in the order given, so a single string comparison checks which cookies came, how
// many and in what order: a, b and c give "a,b,c", and an empty list gives "".
std::string Names(const std::vector<Seen>& cookies) {
  std::string names;
  for (const Seen& c : cookies)
    names += (names.empty() ? "" : ",") + c.name;
  return names;
}

// What one visit did: the cookies, the (count, total) of every call, the
// threads, and when the visitor went.
struct VisitLog {
  // Guards the vectors, the set and visits_at_release, which the visitor writes on the thread that
  // runs the visits while the test waits on its own.
  std::mutex lock;
  std::vector<Seen> cookies;
  std::vector<std::pair<int, int>> counts;
  std::set<DWORD> threads;
  // Set last, by the visitor's destructor. Once a waiter reads true no further write can come,
  // which is why the tests then read the other fields without taking the lock.
  std::atomic<bool> released{false};
  size_t visits_at_release = 0;
};

// A visit has no completion callback, so the visitor's own end serves as the signal: it records
// each call in the shared log, and its destructor marks the log released when the last reference
// to it goes.
class RecordingVisitor : public CefCookieVisitor {
 public:
  // Deletes the cookie at |delete_at|; stops after |stop_after| visits.
  RecordingVisitor(std::shared_ptr<VisitLog> log,
                   int delete_at = -1,
                   int stop_after = -1)
      : log_(log), delete_at_(delete_at), stop_after_(stop_after) {}
  // The number of visits is stored before released turns true, so a waiter that sees the flag
  // finds the final count. log_ is a member and goes after this body, so the mutex still exists
  // when the guard unlocks it.
  ~RecordingVisitor() override {
    std::lock_guard<std::mutex> guard(log_->lock);
    log_->visits_at_release = log_->counts.size();
    log_->released = true;
  }
  bool Visit(const CefCookie& cookie,
             int count,
             int total,
             bool& deleteCookie) override {
    std::lock_guard<std::mutex> guard(log_->lock);
    // The cookie is copied rather than kept by reference, as the log is read long after this call.
    log_->cookies.push_back(FromCef(cookie));
    log_->counts.push_back({count, total});
    log_->threads.insert(GetCurrentThreadId());
    // count starts at 0, so a |delete_at| of 1 deletes the second cookie. The default of -1 equals
    // no index, and deleteCookie is then left as it came.
    if (count == delete_at_)
      deleteCookie = true;
    // Returning false ends the visit. With |stop_after| 3, counts 0 and 1 give 1 < 3 and 2 < 3 and
    // go on, while count 2 gives 3 < 3 and stops, so three cookies are seen. A negative value
    // never stops.
    return stop_after_ < 0 || count + 1 < stop_after_;
  }

 private:
  // Shared with the test, so the visitor can still write here without harm if the test has given
  // up waiting and dropped its own pointer.
  std::shared_ptr<VisitLog> log_;
  int delete_at_, stop_after_;
  IMPLEMENT_REFCOUNTING(RecordingVisitor);
};

// Visits every cookie of |manager| and waits until the visitor went.
std::shared_ptr<VisitLog> VisitAll(CefRefPtr<CefCookieManager> manager,
                                   int delete_at = -1,
                                   int stop_after = -1) {
  auto log = std::make_shared<VisitLog>();
  // The test holds no reference to the visitor after this statement. If it did, the destructor
  // would not run and the wait below would time out.
  EXPECT_TRUE(manager->VisitAllCookies(
      new RecordingVisitor(log, delete_at, stop_after)));
  EXPECT_TRUE(WaitUntil([&] { return log->released.load(); }));
  return log;
}

// Works as VisitAll does, but lists just the cookies that match |url|. With |include_httponly|
// false the HttpOnly ones are left out.
std::shared_ptr<VisitLog> VisitUrl(CefRefPtr<CefCookieManager> manager,
                                   const std::string& url,
                                   bool include_httponly) {
  auto log = std::make_shared<VisitLog>();
  manager->VisitUrlCookies(url, include_httponly, new RecordingVisitor(log));
  EXPECT_TRUE(WaitUntil([&] { return log->released.load(); }));
  return log;
}

// Returns a copy taken once the visit has ended, in the order the store lists cookies. Later
// changes to the store don't show in it, so tests call this again after each step.
std::vector<Seen> All(CefRefPtr<CefCookieManager> manager) {
  return VisitAll(manager)->cookies;
}

// A request context of its own, in memory unless given a folder.
CefRefPtr<CefRequestContext> FreshContext(const std::wstring& folder = L"",
                                          bool persist_session = false) {
  CefRequestContextSettings settings;
  // An empty |folder| leaves the cache path empty, and that is what keeps the context in memory.
  CefString(&settings.cache_path) = folder;
  settings.persist_session_cookies = persist_session;
  return CefRequestContext::CreateContext(settings, nullptr);
}

// A context and its manager, fed and read the way the network does.
struct Jar {
  // Must stay above manager: members are initialised in the order they are declared, and manager's
  // initialiser already uses context.
  CefRefPtr<CefRequestContext> context = FreshContext();
  CefRefPtr<CefCookieManager> manager =
      context->GetDefaultCookieManager(nullptr);

  // Stores the lines as if one response from |url| had carried them. Their order matters, since
  // cookies with paths of equal length are later listed oldest first.
  void Set(const std::string& url, const std::vector<std::string>& lines) {
    cookie_jar::StoreResponseCookies(context, url, lines);
  }
  // Gives the value of the Cookie header a request to |url| would carry, which is "" when no
  // cookie matches.
  std::string Line(const std::string& url) {
    return cookie_jar::CookieLineForRequest(context, url);
  }
  std::vector<Seen> Cookies() { return All(manager); }
};

// Completion callbacks that record their thread.
struct Completions {
  std::mutex lock;
  std::vector<int> results;
  std::set<DWORD> threads;
  // The result and the thread go in under one lock, so a waiter that sees the new count through
  // Count() also finds the thread of that callback in the set.
  void Add(int result) {
    std::lock_guard<std::mutex> guard(lock);
    results.push_back(result);
    threads.insert(GetCurrentThreadId());
  }
  // Takes the lock because it is polled from the test's thread while a callback may be adding a
  // result.
  size_t Count() {
    std::lock_guard<std::mutex> guard(lock);
    return results.size();
  }
};

class SetDone : public CefSetCookieCallback {
 public:
  explicit SetDone(std::shared_ptr<Completions> c) : c_(c) {}
  // The outcome becomes 1 or 0 so that it fits the same list of numbers the delete counts use.
  void OnComplete(bool success) override { c_->Add(success ? 1 : 0); }
  std::shared_ptr<Completions> c_;
  IMPLEMENT_REFCOUNTING(SetDone);
};

class DeleteDone : public CefDeleteCookiesCallback {
 public:
  explicit DeleteDone(std::shared_ptr<Completions> c) : c_(c) {}
  // Passed on unchanged, since a negative number is a real answer here: deleting by URL and name
  // reports -1.
  void OnComplete(int num_deleted) override { c_->Add(num_deleted); }
  std::shared_ptr<Completions> c_;
  IMPLEMENT_REFCOUNTING(DeleteDone);
};

class Done : public CefCompletionCallback {
 public:
  explicit Done(std::shared_ptr<Completions> c) : c_(c) {}
  // There is no outcome to record, so the 1 just marks that the callback came.
  void OnComplete() override { c_->Add(1); }
  std::shared_ptr<Completions> c_;
  IMPLEMENT_REFCOUNTING(Done);
};

CefCookie MakeCookie(const std::string& name, const std::string& value) {
  CefCookie cookie;
  CefString(&cookie.name) = name;
  CefString(&cookie.value) = value;
  return cookie;
}

// SetCookie, then the result its callback reported (-1: none came).
int SetAndWait(CefRefPtr<CefCookieManager> manager,
               const std::string& url,
               const CefCookie& cookie) {
  auto done = std::make_shared<Completions>();
  // The call itself was refused, as for a URL without a scheme, and no callback is awaited. This
  // differs from 0, where the call was accepted and the store then turned the cookie down.
  if (!manager->SetCookie(url, cookie, new SetDone(done)))
    return -2;
  if (!WaitUntil([&] { return done->Count() == 1; }))
    return -1;
  // Checked here so that every set the tests make through this helper also proves that its
  // callback ran on the IO thread.
  EXPECT_EQ(done->threads.count(cef_control::ThreadIdOf(TID_IO)), 1u);
  return done->results[0];
}

// DeleteCookies, then the count its callback reported (-2: refused, -3:
// no callback came).
int DeleteAndWait(CefRefPtr<CefCookieManager> manager,
                  const std::string& url,
                  const std::string& name) {
  auto done = std::make_shared<Completions>();
  if (!manager->DeleteCookies(url, name, new DeleteDone(done)))
    return -2;
  // The timeout has a value of its own because -1 is already a genuine result of a delete by URL
  // and name.
  if (!WaitUntil([&] { return done->Count() == 1; }))
    return -3;
  return done->results[0];
}

// True means that the callback came, and on the IO thread. It does not mean that the file was
// written: AFailedOrInterruptedWriteLeavesTheLastFile expects true from a flush whose write fails,
// so tests that care look at the file as well.
bool FlushAndWait(CefRefPtr<CefCookieManager> manager) {
  auto done = std::make_shared<Completions>();
  if (!manager->FlushStore(new Done(done)))
    return false;
  return WaitUntil([&] { return done->Count() == 1; }) &&
         done->threads.count(cef_control::ThreadIdOf(TID_IO)) == 1;
}

// A new empty folder under the temporary folder. Process ids come round
// again from run to run, so the name carries the time as well, and a name
// already taken is never reused.
std::wstring TempFolder(const wchar_t* name) {
  wchar_t base[MAX_PATH];
  // The path Windows returns ends in a backslash, so the folder's name can be appended to it
  // directly.
  GetTempPathW(MAX_PATH, base);
  // Shared by all calls in the process, so two calls that read the same performance counter value
  // still get different names.
  static std::atomic<int> serial{0};
  for (;;) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::wstring folder = std::wstring(base) + L"zinc_cookies_" + name + L"_" +
                          std::to_wstring(GetCurrentProcessId()) + L"_" +
                          std::to_wstring(now.QuadPart) + L"_" +
                          std::to_wstring(serial++);
    // CreateDirectoryW fails when the name exists, so success proves that the folder is new and
    // empty.
    if (CreateDirectoryW(folder.c_str(), nullptr))
      return folder;
    // A taken name is worth another try, with a new counter value and serial. After any other
    // error a new name would not help, so the loop ends and the path is returned with no folder
    // behind it.
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      return folder;
  }
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS replaces what a file of that name held. The share mode of 0 keeps others from
  // opening it while this handle is open.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  // Both conditions are needed: the call has to succeed and the number of bytes written has to
  // equal the number asked for.
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                      &written, nullptr) &&
            written == bytes.size();
  // Closed whether or not the write succeeded, and before returning, because a store that opens
  // the folder next could not get at the file while this unshared handle was open.
  CloseHandle(file);
  return ok;
}

// True for a folder of that name as well, since any attributes at all count as existing.
bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Leaves the day of the week and the milliseconds at zero, so a result is compared through
// SameInstant and not byte by byte.
cef_time_t Utc(int year, int month, int day, int hour, int minute, int second) {
  cef_time_t t = {};
  t.year = year;
  t.month = month;
  t.day_of_month = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

// Compares down to the second. The day of the week and the milliseconds are left out, so two times
// within one second count as the same.
bool SameInstant(const cef_time_t& a, const cef_time_t& b) {
  return a.year == b.year && a.month == b.month &&
         a.day_of_month == b.day_of_month && a.hour == b.hour &&
         a.minute == b.minute && a.second == b.second;
}

// ---------------------------------------------------------------------------
// The rules.

struct LineCase {
  const char* url;
  const char* line;
  // When false, nothing may be stored, and the fields below keep their defaults and are not read.
  bool stored;
  const char* name = "";
  const char* value = "";
  const char* domain = "";
  const char* path = "";
  // persistent is compared with has_expires: true for a cookie with a usable Max-Age or Expires,
  // false for a session cookie.
  bool secure = false, httponly = false, persistent = false;
};

// The Domain rows fix when a cookie is widened. A Domain that covers the host makes a domain
// cookie, listed with a leading dot: Domain=example.com from a.example.com gives .example.com. A
// foreign domain, a subdomain of the host or a public suffix such as com or co.uk refuses the
// whole cookie. An IP address or localhost can name just itself, and stays a host cookie without
// the dot.
TEST(CookieRules, SetCookieLinesMakeTheirCookies) {
  // 2 + 4100 = 4102 characters, which the store refuses for length alone. The string has a name
  // because the table keeps a bare pointer into it, so it must live as long as the loop runs.
  const std::string long_line = "k=" + std::string(4100, 'x');
  // Without a usable Path the cookie takes the URL's path up to its last slash: /a/b and /a/ both
  // give /a, while /a gives /. Path=rel does not start with a slash and is ignored in the same
  // way. A line without "=" becomes a value with an empty name, text after a line break is
  // dropped, and an unreadable Max-Age leaves a session cookie instead of refusing the line.
  const LineCase kCases[] = {
      {"http://example.com/a/b", "k=v", true, "k", "v", "example.com", "/a"},
      {"http://example.com/a/", "k=v", true, "k", "v", "example.com", "/a"},
      {"http://example.com/a", "k=v", true, "k", "v", "example.com", "/"},
      {"http://example.com/a/b", "k=v; Path=/x/y", true, "k", "v",
       "example.com", "/x/y"},
      {"http://example.com/a/b", "k=v; Path=rel", true, "k", "v", "example.com",
       "/a"},
      {"http://Example.COM:8080/", "k=v", true, "k", "v", "example.com", "/"},
      {"http://a.example.com/", "k=v; Domain=example.com", true, "k", "v",
       ".example.com", "/"},
      {"http://a.example.com/", "k=v; domain=.EXAMPLE.com", true, "k", "v",
       ".example.com", "/"},
      {"http://example.com/", "k=v; Domain=example.com", true, "k", "v",
       ".example.com", "/"},
      {"http://example.com/", "k=v; Domain=other.com", false},
      {"http://example.com/", "k=v; Domain=a.example.com", false},
      {"http://example.com/", "k=v; Domain=com", false},
      {"http://bbc.co.uk/", "k=v; Domain=co.uk", false},
      {"http://www.bbc.co.uk/", "k=v; Domain=bbc.co.uk", true, "k", "v",
       ".bbc.co.uk", "/"},
      {"http://127.0.0.1:9/", "k=v; Domain=127.0.0.1", true, "k", "v",
       "127.0.0.1", "/"},
      {"http://127.0.0.1/", "k=v; Domain=0.0.1", false},
      {"http://localhost/", "k=v; Domain=localhost", true, "k", "v",
       "localhost", "/"},
      {"http://localhost/", "k=v; Domain=.localhost", false},
      {"http://example.com/", "  k = v w  ; secure; HTTPONLY", true, "k", "v w",
       "example.com", "/", true, true},
      {"http://example.com/", "lonely", true, "", "lonely", "example.com", "/"},
      {"http://example.com/", "k=\"quoted\"", true, "k", "\"quoted\"",
       "example.com", "/"},
      {"http://example.com/", "k=a=b", true, "k", "a=b", "example.com", "/"},
      {"http://example.com/", "k=", true, "k", "", "example.com", "/"},
      {"http://example.com/", "k=v\r\nX-Other: 1", true, "k", "v",
       "example.com", "/"},
      {"http://example.com/", "k=v; Max-Age=100", true, "k", "v", "example.com",
       "/", false, false, true},
      {"http://example.com/", "k=v; Expires=Wed, 09 Jun 2100 10:18:14 GMT",
       true, "k", "v", "example.com", "/", false, false, true},
      {"http://example.com/", "k=v; Max-Age=soon", true, "k", "v",
       "example.com", "/"},
      // Max-Age wins over Expires, either way.
      {"http://example.com/",
       "k=v; Expires=Wed, 09 Jun 2010 10:18:14 GMT; Max-Age=100", true, "k",
       "v", "example.com", "/", false, false, true},
      {"http://example.com/",
       "k=v; Expires=Wed, 09 Jun 2100 10:18:14 GMT; Max-Age=0", false},
      {"http://example.com/", "k=v; Max-Age=-5", false},
      {"http://example.com/", "k=v; Expires=Wed, 09 Jun 2010 10:18:14 GMT",
       false},
      {"https://example.com/", "k=v; Secure", true, "k", "v", "example.com",
       "/", true},
      {"http://example.com/", "", false},
      {"http://example.com/", " ; Path=/", false},
      {"http://example.com/", "=", false},
      {"http://example.com/", long_line.c_str(), false},
      {"ftp://example.com/", "k=v", false},
      {"about:blank", "k=v", false},
      {"data:text/html,x", "k=v", false},
      {"not a url", "k=v", false},
  };
  for (const LineCase& c : kCases) {
    // The line is cut to 60 characters so that the overlong one does not flood a failure message.
    SCOPED_TRACE(std::string(c.url) + " | " +
                 std::string(c.line).substr(0, 60));
    // A new store for each row, so a cookie left by one row cannot satisfy or spoil the next.
    Jar jar;
    jar.Set(c.url, {c.line});
    std::vector<Seen> cookies = jar.Cookies();
    if (!c.stored) {
      EXPECT_TRUE(cookies.empty()) << Names(cookies);
      continue;
    }
    // An assertion, since cookies[0] must exist for what follows. Its failure ends the whole test,
    // the remaining rows included.
    ASSERT_EQ(cookies.size(), 1u);
    const Seen& got = cookies[0];
    EXPECT_EQ(got.name, c.name);
    EXPECT_EQ(got.value, c.value);
    EXPECT_EQ(got.domain, c.domain);
    EXPECT_EQ(got.path, c.path);
    EXPECT_EQ(got.secure, c.secure);
    EXPECT_EQ(got.httponly, c.httponly);
    EXPECT_EQ(got.has_expires, c.persistent);
  }
}

// Checks the parser directly, then one date all the way through the store to a listing.
TEST(CookieRules, ExpiresDatesReadAsTheBrowserReadsThem) {
  struct DateCase {
    const char* text;
    bool valid;
    cef_time_t expected = {};
  };
  // The parts may come in different orders, the weekday may be missing and the month may be
  // written out in any case, but a time of day is required: "09 Jun 2100" alone is invalid.
  // Two-digit years are placed in a century, 50 as 2050 but 69 and 99 as 1969 and 1999. Values out
  // of range, such as day 32 or hour 24, fail instead of rolling over.
  const DateCase kCases[] = {
      {"Wed, 09 Jun 2100 10:18:14 GMT", true, Utc(2100, 6, 9, 10, 18, 14)},
      {"Wednesday, 09-Jun-2100 10:18:14 GMT", true,
       Utc(2100, 6, 9, 10, 18, 14)},
      {"Jun 9 10:18:14 2100", true, Utc(2100, 6, 9, 10, 18, 14)},
      {"09 june 2100 1:2:3", true, Utc(2100, 6, 9, 1, 2, 3)},
      {"Sat, 01 Jan 50 00:00:00 GMT", true, Utc(2050, 1, 1, 0, 0, 0)},
      {"Sat, 01 Jan 69 00:00:00 GMT", true, Utc(1969, 1, 1, 0, 0, 0)},
      {"Sat, 01 Jan 99 23:59:59 GMT", true, Utc(1999, 1, 1, 23, 59, 59)},
      {"bogus", false},
      {"09 Jun 2100", false},
      {"32 Jun 2100 10:00:00", false},
      {"09 Jun 2100 24:00:00", false},
      {"09 Foo 2100 10:00:00", false},
      {"", false},
  };
  for (const DateCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const int64_t parsed = engine::ParseCookieDate(c.text);
    if (!c.valid) {
      EXPECT_EQ(parsed, engine::kNoTime);
      continue;
    }
    cef_time_t expected = c.expected;
    double seconds = 0;
    ASSERT_TRUE(cef_time_to_doublet(&expected, &seconds));
    // The parser answers in microseconds since 1970, so the seconds are scaled by a million. Dates
    // before 1970 are negative and still valid: the start of 1969 is -31536000 seconds, thus
    // -31536000000000.
    EXPECT_EQ(parsed, static_cast<int64_t>(seconds) * 1000000);
  }
  // The record a listing shows is the date the server sent.
  Jar jar;
  jar.Set("http://example.com/",
          {"k=v; Expires=Wed, 09 Jun 2100 10:18:14 GMT"});
  std::vector<Seen> cookies = jar.Cookies();
  ASSERT_EQ(cookies.size(), 1u);
  EXPECT_TRUE(SameInstant(cookies[0].expires, Utc(2100, 6, 9, 10, 18, 14)));
  // Days count from Sunday as 0. SameInstant ignores this field, so it needs a check of its own.
  EXPECT_EQ(cookies[0].expires.day_of_week, 3);  // a Wednesday
}

// The order of the expected lines is the longest path first and, among paths of equal length, the
// oldest cookie first.
TEST(CookieRules, RequestsCarryTheCookiesThatMatchInOrder) {
  Jar jar;
  jar.Set(
      "http://www.example.com/docs/page",
      {"host=1", "dom=2; Domain=example.com; Path=/", "sec=3; Secure; Path=/",
       "deep=4; Path=/docs/deep", "ho=5; HttpOnly; Path=/"});
  // Created last, yet it goes ahead of host=1 in the lines below, because /docs/ is one character
  // longer than /docs.
  jar.Set("http://www.example.com/", {"slash=6; Path=/docs/"});
  struct RequestCase {
    const char* url;
    const char* line;
  };
  // Paths match at whole segments: /docsX does not get the cookie of /docs, and a request for
  // /docs does not get the one of /docs/. The host's case and port play no part. Secure cookies
  // need https or wss, HttpOnly ones do go out with requests, and file and about URLs carry none.
  const RequestCase kCases[] = {
      {"http://www.example.com/docs/page", "slash=6; host=1; dom=2; ho=5"},
      {"http://www.example.com/docs", "host=1; dom=2; ho=5"},
      {"https://www.example.com/docs/deep/x?q=1#f",
       "deep=4; slash=6; host=1; dom=2; sec=3; ho=5"},
      {"http://www.example.com/docsX", "dom=2; ho=5"},
      {"http://WWW.example.com:81/", "dom=2; ho=5"},
      {"http://example.com/docs", "dom=2"},
      {"http://sub.www.example.com/docs", "dom=2"},
      {"ws://www.example.com/", "dom=2; ho=5"},
      {"wss://www.example.com/", "dom=2; sec=3; ho=5"},
      {"http://notexample.com/", ""},
      {"http://other.com/", ""},
      {"file:///C:/x.html", ""},
      {"about:blank", ""},
  };
  for (const RequestCase& c : kCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(jar.Line(c.url), c.line);
  }
  // A cookie without a name goes as its value alone.
  jar.Set("http://bare.test/", {"justvalue"});
  EXPECT_EQ(jar.Line("http://bare.test/"), "justvalue");
}

// A cookie's identity is its name, domain and path together. This test changes one of the three at
// a time and then deletes by the same key.
TEST(CookieRules, SameNameDomainAndPathReplacesAndExpiryDeletes) {
  Jar jar;
  jar.Set("http://example.com/", {"a=1; Path=/", "b=1; Path=/"});
  jar.Set("http://example.com/", {"a=2; Path=/"});
  // Replaced: the new cookie is a new one, created last.
  EXPECT_EQ(jar.Line("http://example.com/"), "b=1; a=2");
  // Neither line replaces a=2: the first differs in its path and the second in its domain,
  // .example.com instead of example.com. With b=1 that makes four cookies.
  jar.Set("http://example.com/", {"a=3; Path=/x", "a=4; Domain=example.com"});
  EXPECT_EQ(jar.Cookies().size(), 4u);
  // Takes away just the cookie with the same host and path, which is a=2. The other two named a
  // stay.
  jar.Set("http://example.com/", {"a=; Max-Age=0; Path=/"});
  // a=3 leads with the longer path /x. b=1 and a=4 both have /, so the older b=1 comes first.
  EXPECT_EQ(jar.Line("http://example.com/x"), "a=3; b=1; a=4");
  jar.Set("http://example.com/",
          {"b=gone; Path=/; Expires=Thu, 01 Jan 2015 00:00:00 GMT"});
  EXPECT_EQ(jar.Line("http://example.com/x"), "a=3; a=4");
  // A new cookie whose time has already come is not kept: it is in
  // neither requests nor listings.
  jar.Set("http://example.com/",
          {"short=1; Path=/; Expires=Wed, 01 Jan 2020 00:00:00 GMT"});
  // a=3 is still stored, but its path /x does not cover a request for /.
  EXPECT_EQ(jar.Line("http://example.com/"), "a=4");
  // The two are a=3 at /x and a=4 at /, so a=4 being alone in the line above is a matter of paths.
  EXPECT_EQ(Names(jar.Cookies()), "a,a");
}

TEST(CookieRules, CreationAndAccessTimesAreKept) {
  Jar jar;
  cef_time_t before = {};
  // Read before the cookie is stored, so that the creation time cannot come out earlier than this.
  cef_time_now(&before);
  jar.Set("http://example.com/", {"k=v"});
  std::vector<Seen> cookies = jar.Cookies();
  ASSERT_EQ(cookies.size(), 1u);
  long long delta = 0;
  ASSERT_TRUE(cef_time_delta(&before, &cookies[0].creation, &delta));
  EXPECT_GE(delta, 0);
  // The difference is in milliseconds, so the cookie must have been created within five seconds.
  EXPECT_LT(delta, 5000);
  // No request has used the cookie yet, and the listing that fetched it does not move its access
  // time.
  EXPECT_TRUE(SameInstant(cookies[0].creation, cookies[0].last_access));
  EXPECT_FALSE(cookies[0].has_expires);
  const cef_time_t zero = {};
  // Compares all the bytes, so a session cookie must report zero in every field of its expiry,
  // including those SameInstant skips.
  EXPECT_EQ(memcmp(&cookies[0].expires, &zero, sizeof(zero)), 0);
}

// ---------------------------------------------------------------------------
// Cookie managers.

TEST(CookieManager, VisitsRunOnTheIoThreadWithCountAndTotal) {
  Jar jar;
  // one and three take the path /a from the URL, while two asks for /. That is why two is listed
  // last although it was created second.
  jar.Set("http://example.com/a/b", {"one=1", "two=2; Path=/", "three=3"});
  std::shared_ptr<VisitLog> log = VisitAll(jar.manager);
  // Longest path first, then the oldest.
  EXPECT_EQ(Names(log->cookies), "one,three,two");
  ASSERT_EQ(log->counts.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log->counts[i].first, i);
    // The total is the same in each call, while the first number is the cookie's place in the
    // listing, from 0 to 2.
    EXPECT_EQ(log->counts[i].second, 3);
  }
  const DWORD io = cef_control::ThreadIdOf(TID_IO);
  // Comparing whole sets also shows that no visit ran on another thread.
  EXPECT_EQ(log->threads, std::set<DWORD>{io});
  // Let go after the last visit.
  EXPECT_EQ(log->visits_at_release, 3u);

  // With nothing to visit the visitor goes at once, never called.
  Jar empty;
  std::shared_ptr<VisitLog> none = VisitAll(empty.manager);
  // VisitAll has already proved that the visitor was released, so the empty list here means that
  // it was never called and not that the wait ended too soon.
  EXPECT_TRUE(none->counts.empty());
  EXPECT_EQ(none->visits_at_release, 0u);
}

TEST(CookieManager, VisitorsDeleteAndStop) {
  Jar jar;
  jar.Set("http://example.com/", {"a=1", "b=2", "c=3", "d=4"});
  // Deletes at index 1, which is b, and stops after three visits. The deletion neither ends the
  // visit nor shifts the numbering, so c still comes as index 2, and d is never reached.
  std::shared_ptr<VisitLog> log = VisitAll(jar.manager, 1, 3);
  EXPECT_EQ(Names(log->cookies), "a,b,c");
  EXPECT_EQ(log->visits_at_release, 3u);
  // b is gone, and d survives because stopping leaves the unvisited cookies alone.
  EXPECT_EQ(Names(jar.Cookies()), "a,c,d");
}

TEST(CookieManager, UrlVisitsFilterAndHideHttpOnlyOnRequest) {
  Jar jar;
  // plain takes the path /p from the URL, so it is listed before the two at /.
  jar.Set("http://example.com/p/q",
          {"plain=1", "ho=2; HttpOnly; Path=/", "sec=3; Secure; Path=/"});
  jar.Set("http://other.com/", {"other=4"});
  EXPECT_EQ(
      Names(VisitUrl(jar.manager, "http://example.com/p/x", true)->cookies),
      "plain,ho");
  EXPECT_EQ(
      Names(VisitUrl(jar.manager, "http://example.com/p/x", false)->cookies),
      "plain");
  // plain is missing here because its path /p does not cover /, and sec appears because the URL is
  // https.
  EXPECT_EQ(Names(VisitUrl(jar.manager, "https://example.com/", true)->cookies),
            "ho,sec");
  // A URL CEF refuses: false, and the visitor goes before the call returns.
  auto log = std::make_shared<VisitLog>();
  // Nothing is waited for, so the check of released after this call can pass only if the visitor
  // was let go by then.
  EXPECT_FALSE(jar.manager->VisitUrlCookies("nonsense", true,
                                            new RecordingVisitor(log)));
  EXPECT_TRUE(log->released);
  EXPECT_FALSE(jar.manager->VisitAllCookies(nullptr));
}

TEST(CookieManager, SetCookieChecksItsUrlAndAttributes) {
  Jar jar;
  // Gives no path of its own, so the listing further down expects /dir, taken from the URL.
  EXPECT_EQ(SetAndWait(jar.manager, "http://example.com/dir/page",
                       MakeCookie("k", "v")),
            1);
  CefCookie domain = MakeCookie("d", "1");
  CefString(&domain.domain) = ".example.com";
  CefString(&domain.path) = "/p";
  // Accepted although the URL is plain http: the flag decides which requests carry the cookie, and
  // setting it does not need https.
  domain.secure = true;
  domain.httponly = true;
  domain.has_expires = true;
  domain.expires = Utc(2100, 1, 2, 3, 4, 5);
  EXPECT_EQ(SetAndWait(jar.manager, "http://www.example.com/", domain), 1);

  // CEF refuses these URLs at once...
  EXPECT_FALSE(jar.manager->SetCookie("", MakeCookie("k", "v"), nullptr));
  EXPECT_FALSE(
      jar.manager->SetCookie("no scheme", MakeCookie("k", "v"), nullptr));
  EXPECT_FALSE(
      jar.manager->SetCookie("http://", MakeCookie("k", "v"), nullptr));
  // ...and takes these, to fail them in the store.
  struct BadCase {
    const char* url;
    CefCookie cookie;
  };
  CefCookie foreign = MakeCookie("f", "1");
  CefString(&foreign.domain) = "other.com";
  CefCookie bad_path = MakeCookie("p", "1");
  CefString(&bad_path.path) = "/a;b";
  // Names and values that hold separators, outer spaces or line breaks are refused whole. A
  // Set-Cookie line is treated more mildly: there outer spaces are trimmed and the text is cut at
  // a line break.
  const BadCase kBad[] = {
      {"about:blank", MakeCookie("k", "v")},
      {"http://example.com/", MakeCookie("a=b", "v")},
      {"http://example.com/", MakeCookie(" k", "v")},
      {"http://example.com/", MakeCookie("k", "v;w")},
      {"http://example.com/", MakeCookie("k", "v ")},
      {"http://example.com/", MakeCookie("k", "v\r\nSet-Cookie: x=1")},
      {"http://example.com/", MakeCookie("k\n", "v")},
      {"http://example.com/", foreign},
      {"http://example.com/", bad_path},
  };
  for (const BadCase& c : kBad) {
    SCOPED_TRACE(CefString(&c.cookie.name).ToString() + "=" +
                 CefString(&c.cookie.value).ToString());
    // 0 and not -2: the manager took the call and the failure came through the callback.
    EXPECT_EQ(SetAndWait(jar.manager, c.url, c.cookie), 0);
  }

  std::vector<Seen> cookies = jar.Cookies();
  // None of the refused cookies left a trace. k comes first because its path /dir is longer than
  // /p.
  ASSERT_EQ(Names(cookies), "k,d");
  EXPECT_EQ(cookies[0].domain, "example.com");
  EXPECT_EQ(cookies[0].path, "/dir");
  EXPECT_FALSE(cookies[0].has_expires);
  EXPECT_EQ(cookies[1].domain, ".example.com");
  EXPECT_EQ(cookies[1].path, "/p");
  EXPECT_TRUE(cookies[1].secure);
  EXPECT_TRUE(cookies[1].httponly);
  EXPECT_TRUE(cookies[1].has_expires);
  EXPECT_TRUE(SameInstant(cookies[1].expires, Utc(2100, 1, 2, 3, 4, 5)));
  // A set cookie goes with the requests it matches.
  EXPECT_EQ(jar.Line("https://www.example.com/p"), "d=1");

  // An expiry in the past deletes; fields that name no time make a
  // session cookie.
  CefCookie past = MakeCookie("k", "x");
  past.has_expires = true;
  past.expires = Utc(2001, 1, 1, 0, 0, 0);
  // Needed to hit the stored cookie. The URL below would give the path /, which is a different
  // cookie, and k at /dir would stay.
  CefString(&past.path) = "/dir";
  // Deleting through a past expiry is reported as success.
  EXPECT_EQ(SetAndWait(jar.manager, "http://example.com/", past), 1);
  CefCookie zero = MakeCookie("z", "1");
  // The expiry is left at all zeros, which is the case of fields that name no time.
  zero.has_expires = true;
  EXPECT_EQ(SetAndWait(jar.manager, "http://example.com/", zero), 1);
  cookies = jar.Cookies();
  // k has been deleted, and d at /p is listed before z at /.
  ASSERT_EQ(Names(cookies), "d,z");
  EXPECT_FALSE(cookies[1].has_expires);
}

TEST(CookieManager, DeleteCookiesByUrlAndName) {
  // Six cookies, listed as a,a,b,a,c,a: a=2 leads with its path /x, and the others follow by age,
  // with the one of other.com last.
  auto fill = [](Jar& jar) {
    jar.Set("http://www.example.com/",
            {"a=1; Path=/", "a=2; Path=/x", "b=3", "a=4; Domain=example.com",
             "c=5; Domain=example.com"});
    jar.Set("http://other.com/", {"a=6"});
  };
  struct DeleteCase {
    const char* url;
    const char* name;
    int deleted;
    const char* left;
  };
  // For / the name a matches a=1 and a=4 but not a=2 at /x; for /x/y it matches all three. A URL
  // alone takes a=1, a=2 and b=3, leaving the domain cookies, so example.com, which has no host
  // cookies of its own, reports 0. Without a URL the name is not looked at, and all six go.
  const DeleteCase kCases[] = {
      // URL and name: host and domain cookies of that name for the URL,
      // deleted without a count (-1), as CEF reports it.
      {"http://www.example.com/", "a", -1, "a,b,c,a"},
      {"http://www.example.com/x/y", "a", -1, "b,c,a"},
      // URL only: the host's host cookies, whatever their path.
      {"http://www.example.com/", "", 3, "a,c,a"},
      {"http://example.com/", "", 0, "a,a,b,a,c,a"},
      // No URL: everything.
      {"", "", 6, ""},
      {"", "a", 6, ""},
  };
  for (const DeleteCase& c : kCases) {
    SCOPED_TRACE(std::string(c.url) + " / " + c.name);
    Jar jar;
    fill(jar);
    EXPECT_EQ(DeleteAndWait(jar.manager, c.url, c.name), c.deleted);
    EXPECT_EQ(Names(jar.Cookies()), c.left);
  }
  Jar jar;
  // -2 shows that the call itself was refused, before any callback.
  EXPECT_EQ(DeleteAndWait(jar.manager, "nonsense", "a"), -2);
}

TEST(CookieManager, ContextsAndManagersKeepTheirOwnStores) {
  // Taken first, so that managers other tests may still hold do not count against this one.
  const int managers_at_start =
      cef_control::LiveObjectCount("CefCookieManager");
  {
    CefRefPtr<CefRequestContext> a = FreshContext(), b = FreshContext();
    // Made from a, it shares a's cookies, while b, created separately, sees none of them.
    CefRefPtr<CefRequestContext> shared =
        CefRequestContext::CreateContext(a, nullptr);
    cookie_jar::StoreResponseCookies(a, "http://example.com/", {"a=1"});
    cookie_jar::StoreResponseCookies(b, "http://example.com/", {"b=1"});
    EXPECT_EQ(Names(All(a->GetDefaultCookieManager(nullptr))), "a");
    EXPECT_EQ(Names(All(b->GetDefaultCookieManager(nullptr))), "b");
    EXPECT_EQ(Names(All(shared->GetDefaultCookieManager(nullptr))), "a");
    EXPECT_EQ(cookie_jar::CookieLineForRequest(shared, "http://example.com/"),
              "a=1");

    // The global manager is the global context's; a null context there.
    CefRefPtr<CefCookieManager> global =
        CefCookieManager::GetGlobalManager(nullptr);
    ASSERT_TRUE(global);
    // The global store outlives this test, so it is emptied before use and again afterwards to
    // keep cookies from leaking between tests.
    DeleteAndWait(global, "", "");
    // A null context stands for the global one, which the listing below confirms by finding g
    // there.
    cookie_jar::StoreResponseCookies(nullptr, "http://global.test/", {"g=1"});
    EXPECT_EQ(Names(All(CefRequestContext::GetGlobalContext()
                            ->GetDefaultCookieManager(nullptr))),
              "g");
    DeleteAndWait(global, "", "");

    // CreateManager: a store of its own, told ready on the IO thread.
    auto ready = std::make_shared<Completions>();
    CefRefPtr<CefCookieManager> own =
        CefCookieManager::CreateManager("", false, new Done(ready));
    ASSERT_TRUE(own);
    // The store must be reported ready before the checks of the callback's thread below have
    // anything to look at.
    EXPECT_TRUE(WaitUntil([&] { return ready->Count() == 1; }));
    EXPECT_EQ(ready->threads.count(cef_control::ThreadIdOf(TID_IO)), 1u);
    EXPECT_EQ(SetAndWait(own, "http://example.com/", MakeCookie("own", "1")),
              1);
    EXPECT_EQ(Names(All(own)), "own");
    EXPECT_EQ(Names(All(a->GetDefaultCookieManager(nullptr))), "a");

    // Schemes beyond http and https carry cookies once the manager says so.
    EXPECT_EQ(SetAndWait(own, "zinc://app/", MakeCookie("s", "1")), 0);
    auto schemes_set = std::make_shared<Completions>();
    own->SetSupportedSchemes({"zinc"}, new Done(schemes_set));
    EXPECT_TRUE(WaitUntil([&] { return schemes_set->Count() == 1; }));
  }
  // Every manager taken in the block above must be gone once its references are dropped. The count
  // is polled and not read once, as the last release may come on another thread after the block
  // has ended.
  EXPECT_TRUE(WaitUntil([&] {
    return cef_control::LiveObjectCount("CefCookieManager") ==
           managers_at_start;
  }));
}

// A context handler that names a cookie manager, and the threads it was
// asked on.
class NamingHandler : public CefRequestContextHandler {
 public:
  explicit NamingHandler(CefRefPtr<CefCookieManager> manager)
      : manager_(manager) {}
  CefRefPtr<CefCookieManager> GetCookieManager() override {
    // The handler is asked on the IO thread while the test calls Threads() from its own, so both
    // take the lock.
    std::lock_guard<std::mutex> guard(lock_);
    threads_.insert(GetCurrentThreadId());
    return manager_;
  }
  // Returns a copy, so the caller can compare it without holding the lock.
  std::set<DWORD> Threads() {
    std::lock_guard<std::mutex> guard(lock_);
    return threads_;
  }

 private:
  std::mutex lock_;
  CefRefPtr<CefCookieManager> manager_;
  std::set<DWORD> threads_;
  IMPLEMENT_REFCOUNTING(NamingHandler);
};

TEST(CookieManager, AContextHandlerNamesTheManagerOfEachAccess) {
  CefRefPtr<CefCookieManager> named =
      CefCookieManager::CreateManager("", false, nullptr);
  CefRefPtr<NamingHandler> naming = new NamingHandler(named);
  CefRefPtr<NamingHandler> none = new NamingHandler(nullptr);
  CefRefPtr<CefRequestContext> context =
      CefRequestContext::CreateContext(CefRequestContextSettings(), naming);
  CefRefPtr<CefRequestContext> fallback =
      CefRequestContext::CreateContext(CefRequestContextSettings(), none);

  // Responses and requests use the named manager's cookies, not the
  // context's own; the handler is asked on the IO thread.
  cookie_jar::StoreResponseCookies(context, "http://example.com/", {"n=1"});
  EXPECT_EQ(Names(All(named)), "n");
  // The cookie must be in the named manager's store alone; finding it here too would mean that it
  // was stored twice.
  EXPECT_TRUE(All(context->GetDefaultCookieManager(nullptr)).empty());
  EXPECT_EQ(cookie_jar::CookieLineForRequest(context, "http://example.com/"),
            "n=1");
  // One comparison covers both accesses above, the store and the read, and would show any that
  // asked the handler on another thread.
  EXPECT_EQ(naming->Threads(),
            std::set<DWORD>{cef_control::ThreadIdOf(TID_IO)});

  // A handler that names none leaves the context's own.
  cookie_jar::StoreResponseCookies(fallback, "http://example.com/", {"f=1"});
  EXPECT_EQ(Names(All(fallback->GetDefaultCookieManager(nullptr))), "f");
  // An empty set would mean that the handler was never asked and that the fallback had not been
  // tested at all.
  EXPECT_EQ(none->Threads().size(), 1u);
}

// ---------------------------------------------------------------------------
// Persistence.

TEST(CookiePersistence, FlushWritesTheFileAStoreLoadsAgain) {
  const std::wstring folder = TempFolder(L"flush");
  {
    CefRefPtr<CefRequestContext> context = FreshContext(folder, false);
    CefRefPtr<CefCookieManager> manager =
        context->GetDefaultCookieManager(nullptr);
    // One cookie that lasts, one for the session, and one whose value holds a tab and a percent
    // sign, which must come back from the file unchanged.
    cookie_jar::StoreResponseCookies(
        context, "http://example.com/",
        {"kept=1; Max-Age=3600", "session=2", "odd=tab\tand%; Max-Age=3600"});
    ASSERT_TRUE(FlushAndWait(manager));
  }
  ASSERT_TRUE(FileExists(engine::CookieFilePath(folder)));
  EXPECT_FALSE(FileExists(engine::CookieTempFilePath(folder)));

  // Another folder with a copy of the file loads what was written: the
  // persistent cookies, not the session one.
  const std::wstring copy = TempFolder(L"copy");
  // The copy makes the test depend on the file alone, since the new manager opens a folder that no
  // store in memory has used.
  ASSERT_TRUE(CopyFileW(engine::CookieFilePath(folder).c_str(),
                        engine::CookieFilePath(copy).c_str(), FALSE));
  CefRefPtr<CefCookieManager> loaded =
      CefCookieManager::CreateManager(copy, false, nullptr);
  std::vector<Seen> cookies = All(loaded);
  // Both have the path /, so this order also shows that the order of creation survives the file.
  ASSERT_EQ(Names(cookies), "kept,odd");
  EXPECT_EQ(cookies[1].value, "tab\tand%");
  EXPECT_TRUE(cookies[0].has_expires);
}

TEST(CookiePersistence, SessionCookiesPersistWhenAsked) {
  const std::wstring folder = TempFolder(L"session");
  // Saving session cookies is asked for here and again when the copy is opened below.
  CefRefPtr<CefRequestContext> context = FreshContext(folder, true);
  cookie_jar::StoreResponseCookies(context, "http://example.com/",
                                   {"session=2"});
  ASSERT_TRUE(FlushAndWait(context->GetDefaultCookieManager(nullptr)));
  const std::wstring copy = TempFolder(L"session_copy");
  ASSERT_TRUE(CopyFileW(engine::CookieFilePath(folder).c_str(),
                        engine::CookieFilePath(copy).c_str(), FALSE));
  std::vector<Seen> cookies =
      All(CefCookieManager::CreateManager(copy, true, nullptr));
  ASSERT_EQ(Names(cookies), "session");
  // The cookie comes back as a session cookie: being saved does not give it an expiry.
  EXPECT_FALSE(cookies[0].has_expires);
}

TEST(CookiePersistence, AFailedOrInterruptedWriteLeavesTheLastFile) {
  const std::wstring folder = TempFolder(L"crash");
  CefRefPtr<CefCookieManager> manager =
      CefCookieManager::CreateManager(folder, true, nullptr);
  ASSERT_EQ(SetAndWait(manager, "http://example.com/",
                       MakeCookie("v1", "session-token-one")),
            1);
  ASSERT_TRUE(FlushAndWait(manager));
  // Kept to compare byte for byte with the file after the failed write and again after the
  // successful one.
  const std::string first =
      test_support::ReadFileBytes(engine::CookieFilePath(folder));
  // Without this the two searches below would succeed on an empty file and prove nothing.
  ASSERT_FALSE(first.empty());
  // Cookies are credentials: the file never holds them in the clear.
  EXPECT_EQ(first.find("session-token-one"), std::string::npos);
  EXPECT_EQ(first.find("example.com"), std::string::npos);

  // The temporary file cannot be made: the write fails and the file stays
  // as it was, the cookie still in the store.
  ASSERT_TRUE(
      CreateDirectoryW(engine::CookieTempFilePath(folder).c_str(), nullptr));
  ASSERT_EQ(SetAndWait(manager, "http://example.com/", MakeCookie("v2", "2")),
            1);
  // The flush still calls back when its write fails, so the next line looks at the file itself.
  ASSERT_TRUE(FlushAndWait(manager));
  EXPECT_EQ(test_support::ReadFileBytes(engine::CookieFilePath(folder)), first);
  EXPECT_EQ(Names(All(manager)), "v1,v2");
  // Once it can, the next flush writes what is owed.
  ASSERT_TRUE(RemoveDirectoryW(engine::CookieTempFilePath(folder).c_str()));
  ASSERT_TRUE(FlushAndWait(manager));
  EXPECT_NE(test_support::ReadFileBytes(engine::CookieFilePath(folder)), first);

  // A write cut short left half a temporary file: a store opening the
  // folder reads the complete file and drops the remains.
  const std::wstring crashed = TempFolder(L"crashed");
  ASSERT_TRUE(CopyFileW(engine::CookieFilePath(folder).c_str(),
                        engine::CookieFilePath(crashed).c_str(), FALSE));
  // The first 20 bytes of a complete file stand in for a write that was interrupted.
  ASSERT_TRUE(
      WriteFileBytes(engine::CookieTempFilePath(crashed),
                     test_support::ReadFileBytes(engine::CookieFilePath(folder))
                         .substr(0, 20)));
  std::vector<Seen> loaded =
      All(CefCookieManager::CreateManager(crashed, true, nullptr));
  EXPECT_EQ(Names(loaded), "v1,v2");
  // The text that could not be found in the file's bytes is readable again after loading.
  EXPECT_EQ(loaded[0].value, "session-token-one");
  // The store removed the leftover while opening, since nothing has been written to this folder
  // since.
  EXPECT_FALSE(FileExists(engine::CookieTempFilePath(crashed)));
}

TEST(CookiePersistence, SetStoragePathMovesTheManagerToAnotherStore) {
  CefRefPtr<CefCookieManager> manager =
      CefCookieManager::CreateManager("", false, nullptr);
  ASSERT_EQ(SetAndWait(manager, "http://example.com/", MakeCookie("mem", "1")),
            1);
  // A store without a folder flushes at once.
  EXPECT_TRUE(FlushAndWait(manager));

  const std::wstring folder = TempFolder(L"moved");
  auto moved = std::make_shared<Completions>();
  ASSERT_TRUE(manager->SetStoragePath(folder, true, new Done(moved)));
  // Waits for the move before listing, so that what follows concerns the new store.
  ASSERT_TRUE(WaitUntil([&] { return moved->Count() == 1; }));
  EXPECT_EQ(moved->threads.count(cef_control::ThreadIdOf(TID_IO)), 1u);
  // The cookie mem stays with the old store; moving a manager does not carry its cookies along.
  EXPECT_TRUE(All(manager).empty());
  ASSERT_EQ(SetAndWait(manager, "http://example.com/", MakeCookie("disk", "1")),
            1);
  ASSERT_TRUE(FlushAndWait(manager));
  EXPECT_TRUE(FileExists(engine::CookieFilePath(folder)));

  // Back to memory: the folder's cookies stay in the folder.
  ASSERT_TRUE(manager->SetStoragePath("", false, nullptr));
  // No callback was given to wait for, so this also checks that a listing asked for after the call
  // already sees the new store.
  EXPECT_TRUE(All(manager).empty());
  // Opened with session cookies kept, as when it was written, because disk has no expiry and would
  // not be listed otherwise.
  EXPECT_EQ(Names(All(CefCookieManager::CreateManager(folder, true, nullptr))),
            "disk");
}

// Each manager made for a folder reads the file as it is when it opens, as
// CEF gives each a store of its own: what another flushed, not the session
// cookies it keeps in memory only. Their writes leave each other's.
TEST(CookiePersistence, ManagersOfOneFolderShareOnlyTheFile) {
  const std::wstring folder = TempFolder(L"two");
  CefRefPtr<CefCookieManager> first =
      CefCookieManager::CreateManager(folder, false, nullptr);
  CefCookie kept = MakeCookie("kept", "1");
  // This folder is opened without keeping session cookies, so a cookie needs an expiry to reach
  // the file at all.
  kept.has_expires = true;
  kept.expires.year = 2200;
  kept.expires.month = 1;
  kept.expires.day_of_month = 1;
  ASSERT_EQ(SetAndWait(first, "http://example.com/", kept), 1);
  ASSERT_EQ(SetAndWait(first, "http://example.com/", MakeCookie("session", "1")),
            1);
  ASSERT_TRUE(FlushAndWait(first));

  CefRefPtr<CefCookieManager> second =
      CefCookieManager::CreateManager(folder, false, nullptr);
  EXPECT_EQ(Names(All(second)), "kept");
  // A copy of kept takes its expiry along, so more is written to the file too.
  CefCookie more = kept;
  CefString(&more.name) = "more";
  ASSERT_EQ(SetAndWait(second, "http://example.com/", more), 1);
  ASSERT_TRUE(FlushAndWait(second));
  // The first one's next write keeps what the second wrote, and drops what
  // the first deleted.
  EXPECT_EQ(DeleteAndWait(first, "http://example.com/", "kept"), -1);
  // The file holds kept and more by now. The first manager deleted kept and has never seen more,
  // so its write takes out the one and leaves the other.
  ASSERT_TRUE(FlushAndWait(first));
  // more is in the file but not here: a manager that is already open does not take in what another
  // has written.
  EXPECT_EQ(Names(All(first)), "session");
  EXPECT_EQ(Names(All(CefCookieManager::CreateManager(folder, false, nullptr))),
            "more");
}

// A second process with the same cache folder lists what the first one
// flushed, its session cookie too: the runtime keeps those.
TEST(CookiePersistence, AnotherProcessListsWhatOneFlushed) {
  const std::wstring folder = TempFolder(L"process");
  // The folder is put in quotes because the temporary path may contain spaces, which would split
  // the argument.
  test_support::ChildResult set =
      test_support::RunChild(L"cookie_host.exe", L"set \"" + folder + L"\"");
  ASSERT_TRUE(set.finished);
  EXPECT_EQ(set.exit_code, 0u) << set.output;
  ASSERT_TRUE(FileExists(engine::CookieFilePath(folder)));
  test_support::ChildResult list =
      test_support::RunChild(L"cookie_host.exe", L"list \"" + folder + L"\"");
  ASSERT_TRUE(list.finished);
  EXPECT_EQ(list.exit_code, 0u);
  std::string output = list.output;
  // Drops the carriage returns a Windows program may print, so that the expected text below can
  // use plain line feeds.
  output.erase(std::remove(output.begin(), output.end(), '\r'), output.end());
  // Compares the whole output, so an extra cookie or a different order fails as well as a missing
  // one.
  EXPECT_EQ(output,
            "2 kept=1 persist.test 1 2100\n"
            "2 session=2 persist.test 0 0\n");
}

}  // namespace

// The tests need the engine and its IO thread, so main hands over to RunEngineSuite. The settings
// must be in place before that call.
int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  return test_support::RunEngineSuite(argc, argv, suite);
}
