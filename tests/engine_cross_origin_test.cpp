// CEF's own acceptance cases for XMLHttpRequest across origins, as its
// scheme-handler tests state them: pages and their requests served by
// scheme handler factories on a custom standard scheme, a non-standard one
// and http, synchronous and asynchronous. A request to another origin is
// made and its body read by the handler, but reaches script only when the
// response's Access-Control-Allow-Origin names the page's origin or a
// whitelist entry allows it. The page reports through a navigation to an
// exit URL that the request handler cancels.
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
    data_ = is_sub_ ? "SUCCESS" : g_results->html;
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

  void Cancel() override {}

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

      CefRefPtr<Client> client = new Client;
      CefWindowInfo info;
      info.SetAsWindowless(NULL, false);
      ASSERT_TRUE(CefBrowserHost::CreateBrowser(info, client.get(), c.url,
                                                CefBrowserSettings(), nullptr));
      EXPECT_TRUE(WaitUntil([&] { return results.exited.load(); }));
      EXPECT_TRUE(results.got_sub_request);
      EXPECT_TRUE(results.got_sub_read);
      EXPECT_EQ(results.got_sub_success, c.success);

      ASSERT_TRUE(WaitUntil([&] { return client->browser().get(); }));
      client->browser()->GetHost()->CloseBrowser(true);
      EXPECT_TRUE(WaitUntil([&] { return client->closed(); }));
      EXPECT_TRUE(CefClearCrossOriginWhitelist());
      EXPECT_TRUE(CefClearSchemeHandlerFactories());
      g_results = nullptr;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  suite.app = new App;
  return test_support::RunEngineSuite(argc, argv, suite);
}
