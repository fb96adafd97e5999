// CEF's own acceptance cases for XMLHttpRequest across origins, as its
// scheme-handler tests state them: pages and their requests served by
// scheme handler factories on a custom standard scheme, a non-standard one
// and http, synchronous and asynchronous. A request to another origin is
// made and its body read by the handler, but reaches script only when the
// response's Access-Control-Allow-Origin names the page's origin or a
// whitelist entry allows it. Then script access between a page and its
// iframe (window.parent and top, contentWindow) with document.domain. The
// page reports through a navigation to an exit URL that the request
// handler cancels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_origin_whitelist.h"
#include "include/cef_request_handler.h"
#include "include/cef_resource_handler.h"
#include "include/cef_scheme.h"
#include "support/engine_start.h"
#include "support/test_support.h"

namespace {

using test_support::WaitUntil;

const char kExitUrl[] = "http://tests/exit";

// One case's pages and what happened to them. Set on the test thread
// before the browser exists; the flags are written on TID_IO.
struct Results {
  std::string url;
  std::string html;
  std::string sub_url;
  std::string sub_allow_origin;
  std::string sub_html;  // empty: "SUCCESS"
  std::string exit_url;  // written before |exited|
  bool sub_never_answers = false;  // the handler keeps the request pending
  std::atomic<bool> got_sub_cancel{false};
  std::atomic<bool> got_sub_request{false};
  std::atomic<bool> got_sub_read{false};
  std::atomic<bool> got_sub_success{false};
  std::atomic<bool> exited{false};
};
Results* g_results = nullptr;

class Handler : public CefResourceHandler {
 public:
  bool ProcessRequest(CefRefPtr<CefRequest> request,
                      CefRefPtr<CefCallback> callback) override {
    const std::string url = request->GetURL().ToString();
    is_sub_ = url == g_results->sub_url;
    if (!is_sub_ && url != g_results->url)
      return false;
    if (is_sub_)
      g_results->got_sub_request = true;
    if (is_sub_ && g_results->sub_never_answers)
      return true;  // Continue never comes.
    data_ = !is_sub_ ? g_results->html
                     : g_results->sub_html.empty() ? "SUCCESS"
                                                   : g_results->sub_html;
    callback->Continue();
    return true;
  }

  void GetResponseHeaders(CefRefPtr<CefResponse> response,
                          int64& response_length,
                          CefString& redirect_url) override {
    response->SetStatus(200);
    response->SetMimeType("text/html");
    if (is_sub_ && !g_results->sub_allow_origin.empty()) {
      CefResponse::HeaderMap headers;
      headers.insert(std::make_pair("Access-Control-Allow-Origin",
                                    g_results->sub_allow_origin));
      response->SetHeaderMap(headers);
    }
    response_length = static_cast<int64>(data_.size());
  }

  bool ReadResponse(void* data_out, int bytes_to_read, int& bytes_read,
                    CefRefPtr<CefCallback> callback) override {
    if (is_sub_)
      g_results->got_sub_read = true;
    bytes_read = 0;
    if (offset_ >= data_.size())
      return false;
    const size_t size =
        std::min(static_cast<size_t>(bytes_to_read), data_.size() - offset_);
    memcpy(data_out, data_.data() + offset_, size);
    offset_ += size;
    bytes_read = static_cast<int>(size);
    return true;
  }

  void Cancel() override {
    if (is_sub_)
      g_results->got_sub_cancel = true;
  }

 private:
  bool is_sub_ = false;
  std::string data_;
  size_t offset_ = 0;
  IMPLEMENT_REFCOUNTING(Handler);
};

class Factory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser>,
                                       CefRefPtr<CefFrame>, const CefString&,
                                       CefRefPtr<CefRequest>) override {
    return new Handler;
  }
  IMPLEMENT_REFCOUNTING(Factory);
};

class Client : public CefClient,
               public CefLifeSpanHandler,
               public CefRequestHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = browser;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override {
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = nullptr;
    closed_ = true;
  }

  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback>) override {
    const std::string url = request->GetURL().ToString();
    if (url.find(kExitUrl) == std::string::npos)
      return RV_CONTINUE;
    if (url.find("SUCCESS") != std::string::npos)
      g_results->got_sub_success = true;
    if (!g_results->exited)
      g_results->exit_url = url;
    g_results->exited = true;
    return RV_CANCEL;
  }

  CefRefPtr<CefBrowser> browser() {
    std::lock_guard<std::mutex> guard(lock_);
    return browser_;
  }
  bool closed() {
    std::lock_guard<std::mutex> guard(lock_);
    return closed_;
  }

 private:
  std::mutex lock_;
  CefRefPtr<CefBrowser> browser_;
  bool closed_ = false;
  IMPLEMENT_REFCOUNTING(Client);
};

class App : public CefApp {
 public:
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) override {
    registrar->AddCustomScheme("customstd", true, false, false);
    registrar->AddCustomScheme("customnonstd", false, false, false);
  }
  IMPLEMENT_REFCOUNTING(App);
};

// A windowless browser on |url| with a client of its own.
CefRefPtr<Client> OpenBrowser(const std::string& url) {
  CefRefPtr<Client> client = new Client;
  CefWindowInfo info;
  info.SetAsWindowless(NULL, false);
  EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), url,
                                            CefBrowserSettings(), nullptr));
  return client;
}

// Closes the client's browser once it exists; returns after OnBeforeClose.
void CloseBrowserOf(CefRefPtr<Client> client) {
  ASSERT_TRUE(WaitUntil([&] { return client->browser().get(); }));
  client->browser()->GetHost()->CloseBrowser(true);
  EXPECT_TRUE(WaitUntil([&] { return client->closed(); }));
}

// The page of CEF's XMLHttpRequest cases; it runs its request at the end
// of the body rather than from an onload attribute.
std::string XhrPage(const std::string& sub_url, bool synchronous) {
  std::string script =
      "function onResult(val) {"
      "  document.location = '" + std::string(kExitUrl) +
      "?result=' + val;"
      "}"
      "function execXMLHttpRequest() {";
  if (synchronous) {
    script +=
        "var result = 'FAILURE';"
        "try {"
        "  xhr = new XMLHttpRequest();"
        "  xhr.open('GET', '" + sub_url + "', false);"
        "  xhr.send();"
        "  result = xhr.responseText;"
        "} catch (e) {}"
        "onResult(result)";
  } else {
    script +=
        "xhr = new XMLHttpRequest();"
        "xhr.open('GET', '" + sub_url + "', true);"
        "xhr.onload = function (e) {"
        "  if (xhr.readyState === 4) {"
        "    onResult(xhr.status === 200 ? xhr.responseText : 'FAILURE');"
        "  }"
        "};"
        "xhr.onerror = function (e) { onResult('FAILURE'); };"
        "xhr.send()";
  }
  script += "}";
  return "<html><head><script>" + script +
         "</script></head><body>Running execXMLHttpRequest..."
         "<script>execXMLHttpRequest();</script></body></html>";
}

struct Whitelist {
  const char* origin;
  const char* protocol;
  const char* domain;
  bool subdomains;
};

struct Case {
  const char* name;
  const char* scheme;
  const char* domain;      // of the page's factory
  const char* sub_domain;  // of the request's factory
  const char* url;
  const char* sub_url;
  const char* allow_origin;
  Whitelist whitelist;  // origin null: none
  bool success;
};

const Case kCases[] = {
    {"CustomStandardXHRSameOrigin", "customstd", "test", "test",
     "customstd://test/run.html", "customstd://test/xhr.html", "", {}, true},
    {"CustomNonStandardXHRSameOrigin", "customnonstd", "", "",
     "customnonstd:some%20value", "customnonstd:xhr%20value", "", {}, true},
    {"CustomStandardXHRDifferentOrigin", "customstd", "test1", "test2",
     "customstd://test1/run.html", "customstd://test2/xhr.html", "", {},
     false},
    {"HttpXHRDifferentOrigin", "http", "test1", "test2",
     "http://test1/run.html", "http://test2/xhr.html", "", {}, false},
    {"CustomStandardXHRDifferentOriginWithHeader", "customstd", "test1",
     "test2", "customstd://test1/run.html", "customstd://test2/xhr.html",
     "customstd://test1", {}, true},
    {"HttpXHRDifferentOriginWithHeader", "http", "test1", "test2",
     "http://test1/run.html", "http://test2/xhr.html", "http://test1", {},
     true},
    {"CustomStandardXHRDifferentOriginWithWhitelist1", "customstd", "test1",
     "test2", "customstd://test1/run.html", "customstd://test2/xhr.html", "",
     {"customstd://test1", "customstd", "test2", false}, true},
    {"CustomStandardXHRDifferentOriginWithWhitelist2", "customstd", "test1",
     "test2", "customstd://test1/run.html", "customstd://test2/xhr.html", "",
     {"customstd://test1", "customstd", "", true}, true},
    {"CustomStandardXHRDifferentOriginWithWhitelist3", "customstd", "test1",
     "a.test2.foo", "customstd://test1/run.html",
     "customstd://a.test2.foo/xhr.html", "",
     {"customstd://test1", "customstd", "test2.foo", true}, true},
};

TEST(EngineCrossOrigin, SchemeHandlerCasesOfCef) {
  for (const Case& c : kCases) {
    for (bool synchronous : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (synchronous ? "Sync" : "Async"));
      Results results;
      results.url = c.url;
      results.sub_url = c.sub_url;
      results.sub_allow_origin = c.allow_origin;
      results.html = XhrPage(c.sub_url, synchronous);
      g_results = &results;
      CefRefPtr<Factory> factory = new Factory;
      ASSERT_TRUE(
          CefRegisterSchemeHandlerFactory(c.scheme, c.domain, factory.get()));
      ASSERT_TRUE(CefRegisterSchemeHandlerFactory(c.scheme, c.sub_domain,
                                                  factory.get()));
      if (c.whitelist.origin) {
        ASSERT_TRUE(CefAddCrossOriginWhitelistEntry(
            c.whitelist.origin, c.whitelist.protocol, c.whitelist.domain,
            c.whitelist.subdomains));
      }

      CefRefPtr<Client> client = OpenBrowser(c.url);
      EXPECT_TRUE(WaitUntil([&] { return results.exited.load(); }));
      EXPECT_TRUE(results.got_sub_request);
      EXPECT_TRUE(results.got_sub_read);
      EXPECT_EQ(results.got_sub_success, c.success);

      CloseBrowserOf(client);
      EXPECT_TRUE(CefClearCrossOriginWhitelist());
      EXPECT_TRUE(CefClearSchemeHandlerFactories());
      g_results = nullptr;
    }
  }
}

// A page and its iframe on two hosts of a custom standard scheme, each
// setting document.domain or not; the frame reports what its script
// reaches.
struct FrameCase {
  const char* name;
  const char* page_host;
  const char* frame_host;
  const char* page_domain;   // document.domain the page sets, or null
  const char* frame_domain;  // the same for the frame
  const char* reached;       // the start of the frame's report
};

// The frame's report, '|'-separated: what parent.mark and top.mark read
// (or the error's name), what the page's script reaches back (whether its
// own parent and top are itself, and the frame's mark), document.domain,
// the errors of two assignments that are refused, and top once assigned.
const char kFrameScript[] =
    "function read(f) { try { return String(f()); }"
    "                   catch (e) { return e.name; } }"
    "function refused(d) { try { document.domain = d; return 'set'; }"
    "                      catch (e) { return e.name + ':' + e.message; } }"
    "function run() {"
    "  var r = [read(function () { return parent.mark; }),"
    "           read(function () { return top.mark; }),"
    "           read(function () { return parent.reachFrame(); }),"
    "           document.domain, refused('com'), refused('other.com')];"
    "  top = 'replaced';"
    "  r.push(top);"
    "  document.location = 'http://tests/exit?' + encodeURIComponent("
    "      r.join('|'));"
    "}";

std::string DomainLine(const char* domain) {
  return domain ? std::string("document.domain = '") + domain + "';" : "";
}

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

const FrameCase kFrameCases[] = {
    {"SameOrigin", "a.test.com", "a.test.com", nullptr, nullptr,
     "page|page|true:frame|a.test.com"},
    {"OtherSubdomain", "a.test.com", "b.test.com", nullptr, nullptr,
     "TypeError|TypeError|TypeError|b.test.com"},
    {"BothSetTheSite", "a.test.com", "b.test.com", "test.com", "test.com",
     "page|page|true:frame|test.com"},
    {"OnlyTheFrameSetsIt", "a.test.com", "b.test.com", nullptr, "test.com",
     "TypeError|TypeError|TypeError|test.com"},
    // Setting it, even to the host, parts a document from those that did
    // not.
    {"OnlyThePageSetsItsHost", "a.test.com", "a.test.com", "a.test.com",
     nullptr, "TypeError|TypeError|TypeError|a.test.com"},
};

TEST(EngineCrossOrigin, FramesReachOnlyWhatTheirOriginsAllow) {
  const std::string refused =
      "SecurityError:Failed to set the 'domain' property on 'Document': ";
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.name);
    Results results;
    results.url = std::string("customstd://") + c.page_host + "/run.html";
    results.sub_url = std::string("customstd://") + c.frame_host + "/f.html";
    results.html =
        "<html><head><script>" + DomainLine(c.page_domain) +
        "var mark = 'page';"
        "function reachFrame() {"
        "  var w = document.getElementById('f').contentWindow;"
        "  return (parent === window && top === window) + ':' + w.mark;"
        "}</script></head><body><iframe id='f' src='" +
        results.sub_url + "'></iframe></body></html>";
    results.sub_html = "<html><head><script>" + DomainLine(c.frame_domain) +
                       "var mark = 'frame';" + kFrameScript +
                       "</script></head><body onload='run()'></body></html>";
    g_results = &results;
    CefRefPtr<Factory> factory = new Factory;
    ASSERT_TRUE(CefRegisterSchemeHandlerFactory("customstd", c.page_host,
                                                factory.get()));
    ASSERT_TRUE(CefRegisterSchemeHandlerFactory("customstd", c.frame_host,
                                                factory.get()));

    CefRefPtr<Client> client = OpenBrowser(results.url);
    EXPECT_TRUE(WaitUntil([&] { return results.exited.load(); }));
    const std::string domain = c.frame_domain ? c.frame_domain : c.frame_host;
    EXPECT_EQ(PercentDecoded(results.exit_url),
              std::string("http://tests/exit?") + c.reached + "|" + refused +
                  "'com' is a top-level domain.|" + refused +
                  "'other.com' is not a suffix of '" + domain +
                  "'.|replaced");

    CloseBrowserOf(client);
    EXPECT_TRUE(CefClearSchemeHandlerFactories());
    g_results = nullptr;
  }
}

// The render thread waits for a synchronous request only as long as its
// browser lives: a handler that never answers does not keep the browser's
// close from ending, and the load is cancelled.
TEST(EngineCrossOrigin, ASynchronousRequestEndsWithItsBrowser) {
  Results results;
  results.url = "customstd://test/run.html";
  results.sub_url = "customstd://test/xhr.html";
  results.sub_never_answers = true;
  results.html = XhrPage(results.sub_url, true);
  g_results = &results;
  ASSERT_TRUE(
      CefRegisterSchemeHandlerFactory("customstd", "test", new Factory));
  CefRefPtr<Client> client = OpenBrowser(results.url);
  ASSERT_TRUE(WaitUntil([&] { return results.got_sub_request.load(); }));
  CloseBrowserOf(client);
  EXPECT_TRUE(WaitUntil([&] { return results.got_sub_cancel.load(); }));
  EXPECT_TRUE(CefClearSchemeHandlerFactories());
  g_results = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  suite.app = new App;
  return test_support::RunEngineSuite(argc, argv, suite);
}
