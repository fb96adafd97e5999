// What pages and hosts get from the loader at its edges, through the
// library and the loopback server: bodies cut off before their end fail
// (slot 23, slot 15, XMLHttpRequest's onerror) while an empty chunked body
// succeeds; no header carrying CR, LF or NUL reaches the wire, whoever set
// it; XMLHttpRequest refuses such headers and the forbidden ones as
// Chromium does; and a cross-origin XMLHttpRequest reads only what the
// response (or the whitelist, or the browser's settings) allows.
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_origin_whitelist.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "support/test_server.h"
#include "support/text_visitor.h"
#include "zincaro.h"

namespace {

using browser_fixture::RequestUrl;
using browser_fixture::SetHook;
using browser_fixture::SlotCall;
using browser_fixture::WaitFor;
using test_server::HttpUrl;

const int kErrContentLengthMismatch = -354;
const int kErrIncompleteChunkedEncoding = -355;

// What slot 23 saw of one load.
struct Completion {
  std::string url;
  int status = -1;
  int length = -1;
  bool has_block = false;
  std::string body;
};

// The same server under another host name: another origin.
std::string OtherOriginUrl(const std::string& path) {
  return "http://localhost:" + std::to_string(test_server::HttpPort()) + path;
}

std::string PageOrigin() {
  return "http://127.0.0.1:" + std::to_string(test_server::HttpPort());
}

class NetFaults : public js_support::ScriptPageTest {
 protected:
  void SetUp() override {
    ScriptPageTest::SetUp();
    ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
    SetHook(23, [this](const SlotCall& call) {
      Completion c;
      c.url = RequestUrl(static_cast<ZincRequest*>(call.addresses[0]));
      c.status = call.ints[0];
      c.length = call.ints[1];
      if (ZincCapturedBody* body =
              static_cast<ZincCapturedBody*>(call.addresses[2])) {
        c.has_block = true;
        c.body.assign(reinterpret_cast<const char*>(body->data), body->size);
      }
      std::lock_guard<std::mutex> guard(lock_);
      completions_.push_back(c);
    });
  }

  // A browser on |url| (a page of the server unless said otherwise), with
  // |settings| when given.
  CefRefPtr<CefBrowser> Open(const std::string& url,
                             ZincTypeBs* settings = nullptr) {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        parent_, url, 0, 0, 320, 240, nullptr, settings);
    EXPECT_TRUE(browser);
    if (!browser)
      return nullptr;
    browsers_.push_back(browser);
    EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0));
    return browser;
  }

  // Every main-frame request is captured (slot 21 sets the flag).
  void CaptureMainFrame() {
    SetHook(21, [](const SlotCall& call) {
      ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
      if (ZincRequestGetResourceType(request) == RT_MAIN_FRAME)
        *static_cast<int*>(call.addresses[1]) = 1;
    });
  }

  std::vector<Completion> CompletionsFor(const std::string& url) {
    std::vector<Completion> found;
    std::lock_guard<std::mutex> guard(lock_);
    for (const Completion& c : completions_) {
      if (c.url == url)
        found.push_back(c);
    }
    return found;
  }

  // Runs |script|, which ends by setting window.out, and returns out.
  std::string RunUntilOut(const CefRefPtr<CefFrame>& frame,
                          const std::string& script) {
    js_support::Eval(frame, "window.out = undefined; " + script + "; 0");
    std::string out;
    EXPECT_TRUE(WaitFor([&] {
      js_support::EvalResult r = js_support::Eval(
          frame, "window.out === undefined ? '\\u0001' : String(window.out)");
      if (!r.text || *r.text == "\x01")
        return false;
      out = *r.text;
      return true;
    })) << script;
    return out;
  }

  // The text of a same-origin GET of |path|.
  static std::string SyncText(const CefRefPtr<CefFrame>& frame,
                              const std::string& path) {
    return js_support::Eval(frame,
                            "var s = new XMLHttpRequest(); s.open('GET', '" +
                                path + "', false); s.send(); s.responseText")
        .text.value_or("(none)");
  }

  std::mutex lock_;
  std::vector<Completion> completions_;
};

// The script of an asynchronous XMLHttpRequest whose outcome lands in
// window.out: "load <status> <length>: <text>" or "error <status> <text>".
std::string AsyncXhr(const std::string& method, const std::string& url,
                     const std::string& setup = "") {
  return "var x = new XMLHttpRequest();"
         "x.onload = function () { window.out = 'load ' + x.status + ' ' +"
         "  x.responseText.length + ': ' + x.responseText.substring(0, 6); };"
         "x.onerror = function () { window.out = 'error ' + x.status + ' ' +"
         "  x.responseText; };"
         "x.open('" + method + "', '" + url + "');" + setup + "x.send()";
}

// ---------------------------------------------------------------------------
// Bodies that end early, and an empty chunked one.

struct BodyCase {
  const char* path;
  int status;      // slot 23
  int length;      // bytes received
  int load_error;  // slot 15's code for the main frame; 0: slot 14 instead
  const char* xhr;  // what an XMLHttpRequest of it gets
};

const BodyCase kBodyCases[] = {
    {"/faults/short?announce=200000&send=5000", UR_FAILED, 5000,
     kErrContentLengthMismatch, "error 0 "},
    {"/faults/chunked-cut?send=5000", UR_FAILED, 5000,
     kErrIncompleteChunkedEncoding, "error 0 "},
    {"/faults/chunked-empty", UR_SUCCESS, 0, 0, "load 200 0: "},
    {"/faults/short?announce=5000&send=5000", UR_SUCCESS, 5000, 0,
     "load 200 5000: ahovcj"},
};

TEST_F(NetFaults, ACutOffBodyFailsAndAnEmptyChunkedOneSucceeds) {
  CefRefPtr<CefBrowser> browser = Open(HttpUrl("/net/frame"));
  ASSERT_TRUE(browser);
  CaptureMainFrame();
  // The frame object is kept while its handle is in use: through CEF's C
  // interface each GetMainFrame makes a new wrapper.
  CefRefPtr<CefFrame> main_frame = browser->GetMainFrame();
  ZincFrame* main = js_support::Handle(main_frame);
  for (const BodyCase& c : kBodyCases) {
    SCOPED_TRACE(c.path);
    const std::string url = HttpUrl(c.path);
    const size_t loads =
        browser_fixture::MainFrameLoads(browser->GetIdentifier());
    const size_t errors = browser_fixture::CallCount(15);
    ZincFrameLoadURLA(main, url.c_str());
    ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
    ASSERT_TRUE(WaitFor([&] { return !CompletionsFor(url).empty(); }));
    const Completion done = CompletionsFor(url)[0];
    EXPECT_EQ(done.status, c.status);
    EXPECT_EQ(done.length, c.length);
    // A block of whatever arrived, also for a failed load; none when empty.
    EXPECT_EQ(done.has_block, c.length > 0);
    EXPECT_EQ(done.body, test_server::GeneratedBody(c.length));
    if (c.load_error) {
      EXPECT_EQ(browser_fixture::CallCount(15), errors + 1);
      if (browser_fixture::CallCount(15) > errors) {
        const SlotCall error = browser_fixture::Calls(15).back();
        EXPECT_EQ(error.ints[0], c.load_error);
        EXPECT_EQ(error.texts[1], url);
      }
    } else {
      EXPECT_EQ(browser_fixture::CallCount(15), errors);
      EXPECT_EQ(browser_fixture::Calls(14).back().ints[0], 200);
    }
  }
  // The page's own requests.
  const size_t loads =
      browser_fixture::MainFrameLoads(browser->GetIdentifier());
  ZincFrameLoadURLA(main, HttpUrl("/net/frame").c_str());
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
  for (const BodyCase& c : kBodyCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(RunUntilOut(browser->GetMainFrame(), AsyncXhr("GET", c.path)),
              c.xhr);
  }
}

// ---------------------------------------------------------------------------
// Headers.

// What slot 21 sets reaches slot 21's own reading unchanged, and the wire
// without any header that would split it.
TEST_F(NetFaults, NoHeaderWithALineBreakReachesTheWire) {
  CefRefPtr<CefBrowser> browser = Open(HttpUrl("/net/frame"));
  ASSERT_TRUE(browser);
  struct HeaderCase {
    const char* name;
    const char* value;
  };
  const HeaderCase kSet[] = {
      {"X-Value-Crlf", "a\r\nX-Injected: crlf"},
      {"X-Value-Lf", "a\nX-Injected: lf"},
      {"X-Value-Cr", "a\rX-Injected: cr"},
      {"X-Name\r\nX-Injected", "name"},
      {"X-Good", "kept"},
  };
  std::mutex seen_lock;
  std::vector<std::string> read_back;
  SetHook(21, [&](const SlotCall& call) {
    ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
    if (ZincRequestGetResourceType(request) != RT_MAIN_FRAME)
      return;
    ZincStrDictEx* headers = ZincRequestGetHeaderMap(request);
    for (const HeaderCase& h : kSet)
      ZincStrDictExInsertA(headers, h.name, h.value);
    ZincRequestSetHeaderMap(request, headers);
    ZincStrDictExDestory(headers);
    ZincStrDictEx* again = ZincRequestGetHeaderMap(request);
    std::lock_guard<std::mutex> guard(seen_lock);
    for (const HeaderCase& h : kSet) {
      ZincStrVector* values = ZincStrDictExFindA(again, h.name, nullptr);
      char value[128] = {};
      if (values && ZincStrVectorGetBound(values) == 1)
        ZincStrVectorGetElementA(values, 0, value, sizeof(value));
      read_back.push_back(value);
      ZincStrVectorDestory(values);
    }
    ZincStrDictExDestory(again);
  });
  const size_t loads =
      browser_fixture::MainFrameLoads(browser->GetIdentifier());
  ZincFrameLoadURLA(js_support::Handle(browser->GetMainFrame()),
                    HttpUrl("/faults/raw").c_str());
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, loads));
  CefRefPtr<test_support::TextVisitor> visitor = new test_support::TextVisitor;
  browser->GetMainFrame()->GetText(visitor.get());
  ASSERT_TRUE(WaitFor([&] { return visitor->visited(); }));
  const std::string wire = visitor->text();
  EXPECT_EQ(wire.find("X-Injected"), std::string::npos) << wire;
  EXPECT_EQ(wire.find("X-Value"), std::string::npos) << wire;
  EXPECT_NE(wire.find("X-Good: kept"), std::string::npos) << wire;
  std::lock_guard<std::mutex> guard(seen_lock);
  ASSERT_EQ(read_back.size(), std::size(kSet));
  for (size_t i = 0; i < std::size(kSet); ++i)
    EXPECT_EQ(read_back[i], kSet[i].value) << kSet[i].name;
}

TEST_F(NetFaults, SetRequestHeaderRefusesWhatChromiumRefuses) {
  CefRefPtr<CefBrowser> browser = Open(HttpUrl("/net/frame"));
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  struct Case {
    const char* name;   // JavaScript literals
    const char* value;
    const char* thrown;  // the exception's name, or "" when none
  };
  const Case kCases[] = {
      {"'X-Ok'", "'fine'", ""},
      {"'X-Ok'", "''", ""},
      {"'X-Tab'", "'a\\tb'", ""},
      {"'X Space'", "'v'", "SyntaxError"},
      {"'X:Colon'", "'v'", "SyntaxError"},
      {"''", "'v'", "SyntaxError"},
      {"'X-Name\\r\\nX-Injected'", "'v'", "SyntaxError"},
      {"'X-Value'", "'a\\r\\nX-Injected: 1'", "SyntaxError"},
      {"'X-Value'", "'a\\nX-Injected: 1'", "SyntaxError"},
      {"'X-Value'", "'a\\rb'", "SyntaxError"},
      {"'X-Value'", "'a\\u0000b'", "SyntaxError"},
      {"'Cookie'", "'a=b'", ""},
      {"'Host'", "'evil.example'", ""},
      {"'Proxy-Authorization'", "'x'", ""},
      {"'Sec-Anything'", "'x'", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    const std::string script =
        std::string("(function () { var x = new XMLHttpRequest();"
                    " x.open('GET', '/faults/raw');"
                    " try { x.setRequestHeader(") +
        c.name + ", " + c.value + "); return ''; }"
        " catch (e) { return e.name; } })()";
    EXPECT_EQ(js_support::Eval(frame, script).text, std::string(c.thrown));
  }

  // The forbidden ones are dropped with a console message each; the rest
  // is sent.
  const std::string sent = RunUntilOut(
      frame,
      "var x = new XMLHttpRequest(); x.open('GET', '/faults/raw', false);"
      "x.setRequestHeader('X-Ok', 'fine');"
      "x.setRequestHeader('Referer', 'http://evil.example/');"
      "x.setRequestHeader('Content-Length', '99');"
      "x.setRequestHeader('Connection', 'upgrade');"
      "x.setRequestHeader('Proxy-Anything', 'x');"
      "x.send(); window.out = x.responseText");
  EXPECT_NE(sent.find("X-Ok: fine"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("evil.example"), std::string::npos) << sent;
  // (The whole header: the server's port may hold "99".)
  EXPECT_EQ(sent.find("Content-Length: 99"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("upgrade"), std::string::npos) << sent;
  EXPECT_EQ(sent.find("Proxy-Anything"), std::string::npos) << sent;
  // The console messages reach slot 7 on the UI thread, in order.
  EXPECT_TRUE(browser_fixture::WaitForCalls(7, 8));
  std::vector<std::string> messages;
  for (const SlotCall& call : browser_fixture::Calls(7))
    messages.push_back(call.texts[0].value_or(""));
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Refused to set unsafe header \"Cookie\"",
                          "Refused to set unsafe header \"Host\"",
                          "Refused to set unsafe header "
                          "\"Proxy-Authorization\"",
                          "Refused to set unsafe header \"Sec-Anything\"",
                          "Refused to set unsafe header \"Referer\"",
                          "Refused to set unsafe header \"Content-Length\"",
                          "Refused to set unsafe header \"Connection\"",
                          "Refused to set unsafe header \"Proxy-Anything\""}));
}

// ---------------------------------------------------------------------------
// Cross-origin XMLHttpRequest.

struct CorsCase {
  const char* name;
  const char* method;
  const char* query;   // of /faults/cors; ORIGIN stands for the page's
  const char* setup;   // script run between open() and send()
  const char* out;     // what the page sees
  const char* seen;    // the methods that reached the server
  int request_events;  // slot 21 calls for the cross-origin URL
};

const CorsCase kCorsCases[] = {
    {"no grant", "GET", "", "", "error 0 ", "GET", 1},
    {"granted to the page", "GET", "allow=ORIGIN", "",
     "load 200 6: secret", "GET", 1},
    {"granted to another origin", "GET", "allow=http://other.example", "",
     "error 0 ", "GET", 1},
    {"granted to all", "GET", "allow=*", "", "load 200 6: secret", "GET", 1},
    {"granted to all, with credentials", "GET", "allow=*",
     "x.withCredentials = true;", "error 0 ", "GET", 1},
    {"credentials granted", "GET", "allow=ORIGIN&credentials=1",
     "x.withCredentials = true;", "load 200 6: secret", "GET", 1},
    {"credentials not granted", "GET", "allow=ORIGIN",
     "x.withCredentials = true;", "error 0 ", "GET", 1},
    {"simple POST", "POST", "allow=ORIGIN", "", "load 200 6: secret", "POST",
     1},
    {"preflighted PUT", "PUT", "allow=ORIGIN", "", "load 200 6: secret",
     "OPTIONS,PUT", 2},
    {"preflighted header", "GET", "allow=ORIGIN",
     "x.setRequestHeader('X-Custom', '1');", "load 200 6: secret",
     "OPTIONS,GET", 2},
    {"preflight refused", "PUT", "allow=ORIGIN&preflight=deny", "",
     "error 0 ", "OPTIONS", 1},
    {"preflight without the header", "GET", "allow=ORIGIN&headers=X-Other",
     "x.setRequestHeader('X-Custom', '1');", "error 0 ", "OPTIONS", 1},
};

std::string Replace(std::string text, const std::string& from,
                    const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST_F(NetFaults, CrossOriginReadsNeedTheResponsesGrant) {
  CefRefPtr<CefBrowser> browser = Open(HttpUrl("/net/frame"));
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  // Same origin: no grant needed.
  EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", "/faults/cors?key=same")),
            "load 200 6: secret");
  int key = 0;
  for (const CorsCase& c : kCorsCases) {
    SCOPED_TRACE(c.name);
    const std::string tag = "k" + std::to_string(++key) + "-" +
                            std::to_string(GetCurrentProcessId());
    const std::string url = OtherOriginUrl(
        "/faults/cors?key=" + tag + "&" +
        Replace(c.query, "ORIGIN", PageOrigin()));
    std::mutex events_lock;
    int events = 0;
    SetHook(21, [&](const SlotCall& call) {
      if (RequestUrl(static_cast<ZincRequest*>(call.addresses[0])) == url) {
        std::lock_guard<std::mutex> guard(events_lock);
        ++events;
      }
    });
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr(c.method, url, c.setup)), c.out);
    SetHook(21, nullptr);
    EXPECT_EQ(SyncText(frame, "/faults/seen?key=" + tag), c.seen);
    std::lock_guard<std::mutex> guard(events_lock);
    EXPECT_EQ(events, c.request_events);
  }
  // A synchronous one fails the same way, with a NetworkError.
  EXPECT_EQ(RunUntilOut(frame,
                        "var x = new XMLHttpRequest(); x.open('GET', '" +
                            OtherOriginUrl("/faults/cors?key=sync") +
                            "', false);"
                            "try { x.send(); window.out = x.status + ' ' +"
                            " x.responseText; }"
                            "catch (e) { window.out = e.name + ' ' +"
                            " x.status + ' ' + x.responseText; }"),
            "NetworkError 0 ");
}

// Redirects of a cross-origin XMLHttpRequest, as Chromium checks them: a
// same-origin request may be sent on to another origin, whose response
// then needs the grant; a request that already needed one needs it from
// the redirect's response too, and once sent on to yet another origin it
// names the origin "null" (back to the page's own too).
struct CorsRedirectCase {
  const char* name;
  bool from_other;       // the redirect is the other origin's
  const char* allow;     // the redirect's grant (ORIGIN: the page's), or ""
  bool to_other;         // it leads to the other origin, or to the page's
  const char* to_allow;  // the grant of the response it leads to
  const char* out;
};

const CorsRedirectCase kCorsRedirectCases[] = {
    {"same origin, on to a granting one", false, "", true, "ORIGIN",
     "load 200 6: secret"},
    {"same origin, on to one that grants nothing", false, "", true, "",
     "error 0 "},
    {"other origin, the redirect grants nothing", true, "", true, "ORIGIN",
     "error 0 "},
    {"other origin, the redirect granted", true, "ORIGIN", true, "ORIGIN",
     "load 200 6: secret"},
    {"other origin, back to the page's: its own grant no longer counts", true,
     "ORIGIN", false, "ORIGIN", "error 0 "},
    {"other origin, back to the page's, which grants null", true, "ORIGIN",
     false, "null", "load 200 6: secret"},
};

// |text| as one value of a query.
std::string QueryValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '%' || c == '&' || c == '?' || c == '=' || c == '#') {
      char escaped[4];
      snprintf(escaped, sizeof(escaped), "%%%02X", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

TEST_F(NetFaults, CrossOriginRedirectsNeedTheirGrantsToo) {
  CefRefPtr<CefBrowser> browser = Open(HttpUrl("/net/frame"));
  ASSERT_TRUE(browser);
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  int key = 0;
  for (const CorsRedirectCase& c : kCorsRedirectCases) {
    SCOPED_TRACE(c.name);
    const std::string target =
        "/faults/cors?key=r" + std::to_string(++key) + "&allow=" +
        Replace(c.to_allow, "ORIGIN", PageOrigin());
    std::string redirect =
        "/net/redirect?status=302&to=" +
        QueryValue(c.to_other ? OtherOriginUrl(target) : HttpUrl(target));
    if (*c.allow)
      redirect += "&allow=" + QueryValue(Replace(c.allow, "ORIGIN",
                                                 PageOrigin()));
    const std::string url =
        c.from_other ? OtherOriginUrl(redirect) : HttpUrl(redirect);
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", url)), c.out);
  }
}

// What lifts the check: a whitelist entry for the target, and a browser
// without web security.
TEST_F(NetFaults, TheWhitelistAndDisabledWebSecurityLiftTheCheck) {
  const std::string url = OtherOriginUrl("/faults/cors?key=lifted");
  {
    CefRefPtr<CefBrowser> browser = Open(HttpUrl("/net/frame"));
    ASSERT_TRUE(browser);
    CefRefPtr<CefFrame> frame = browser->GetMainFrame();
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", url)), "error 0 ");
    ASSERT_TRUE(CefAddCrossOriginWhitelistEntry(PageOrigin(), "http",
                                                "localhost", false));
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", url)), "load 200 6: secret");
    ASSERT_TRUE(CefClearCrossOriginWhitelist());
    // Any domain, by subdomain match of an empty domain.
    ASSERT_TRUE(
        CefAddCrossOriginWhitelistEntry(PageOrigin(), "http", "", true));
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", url)), "load 200 6: secret");
    ASSERT_TRUE(CefClearCrossOriginWhitelist());
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", url)), "error 0 ");
  }
  ZincTypeBs* settings = ZincTypeBsCreate();
  ZincTypeBsWebSecurity(settings, 1);
  CefRefPtr<CefBrowser> open = Open(HttpUrl("/net/frame"), settings);
  ZincTypeBsDestoryed(settings);
  ASSERT_TRUE(open);
  EXPECT_EQ(RunUntilOut(open->GetMainFrame(), AsyncXhr("GET", url)),
            "load 200 6: secret");
}

// A file: page reads other files with file_access_from_file_urls, and
// anything with universal_access_from_file_urls; neither by default.
TEST_F(NetFaults, FileUrlSettingsLiftTheCheckForFilePages) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "zinc_faults_" +
                             std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  auto write = [&](const char* name, const std::string& text) {
    HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_WRITE, 0,
                              nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
    CloseHandle(file);
  };
  write("page.html", "<html><body>file page</body></html>");
  write("data.txt", "secret");
  std::string file_url = "file:///" + folder;
  for (char& c : file_url) {
    if (c == '\\')
      c = '/';
  }
  struct Case {
    const char* name;
    void(ZINC_API* set)(ZincTypeBs*, int);
    const char* file_out;  // reading data.txt beside the page
    const char* http_out;  // reading the server on another origin
  };
  const Case kCases[] = {
      {"default", nullptr, "error 0 ", "error 0 "},
      {"file access", ZincTypeBsFileAccessFromFileUrls, "load 200 6: secret",
       "error 0 "},
      {"universal access", ZincTypeBsUniversalAccessFromFileUrls,
       "load 200 6: secret", "load 200 6: secret"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ZincTypeBs* settings = ZincTypeBsCreate();
    if (c.set)
      c.set(settings, STATE_ENABLED);
    CefRefPtr<CefBrowser> browser = Open(file_url + "page.html", settings);
    ZincTypeBsDestoryed(settings);
    ASSERT_TRUE(browser);
    CefRefPtr<CefFrame> frame = browser->GetMainFrame();
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", file_url + "data.txt")),
              c.file_out);
    EXPECT_EQ(RunUntilOut(frame, AsyncXhr("GET", OtherOriginUrl(
                                                     "/faults/cors?key=f"))),
              c.http_out);
    EXPECT_TRUE(browser_fixture::CloseAndWait(browsers_.back(), true));
    browsers_.pop_back();
  }
  DeleteFileA((folder + "page.html").c_str());
  DeleteFileA((folder + "data.txt").c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
