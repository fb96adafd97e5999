// Pages served from inside the process: the client's resource handlers
// (GetResourceHandler) and scheme handler factories, synchronous and
// asynchronous, with subresources, redirects, cancelled reads and response
// filters; custom schemes registered at start-up. Every handler call is
// checked for its thread, and every object the engine made for a load is
// gone once the browser is.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_cookie.h"
#include "include/cef_request_context.h"
#include "include/cef_request_handler.h"
#include "include/cef_resource_handler.h"
#include "include/cef_response_filter.h"
#include "include/cef_scheme.h"
#include "include/cef_stream.h"
#include "include/cef_task.h"
#include "include/wrapper/cef_stream_resource_handler.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

using test_support::FunctionTask;
using test_support::WaitUntil;

// Compares the calling Windows thread id with the ids cef_control gives for four CEF threads.
// Log::Add calls it on the thread that reports the event, so the name belongs to the caller of a
// callback and not to whoever reads the log later. A thread outside those four is "other".
std::string ThreadName() {
  DWORD id = GetCurrentThreadId();
  if (id == cef_control::ThreadIdOf(TID_UI))
    return "UI";
  if (id == cef_control::ThreadIdOf(TID_IO))
    return "IO";
  if (id == cef_control::ThreadIdOf(TID_FILE))
    return "FILE";
  if (id == cef_control::ThreadIdOf(TID_RENDERER))
    return "RENDERER";
  return "other";
}

// What happened, in order, as "what url" lines; the thread of each is kept
// apart.
class Log {
 public:
  // Text and thread name are pushed under one lock, so index i in lines_ and index i in threads_
  // describe the same event. ThreadsOf relies on that pairing.
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> guard(lock_);
    lines_.push_back(line);
    threads_.push_back(ThreadName());
  }
  // Returns a copy, so a test can walk the lines while engine threads keep adding to the log.
  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> guard(lock_);
    return lines_;
  }
  // The threads of every line starting with |prefix|.
  std::vector<std::string> ThreadsOf(const std::string& prefix) {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> out;
    for (size_t i = 0; i < lines_.size(); ++i) {
      // When a line is shorter than the prefix, compare sees only the characters there are and
      // reports a difference, so no length check is needed.
      if (lines_[i].compare(0, prefix.size(), prefix) == 0)
        out.push_back(threads_[i]);
    }
    return out;
  }
  // Matches a whole line, not a prefix: "load_end" lines must be asked for with their status,
  // "complete" lines with status and length.
  bool Has(const std::string& line) {
    std::lock_guard<std::mutex> guard(lock_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  // Takes no lock itself, because ThreadsOf does. std::mutex is not recursive, so this must not be
  // called with lock_ held.
  size_t Count(const std::string& prefix) { return ThreadsOf(prefix).size(); }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    // Both vectors are emptied together, otherwise later lines would be paired with the threads of
    // older ones.
    lines_.clear();
    threads_.clear();
  }

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
  std::vector<std::string> threads_;
};

// One log shared by the client, the handlers and the factories. SetUp clears it, and tests with
// several cases clear it again before each load so that counts and absences refer to that load
// alone.
Log g_log;
// Raised by TestHandler's constructor and lowered by its destructor. Atomic because the last
// reference to a handler may be dropped on a different thread from the one that made it.
std::atomic<int> g_live_handlers{0};

// ---------------------------------------------------------------------------
// Handlers.

enum class Serve {
  kSync,        // Everything at once; the length known.
  kAsync,       // Headers and every piece later from another thread; -1.
  kRedirect,    // GetResponseHeaders names another URL.
  kStall,       // ReadResponse waits for data that never comes.
  kRefuse,      // ProcessRequest returns false.
  kCancelRead,  // The first read cancels through the callback.
};

// Tests fill this by position, as in {"text/html", html, c.serve}, so the order of the first three
// fields matters. Fields left out keep their defaults, which means a synchronous answer with no
// cookies.
struct Resource {
  std::string mime = "text/html";
  std::string body;
  Serve serve = Serve::kSync;
  std::string redirect;  // For kRedirect.
  std::vector<std::string> set_cookies;  // Set-Cookie values it sends.
  std::string refused_cookie;  // CanGetCookie/CanSetCookie say no to it.
};

// Runs the step as a task on the FILE thread, so a callback continued this way is continued from
// another thread than the IO thread the handler's calls arrive on.
void PostLater(const std::function<void()>& step) {
  CefPostTask(TID_FILE, new FunctionTask(step));
}

// One handler serves one request. The engine calls ProcessRequest, then GetResponseHeaders, then
// ReadResponse until the body ends. offset_ and ready_ carry the state from one read to the next,
// and the resource's Serve value picks how each step behaves.
class TestHandler : public CefResourceHandler {
 public:
  // Copies the resource, so a later Site::Set or Site::Clear changes what new requests get but not
  // a load already under way.
  TestHandler(const std::string& url, const Resource& resource)
      : url_(url), resource_(resource) {
    ++g_live_handlers;
  }
  ~TestHandler() override { --g_live_handlers; }

  bool ProcessRequest(CefRefPtr<CefRequest> request,
                      CefRefPtr<CefCallback> callback) override {
    // The "ro" or "rw" suffix records whether the request can still be changed here; the tests
    // expect "ro".
    g_log.Add("process " + url_ + (request->IsReadOnly() ? " ro" : " rw"));
    CefRequest::HeaderMap headers;
    request->GetHeaderMap(headers);
    // A Cookie header becomes a "sent" line. With no such header nothing is logged, which is how
    // the cookie test tells that no cookie went out.
    for (const auto& header : headers) {
      if (header.first.ToString() == "Cookie")
        g_log.Add("sent " + header.second.ToString());
    }
    // Refusing means returning false without touching the callback. The aborted-loads test expects
    // this to end as a cancelled load in which Cancel is not called.
    if (resource_.serve == Serve::kRefuse)
      return false;
    // The lambda copies the reference, which keeps the callback alive until the FILE thread runs
    // it. In the other modes Continue is called before this method has even returned, and the
    // engine has to cope with both orders.
    if (resource_.serve == Serve::kAsync)
      PostLater([callback] { callback->Continue(); });
    else
      callback->Continue();
    return true;
  }

  void GetResponseHeaders(CefRefPtr<CefResponse> response,
                          int64& response_length,
                          CefString& redirectUrl) override {
    // The status is 200 even for kRedirect: setting redirectUrl is what makes the redirect, not a
    // 3xx status.
    g_log.Add("headers " + url_);
    response->SetStatus(200);
    response->SetMimeType(resource_.mime);
    CefResponse::HeaderMap headers;
    // GetResourceResponseFilter looks for this header to recognise an answer that came from a
    // TestHandler, so its name and value must stay the same in both places.
    headers.insert(std::make_pair("X-Served", "in process"));
    // The header map is a multimap, so several Set-Cookie entries stand side by side instead of
    // replacing one another.
    for (const std::string& cookie : resource_.set_cookies)
      headers.insert(std::make_pair("Set-Cookie", cookie));
    response->SetHeaderMap(headers);
    if (resource_.serve == Serve::kRedirect)
      redirectUrl = resource_.redirect;
    // A length of -1 means unknown: the body then ends when ReadResponse returns false. Only kSync
    // states its size in advance.
    response_length = resource_.serve == Serve::kSync
                          ? static_cast<int64>(resource_.body.size())
                          : -1;
  }

  // Returning true with bytes_read at 0 means "nothing yet, wait for the callback"; true with a
  // positive count delivers data; false ends the body.
  bool ReadResponse(void* data_out, int bytes_to_read, int& bytes_read,
                    CefRefPtr<CefCallback> callback) override {
    g_log.Add("read " + url_);
    // Cleared first because the stalled, cancelling and not-yet-ready paths return early and must
    // report no data.
    bytes_read = 0;
    switch (resource_.serve) {
      case Serve::kStall:
        // Holding the reference leaves the read pending until Cancel drops it. TearDown waits for
        // the live CefCallback count to reach 0, so the reference must not outlive the load.
        kept_ = callback;  // Never continued.
        return true;
      case Serve::kCancelRead:
        // The cancellation comes from inside the read itself, before the method returns. True with
        // no bytes then leaves the outcome to the callback.
        callback->Cancel();
        return true;
      case Serve::kAsync:
        // Every other read has nothing yet; pieces of at most 4097 bytes.
        if (!ready_) {
          // ready_ flips on each read. The first read finds it false, sets it and asks to be
          // continued later; the read after that finds it true, clears it and falls through to
          // copy data. The end of the body is also reported on such a second read.
          ready_ = true;
          PostLater([callback] { callback->Continue(); });
          return true;
        }
        ready_ = false;
        // With a body of over 40000 bytes this forces at least ten pieces, since nine pieces of
        // 4097 bytes make only 36873.
        bytes_to_read = std::min(bytes_to_read, 4097);
        break;
      default:
        break;
    }
    size_t left = resource_.body.size() - offset_;
    // Reached once the body is used up, or on the first copying read when the body is empty.
    if (left == 0)
      return false;
    // Takes the smaller of what is left and what was asked for. A 10-byte body read 4 bytes at a
    // time gives 4, 4 and 2, and the next call finds nothing left and returns false.
    size_t n = std::min(left, static_cast<size_t>(bytes_to_read));
    memcpy(data_out, resource_.body.data() + offset_, n);
    offset_ += n;
    bytes_read = static_cast<int>(n);
    return true;
  }

  // Asked for a stored cookie before it goes out with the request. The answer is no just for the
  // name in refused_cookie, and the question is logged either way, so tests can see that it was
  // put.
  bool CanGetCookie(const CefCookie& cookie) override {
    std::string name = CefString(&cookie.name).ToString();
    g_log.Add("can_get " + name + " " + CefString(&cookie.domain).ToString());
    return name != resource_.refused_cookie;
  }

  // The counterpart for cookies in the response: a cookie turned down here must not be stored,
  // which the cookie test checks by loading a second page.
  bool CanSetCookie(const CefCookie& cookie) override {
    std::string name = CefString(&cookie.name).ToString();
    g_log.Add("can_set " + name + " " + CefString(&cookie.domain).ToString());
    return name != resource_.refused_cookie;
  }

  void Cancel() override {
    g_log.Add("cancel " + url_);
    // Lets go of the callback a stalled read kept; in the other modes kept_ is already null.
    kept_ = nullptr;
  }

 private:
  const std::string url_;
  const Resource resource_;
  // Bytes of the body handed out so far; it never passes the body's size, because each copy is
  // limited to what is left.
  size_t offset_ = 0;
  bool ready_ = false;
  CefRefPtr<CefCallback> kept_;
  IMPLEMENT_REFCOUNTING(TestHandler);
};

// Serves the resources it has, by URL.
class Site {
 public:
  // Adds a resource or replaces the one at that URL. The lock is needed because tests call this on
  // their own thread while HandlerFor is called on the IO thread.
  void Set(const std::string& url, const Resource& resource) {
    std::lock_guard<std::mutex> guard(lock_);
    resources_[url] = resource;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    resources_.clear();
  }
  CefRefPtr<CefResourceHandler> HandlerFor(const std::string& url) {
    std::lock_guard<std::mutex> guard(lock_);
    // The lookup is by exact text, so a URL must be stored in the form the engine reports it, with
    // details such as the slash after a bare host.
    auto it = resources_.find(url);
    // Null means "not mine". From the client it sends the request on to the scheme factories and
    // then the runtime's own loading; from a factory it sends it on to the network.
    if (it == resources_.end())
      return NULL;
    // A new handler for each request, because a handler holds the read position of a single load.
    return new TestHandler(url, it->second);
  }

 private:
  std::mutex lock_;
  std::map<std::string, Resource> resources_;
};

// A scheme handler factory with a Site of its own. The name goes into each log line, so a test
// with two factories can tell which one was asked.
class TestFactory : public CefSchemeHandlerFactory {
 public:
  explicit TestFactory(const std::string& name) : name_(name) {}
  Site site;

  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       const CefString& scheme_name,
                                       CefRefPtr<CefRequest> request) override {
    std::string url = request->GetURL().ToString();
    // "framed" is logged when the request came with both a browser and a frame, which the factory
    // test expects for a page and for its script.
    g_log.Add("factory " + name_ + " " + scheme_name.ToString() + " " + url +
              (browser.get() && frame.get() ? " framed" : " unframed"));
    return site.HandlerFor(url);
  }

 private:
  const std::string name_;
  IMPLEMENT_REFCOUNTING(TestFactory);
};

// Turns every '~' that passes through it into '='.
class TildeFilter : public CefResponseFilter {
 public:
  bool InitFilter() override { return true; }
  FilterStatus Filter(void* data_in, size_t data_in_size,
                      size_t& data_in_read, void* data_out,
                      size_t data_out_size, size_t& data_out_written) override {
    // One byte goes in for each byte out, so a call handles as many bytes as the smaller buffer
    // allows. With 10 bytes in and room for 4, it reads 4, writes 4 and asks to be called again
    // for the other 6.
    size_t n = std::min(data_in_size, data_out_size);
    for (size_t i = 0; i < n; ++i) {
      char c = static_cast<char*>(data_in)[i];
      static_cast<char*>(data_out)[i] = c == '~' ? '=' : c;
    }
    data_in_read = n;
    data_out_written = n;
    // Asks for another call when input was left unread. The filter keeps no bytes between calls,
    // so once the whole input is used it has nothing more to write and is done.
    return n < data_in_size ? RESPONSE_FILTER_NEED_MORE_DATA
                            : RESPONSE_FILTER_DONE;
  }
  IMPLEMENT_REFCOUNTING(TildeFilter);
};

// ---------------------------------------------------------------------------
// The client.

class TestClient : public CefClient,
                   public CefDisplayHandler,
                   public CefLifeSpanHandler,
                   public CefLoadHandler,
                   public CefRequestHandler {
 public:
  Site site;                     // What GetResourceHandler serves.
  // Compared with the full request URL in GetResourceResponseFilter. The test sets it before
  // starting the load, so that the whole response sees one value.
  std::string filtered_url;      // Its body goes through TildeFilter.

  // Returns a reference taken under the lock, since the browser is set and cleared by engine
  // callbacks while the test's thread asks for it. Null before the browser is created and after it
  // has closed.
  CefRefPtr<CefBrowser> browser() {
    std::lock_guard<std::mutex> guard(lock_);
    return browser_;
  }
  // This count only grows. Callers note it before starting a load and wait for it to pass that
  // value, which avoids a flag that would need resetting.
  int finished_loads() { return finished_.load(); }

  // CefClient methods.
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

  // CefDisplayHandler methods.
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override {
    // Title changes double as a signal from page script: scripts in these tests set document.title
    // so that the log shows they ran.
    g_log.Add("title " + title.ToString());
  }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = browser;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock_);
    // Drops the client's reference; while it were held, TearDown would wait in vain for the
    // CefBrowser count to reach 0.
    browser_ = nullptr;
  }

  // CefLoadHandler methods.
  void OnLoadingStateChange(CefRefPtr<CefBrowser> browser, bool isLoading,
                            bool canGoBack, bool canGoForward) override {
    // Counts each change to "not loading", whether the load succeeded, failed or was stopped. A
    // waiting test must therefore look at the log to learn which it was.
    if (!isLoading)
      ++finished_;
  }
  void OnLoadStart(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame) override {
    g_log.Add("load_start " + frame->GetURL().ToString());
  }
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int httpStatusCode) override {
    g_log.Add("load_end " + frame->GetURL().ToString() + " " +
              std::to_string(httpStatusCode));
  }
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   ErrorCode errorCode, const CefString& errorText,
                   const CefString& failedUrl) override {
    g_log.Add("load_error " + failedUrl.ToString() + " " +
              std::to_string(errorCode));
  }

  // CefRequestHandler methods.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request,
                      bool is_redirect) override {
    g_log.Add("browse " + request->GetURL().ToString() +
              (is_redirect ? " redirect" : ""));
    // False lets the navigation go on. After a redirect this is called again for the new URL, with
    // the " redirect" suffix.
    return false;
  }
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser,
                                   CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback> callback)
      override {
    g_log.Add("before_load " + request->GetURL().ToString());
    // Goes on at once, so the callback is not needed.
    return RV_CONTINUE;
  }
  CefRefPtr<CefResourceHandler> GetResourceHandler(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request) override {
    std::string url = request->GetURL().ToString();
    // The resource type is logged as its number. Some tests build it from the RT_ constants and
    // others write it out, as in "type 0" for a main frame.
    g_log.Add("get_handler " + url + " type " +
              std::to_string(request->GetResourceType()) +
              (request->IsReadOnly() ? " ro" : " rw"));
    return site.HandlerFor(url);
  }
  void OnResourceRedirect(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          CefString& new_url) override {
    g_log.Add("redirect " + request->GetURL().ToString() + " -> " +
              new_url.ToString());
  }
  bool OnResourceResponse(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          CefRefPtr<CefResponse> response) override {
    g_log.Add("response " + request->GetURL().ToString());
    // False accepts the response as it is.
    return false;
  }
  CefRefPtr<CefResponseFilter> GetResourceResponseFilter(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) override {
    // Both conditions must hold: the URL picked by the test, and the header TestHandler adds. A
    // response for that URL from anywhere else would pass unfiltered.
    if (request->GetURL().ToString() == filtered_url &&
        response->GetHeader("X-Served").ToString() == "in process")
      return new TildeFilter;
    return NULL;
  }
  void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request,
                              CefRefPtr<CefResponse> response,
                              URLRequestStatus status,
                              int64 received_content_length) override {
    // The last line logged for a request, with its final status and the number of body bytes
    // received.
    g_log.Add("complete " + request->GetURL().ToString() + " " +
              std::to_string(status) + " " +
              std::to_string(received_content_length));
  }

 private:
  std::mutex lock_;
  CefRefPtr<CefBrowser> browser_;
  std::atomic<int> finished_{0};
  IMPLEMENT_REFCOUNTING(TestClient);
};

// ---------------------------------------------------------------------------
// Custom schemes, registered when the engine starts.

struct Registration {
  bool standard_ok = false;
  bool path_ok = false;
  bool isolated_ok = false;
  bool local_ok = false;
  // True when the registrar said no, the reverse of the "_ok" fields: here a refusal is the
  // expected result.
  bool built_in_refused = false;
  bool empty_refused = false;
  // Kept beyond the callback on purpose, so a test can show that a registrar no longer accepts
  // schemes after start-up. main drops it before the engine shuts down.
  CefRefPtr<CefSchemeRegistrar> kept;
};
// Filled while the engine starts, when no test is running to make assertions, and checked later by
// the tests that use the schemes.
Registration g_registration;

// Registers four schemes, each showing a different trait. The three flags after the name are
// standard, local and display-isolated, in that order.
class TestApp : public CefApp {
 public:
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) override {
    g_registration.standard_ok =
        registrar->AddCustomScheme("Zinc-App", true, false, false);
    g_registration.path_ok =
        registrar->AddCustomScheme("zinc-path", false, false, false);
    g_registration.isolated_ok =
        registrar->AddCustomScheme("zinc-iso", true, false, true);
    g_registration.local_ok =
        registrar->AddCustomScheme("zinc-local", true, true, false);
    g_registration.built_in_refused =
        !registrar->AddCustomScheme("http", true, false, false);
    g_registration.empty_refused =
        !registrar->AddCustomScheme("", true, false, false);
    g_registration.kept = registrar;
  }
  IMPLEMENT_REFCOUNTING(TestApp);
};

// ---------------------------------------------------------------------------
// The fixture: one windowless browser per test, gone with every object the
// engine made for its loads.

class EngineResourceHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    g_log.Clear();
    client_ = new TestClient;
  }

  void TearDown() override {
    // Factories go first, so that the engine gives up its references to them and no new load can
    // be handed to one while the browser closes.
    CefClearSchemeHandlerFactories();
    // The browser may be missing, when creation failed or the test closed it itself. True forces
    // the close, so no page can hold it up.
    if (CefRefPtr<CefBrowser> browser = client_->browser())
      browser->GetHost()->CloseBrowser(true);
    EXPECT_TRUE(WaitUntil([] { return cef_control::LiveBrowserCount() == 0; }));
    client_ = nullptr;
    EXPECT_TRUE(WaitUntil([] { return g_live_handlers.load() == 0; }))
        << g_live_handlers.load() << " handlers kept";
    // These objects may be released on other threads after the browser has gone, so each count is
    // waited for and not just read. A type that never reaches 0 points to a reference still held
    // somewhere.
    for (const char* type : {"CefBrowser", "CefFrame", "CefRequest",
                             "CefResponse", "CefCallback",
                             "CefStreamReader"}) {
      EXPECT_TRUE(WaitUntil(
          [type] { return cef_control::LiveObjectCount(type) == 0; }))
          << type << ": " << cef_control::LiveObjectCount(type);
    }
  }

  // A browser showing |url| once its first load has finished.
  CefRefPtr<CefBrowser> Open(const std::string& url,
                             CefRefPtr<CefRequestContext> context = NULL) {
    CefWindowInfo info;
    // No parent window, since the browser draws to no window of its own.
    info.SetAsWindowless(NULL, false);
    EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client_.get(), url,
                                              CefBrowserSettings(), context));
    // CreateBrowser returns before the browser exists, so this waits for the first finished load.
    // A client that has already finished one would satisfy the wait at once: use Open once per
    // client and Load afterwards.
    EXPECT_TRUE(WaitUntil([this] { return client_->finished_loads() >= 1; }));
    return client_->browser();
  }

  void Load(CefRefPtr<CefBrowser> browser, const std::string& url) {
    // Read before LoadURL; read after it, a quick load could already be counted and the wait below
    // would never end in success.
    int before = client_->finished_loads();
    browser->GetMainFrame()->LoadURL(url);
    // A failed ASSERT in a helper returns from the helper only; the test goes on and its own
    // checks still run.
    ASSERT_TRUE(WaitUntil(
        [this, before] { return client_->finished_loads() > before; }));
  }

  // The main frame's source or text, through a string visitor.
  std::string Visit(CefRefPtr<CefBrowser> browser, bool source) {
    // The engine delivers the string some time after the request, possibly on another thread, so
    // the text and its flag share a lock and the caller waits for the flag.
    class Visitor : public CefStringVisitor {
     public:
      void Visit(const CefString& string) override {
        std::lock_guard<std::mutex> guard(lock);
        text = string.ToString();
        done = true;
      }
      std::mutex lock;
      std::string text;
      bool done = false;
      IMPLEMENT_REFCOUNTING(Visitor);
    };
    // This reference keeps the visitor alive until its text has been read, even if the engine has
    // already dropped its own.
    CefRefPtr<Visitor> visitor = new Visitor;
    if (source)
      browser->GetMainFrame()->GetSource(visitor.get());
    else
      browser->GetMainFrame()->GetText(visitor.get());
    // ASSERT cannot be used in a function that returns a value, so on a timeout the failure is
    // recorded and the text is returned as it stands.
    EXPECT_TRUE(WaitUntil([&] {
      std::lock_guard<std::mutex> guard(visitor->lock);
      return visitor->done;
    }));
    std::lock_guard<std::mutex> guard(visitor->lock);
    return visitor->text;
  }

  CefRefPtr<TestClient> client_;
};

// ---------------------------------------------------------------------------

TEST_F(EngineResourceHandlerTest, HandlersServeAPageAndItsSubresources) {
  const std::string page = "http://handled.test/dir/page.html";
  const std::string script = "http://handled.test/dir/app.js";
  const std::string style = "http://handled.test/dir/style.css";
  const std::string image = "http://handled.test/img/pic.png";
  // Longer than one read, so that the body comes in several pieces.
  const std::string padding(40000, '~');
  // The relative addresses resolve against /dir/page.html: "app.js" becomes /dir/app.js and
  // "../img/pic.png" becomes /img/pic.png, matching the URLs above. The padding sits in a script
  // string, so it shows in the source but not in the page's text, and it gives the filter 40000
  // characters to change.
  const std::string html =
      "<html><head><title>served</title><script src=\"app.js\"></script>"
      "<link rel=stylesheet href=\"style.css\"></head><body>"
      "<img src=\"../img/pic.png\">page text<script>var pad='" +
      padding + "';</script></body></html>";

  struct Case {
    const char* what;
    Serve serve;
    bool filtered;
  } const cases[] = {
      {"synchronous", Serve::kSync, false},
      {"asynchronous", Serve::kAsync, false},
      {"synchronous through a response filter", Serve::kSync, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_log.Clear();
    // Each case serves the same four URLs in another way, so the site is filled afresh.
    client_->site.Clear();
    client_->site.Set(page, {"text/html", html, c.serve});
    client_->site.Set(script,
                      {"application/javascript",
                       "document.title = 'script ' + 'ran';", c.serve});
    client_->site.Set(style, {"text/css", "body{}", c.serve});
    // The body is no real picture. The test is about the request and its steps, not about
    // decoding.
    client_->site.Set(image, {"image/png", "PNG", c.serve});
    client_->filtered_url = c.filtered ? page : std::string();

    // The first case creates the browser and later ones reuse it, because Open's wait suits just a
    // client's first load.
    CefRefPtr<CefBrowser> browser = client_->browser();
    if (!browser.get())
      browser = Open(page);
    else
      Load(browser, page);
    ASSERT_TRUE(browser.get());

    // Every request asked the client first, read-only, with its type, and
    // went through the handler's steps in order.
    const std::pair<std::string, int> types[] = {{page, RT_MAIN_FRAME},
                                                 {script, RT_SCRIPT},
                                                 {style, RT_STYLESHEET},
                                                 {image, RT_IMAGE}};
    for (const auto& type : types) {
      EXPECT_TRUE(g_log.Has("get_handler " + type.first + " type " +
                            std::to_string(type.second) + " ro"));
    }
    for (const std::string& url : {page, script, style, image}) {
      SCOPED_TRACE(url);
      // Gathers the steps logged for one URL. A line is split at its first space, and the rest
      // must be the URL itself or the URL followed by a space, as in "get_handler <url> type 0
      // ro". The space keeps a longer URL with the same beginning from matching.
      std::vector<std::string> steps;
      for (const std::string& line : g_log.Lines()) {
        size_t space = line.find(' ');
        std::string step = line.substr(0, space);
        // The five characters "load_" cover load_start, load_end and load_error; "before_load"
        // does not start with them and is kept.
        if (step == "browse" || step.compare(0, 5, "load_") == 0)
          continue;  // The navigation's own events.
        if (line.compare(space + 1, std::string::npos, url) == 0 ||
            line.compare(space + 1, url.size() + 1, url + " ") == 0)
          steps.push_back(step);
      }
      // Seven is one of each step from before_load to complete. Longer bodies add more reads in
      // between, so the first six and the last are checked by position. ASSERT, because the lines
      // below index the vector.
      ASSERT_GE(steps.size(), 7u);
      EXPECT_EQ(steps[0], "before_load");
      EXPECT_EQ(steps[1], "get_handler");
      EXPECT_EQ(steps[2], "process");
      EXPECT_EQ(steps[3], "headers");
      EXPECT_EQ(steps[4], "response");
      EXPECT_EQ(steps[5], "read");
      EXPECT_EQ(steps.back(), "complete");
    }
    EXPECT_TRUE(g_log.Has("process " + page + " ro"));
    for (const char* step : {"before_load", "get_handler", "process",
                             "headers", "response", "read", "complete"}) {
      // Covers the four URLs at once: one call on another thread fails the check, whichever
      // resource it was for.
      for (const std::string& thread : g_log.ThreadsOf(step))
        EXPECT_EQ(thread, "IO") << step;
    }
    // The size is the same in the filtered case, since TildeFilter writes as many bytes as it
    // reads.
    EXPECT_TRUE(g_log.Has("complete " + page + " " +
                          std::to_string(UR_SUCCESS) + " " +
                          std::to_string(html.size())));
    EXPECT_TRUE(g_log.Has("load_end " + page + " 200"));
    // A load that runs to its end must not call Cancel on its handler.
    EXPECT_EQ(g_log.Count("cancel"), 0u);

    // The page got every byte, through the filter when there was one, and
    // ran the script the handler served.
    std::string source = Visit(browser, true);
    std::string expected = html;
    // Does to the expected text what the filter does to the body. An '=' already in the page is
    // left alone by both.
    if (c.filtered)
      std::replace(expected.begin(), expected.end(), '~', '=');
    EXPECT_EQ(source, expected);
    EXPECT_EQ(Visit(browser, false), "page text");
    EXPECT_TRUE(g_log.Has("title script ran"));  // The served script ran.
  }
}

TEST_F(EngineResourceHandlerTest, AHandlerRedirectsFromItsResponseHeaders) {
  const std::string old_url = "http://handled.test/old";
  const std::string new_url = "http://handled.test/new";
  Resource moved;
  moved.serve = Serve::kRedirect;
  moved.redirect = new_url;
  client_->site.Set(old_url, moved);
  const std::string moved_body = "<title>new</title>moved here";
  // Serve is left out, so this one is answered synchronously.
  client_->site.Set(new_url, {"text/html", moved_body});

  CefRefPtr<CefBrowser> browser = Open(old_url);
  ASSERT_TRUE(browser.get());
  // Compares the whole log, so it fixes the order across the client and both handlers, and a
  // callback that logged one line more would fail it. The old URL has no response, read or
  // complete line: its request turns into the new one after the headers.
  EXPECT_EQ(g_log.Lines(),
            (std::vector<std::string>{
                "browse " + old_url, "before_load " + old_url,
                "get_handler " + old_url + " type 0 ro",
                "process " + old_url + " ro",
                "headers " + old_url, "redirect " + old_url + " -> " + new_url,
                "browse " + new_url + " redirect", "before_load " + new_url,
                "get_handler " + new_url + " type 0 ro",
                "process " + new_url + " ro", "headers " + new_url,
                "response " + new_url, "read " + new_url,
                "complete " + new_url + " " + std::to_string(UR_SUCCESS) +
                    " " + std::to_string(moved_body.size()),
                "load_start " + new_url, "title new",
                "load_end " + new_url + " 200"}));
  EXPECT_EQ(browser->GetMainFrame()->GetURL().ToString(), new_url);
  EXPECT_EQ(Visit(browser, false), "moved here");
}

TEST_F(EngineResourceHandlerTest, EverySchemeAsksTheClientFirst) {
  CefRefPtr<CefBrowser> browser = Open("about:blank");
  ASSERT_TRUE(browser.get());
  // None of these could give the expected text by itself, and the data URL even carries other
  // content. Seeing "from the handler" therefore proves that the client was asked before the
  // scheme's normal loading.
  const char* const served[] = {
      "file:///C:/no/such/folder/served.html", "data:text/html,original",
      "https://secure.test/", "ftp://files.test/readme"};
  for (const char* url : served) {
    SCOPED_TRACE(url);
    g_log.Clear();
    client_->site.Set(url, {"text/html", "from the handler"});
    Load(browser, url);
    EXPECT_TRUE(g_log.Has("get_handler " + std::string(url) + " type 0 ro"));
    EXPECT_TRUE(g_log.Has("load_end " + std::string(url) + " 200"));
    EXPECT_EQ(Visit(browser, false), "from the handler");
  }
  // What no handler takes, the runtime reads itself, with the same events.
  const std::string local = "data:text/html,read%20here";
  g_log.Clear();
  Load(browser, local);
  EXPECT_TRUE(g_log.Has("before_load " + local));
  EXPECT_TRUE(g_log.Has("get_handler " + local + " type 0 ro"));
  // The length is that of the decoded body: "read here" is 9 characters once %20 has become a
  // space.
  EXPECT_TRUE(g_log.Has("complete " + local + " " +
                        std::to_string(UR_SUCCESS) + " 9"));
  EXPECT_EQ(Visit(browser, false), "read here");
}

TEST_F(EngineResourceHandlerTest, HandlersDecideOnTheirCookies) {
  const std::string set = "http://cookies.test/set";
  const std::string get = "http://cookies.test/get";
  Resource setter{"text/html", "set"};
  // Two separate Set-Cookie headers, one to be stored and one that CanSetCookie turns down.
  setter.set_cookies = {"kept=1; Path=/", "refused=2; Path=/"};
  setter.refused_cookie = "refused";
  client_->site.Set(set, setter);
  CefRefPtr<CefBrowser> browser = Open(set);
  ASSERT_TRUE(browser.get());
  EXPECT_TRUE(g_log.Has("can_set kept cookies.test"));
  EXPECT_TRUE(g_log.Has("can_set refused cookies.test"));

  // Only the cookie it let be set comes back; one refusal on the way out
  // and none is sent.
  struct Case {
    std::string refused;
    std::string sent;  // Empty: no Cookie header.
  } const cases[] = {{"", "kept=1"}, {"kept", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    g_log.Clear();
    Resource getter{"text/html", "get"};
    getter.refused_cookie = c.refused;
    // A new entry for each case, because a handler copies its resource when it is made.
    client_->site.Set(get, getter);
    Load(browser, get);
    // The question is put in both cases; what differs is the answer, and with it whether
    // ProcessRequest finds a Cookie header. When "kept" is refused there must be no "sent" line.
    EXPECT_TRUE(g_log.Has("can_get kept cookies.test"));
    EXPECT_EQ(g_log.Count("sent "), c.sent.empty() ? 0u : 1u);
    if (!c.sent.empty()) {
      EXPECT_TRUE(g_log.Has("sent " + c.sent));
    }
  }
  for (const char* step : {"can_get", "can_set"}) {
    for (const std::string& thread : g_log.ThreadsOf(step))
      EXPECT_EQ(thread, "IO") << step;
  }
  // The cookies belong to the global manager and not to this browser, so they would otherwise
  // still be there for later tests.
  CefCookieManager::GetGlobalManager(NULL)->DeleteCookies("", "", NULL);
}

TEST_F(EngineResourceHandlerTest, AbortedLoadsCancelTheirHandler) {
  struct Case {
    const char* what;
    Serve serve;
    bool stop;            // The test stops the load.
    bool handler_cancel;  // The handler hears Cancel.
  } const cases[] = {
      {"a read that never ends, stopped", Serve::kStall, true, true},
      {"ProcessRequest refusing", Serve::kRefuse, false, false},
      {"the callback cancelling a read", Serve::kCancelRead, false, false},
  };
  CefRefPtr<CefBrowser> browser = Open("about:blank");
  ASSERT_TRUE(browser.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_log.Clear();
    const std::string url = "http://handled.test/aborted";
    client_->site.Set(url, {"text/html", "never shown", c.serve});
    int before = client_->finished_loads();
    browser->GetMainFrame()->LoadURL(url);
    if (c.stop) {
      // Stopping is held back until the handler is inside its read. An earlier stop could end the
      // load before the handler had anything to cancel.
      ASSERT_TRUE(WaitUntil([&] { return g_log.Has("read " + url); }));
      browser->StopLoad();
    }
    ASSERT_TRUE(
        WaitUntil([&] { return client_->finished_loads() > before; }));
    // The "complete" line comes from the IO thread and may arrive after the loading state has
    // changed, so it needs a wait of its own.
    ASSERT_TRUE(WaitUntil([&] { return g_log.Count("complete") == 1; }));
    EXPECT_TRUE(g_log.Has("load_error " + url + " -3"));
    EXPECT_TRUE(g_log.Has("complete " + url + " " +
                          std::to_string(UR_CANCELED) + " 0"));
    // Cancel tells a handler of an end it did not cause. Of the three, only the stopped read is
    // such a case; the other two ended through the handler's own answer.
    EXPECT_EQ(g_log.Count("cancel"), c.handler_cancel ? 1u : 0u);
    for (const std::string& thread : g_log.ThreadsOf("cancel"))
      EXPECT_EQ(thread, "IO");
    // None of the three gets as far as load_start, not even those whose headers were delivered,
    // since no body byte followed.
    EXPECT_EQ(g_log.Count("load_start"), 0u);
  }

  // A page whose image never comes: stopping the page stops the image too.
  g_log.Clear();
  const std::string page = "http://handled.test/with-image";
  const std::string image = "http://handled.test/stalled.png";
  client_->site.Set(page, {"text/html", "<img src=\"stalled.png\">"});
  client_->site.Set(image, {"image/png", "", Serve::kStall});
  int before = client_->finished_loads();
  browser->GetMainFrame()->LoadURL(page);
  // By now the page itself has been served and just the image is outstanding, so the stop acts on
  // a subresource.
  ASSERT_TRUE(WaitUntil([&] { return g_log.Has("read " + image); }));
  browser->StopLoad();
  ASSERT_TRUE(WaitUntil([&] { return client_->finished_loads() > before; }));
  ASSERT_TRUE(WaitUntil([&] { return g_log.Has("cancel " + image); }));
  EXPECT_TRUE(WaitUntil([&] {
    return g_log.Has("complete " + image + " " + std::to_string(UR_CANCELED) +
                     " 0");
  }));
  // The page counts as aborted although its own body had arrived, because it was still loading its
  // image.
  EXPECT_TRUE(g_log.Has("load_error " + page + " -3"));
}

TEST_F(EngineResourceHandlerTest, SchemeFactoriesServeWhatNoHandlerTook) {
  // Registered at start-up: the standard scheme in lower case; the runtime's
  // own and empty names refused; the registrar dead once start-up is over.
  EXPECT_TRUE(g_registration.standard_ok);
  EXPECT_TRUE(g_registration.path_ok);
  EXPECT_TRUE(g_registration.built_in_refused);
  EXPECT_TRUE(g_registration.empty_refused);
  ASSERT_TRUE(g_registration.kept.get());
  // The object is still alive through the kept reference, but it must refuse a scheme once the
  // start-up callback is over.
  EXPECT_FALSE(
      g_registration.kept->AddCustomScheme("late", true, false, false));

  // Two factories for one scheme: "pages" is tied to a host, and "any" takes the hosts that have
  // no factory of their own.
  CefRefPtr<TestFactory> pages = new TestFactory("pages");
  CefRefPtr<TestFactory> any = new TestFactory("any");
  const std::string index = "zinc-app://pages.test/dir/index.html";
  const std::string lib = "zinc-app://pages.test/lib/app.js";
  pages->site.Set(index, {"text/html",
                          "<title>app</title><script src=\"../lib/app.js\">"
                          "</script>app text"});
  pages->site.Set(lib, {"application/javascript", "document.title='lib';"});
  any->site.Set("zinc-app://elsewhere.test/", {"text/html", "elsewhere"});
  any->site.Set("zinc-path:thing", {"text/html", "path text"});
  // From the test's thread: any thread may register. The domain matters
  // for the standard scheme only.
  EXPECT_TRUE(CefRegisterSchemeHandlerFactory("ZINC-APP", "Pages.Test",
                                              pages.get()));
  EXPECT_TRUE(CefRegisterSchemeHandlerFactory("zinc-app", "", any.get()));
  EXPECT_TRUE(
      CefRegisterSchemeHandlerFactory("zinc-path", "ignored.test", any.get()));
  EXPECT_FALSE(CefRegisterSchemeHandlerFactory("", "", any.get()));

  CefRefPtr<CefBrowser> browser = Open(index);
  ASSERT_TRUE(browser.get());
  // The relative script resolved within the standard scheme; the factory
  // for the host served both, asked on the IO thread after the client.
  EXPECT_TRUE(g_log.Has("factory pages zinc-app " + index + " framed"));
  EXPECT_TRUE(g_log.Has("factory pages zinc-app " + lib + " framed"));
  for (const std::string& thread : g_log.ThreadsOf("factory"))
    EXPECT_EQ(thread, "IO");
  EXPECT_TRUE(g_log.Has("load_end " + index + " 200"));
  EXPECT_EQ(Visit(browser, false), "app text");
  EXPECT_TRUE(g_log.Has("title lib"));

  // Each step runs its change, loads the URL and compares the result. The steps build on one
  // another, so their order matters: the client's handler set in the third stays in place until
  // the fifth clears it.
  struct Step {
    const char* what;
    std::function<void()> before;
    std::string url;
    std::string result;  // The page text, or the load error.
  } const steps[] = {
      {"another host: the factory for every host", [] {},
       "zinc-app://elsewhere.test/", "elsewhere"},
      {"a non-standard scheme ignores the domain", [] {}, "zinc-path:thing",
       "path text"},
      {"the client's handler comes first",
       [&] { client_->site.Set(index, {"text/html", "from the client"}); },
       index, "from the client"},
      {"nothing serves it", [] {}, "zinc-app://elsewhere.test/missing",
       "error -302"},
      {"a removed factory serves no more",
       [&] {
         // Without this the client would still serve the index page and hide that the factory is
         // gone. The request then falls to the "any" factory, which has no such URL, so the load
         // fails.
         client_->site.Clear();
         CefRegisterSchemeHandlerFactory("zinc-app", "pages.test", NULL);
       },
       index, "error -302"},
      {"a built-in scheme's factory",
       [&] {
         // The factory serves /served on this host but has nothing for /other, so the step after
         // this one shows a request passed on to the real network and failing there.
         any->site.Set("http://127.0.0.1:1/served", {"text/html", "by http"});
         CefRegisterSchemeHandlerFactory("http", "127.0.0.1", any.get());
       },
       "http://127.0.0.1:1/served", "by http"},
      {"what it passes on goes to the network", [] {},
       "http://127.0.0.1:1/other", "error -102"},
      {"cleared factories serve no more",
       [&] { CefClearSchemeHandlerFactories(); }, "zinc-path:thing",
       "error -302"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_log.Clear();
    step.before();
    Load(browser, step.url);
    if (step.result.compare(0, 6, "error ") == 0) {
      // Cutting five characters from "error -302" leaves " -302" with its space, which completes
      // the "load_error <url> -302" line.
      EXPECT_TRUE(g_log.Has("load_error " + step.url + step.result.substr(5)));
    } else {
      EXPECT_TRUE(g_log.Has("load_end " + step.url + " 200"));
      EXPECT_EQ(Visit(browser, false), step.result);
    }
  }
}

TEST_F(EngineResourceHandlerTest, ARequestContextHasFactoriesOfItsOwn) {
  CefRefPtr<CefRequestContext> own =
      CefRequestContext::CreateContext(CefRequestContextSettings(), NULL);
  CefRefPtr<TestFactory> factory = new TestFactory("own");
  const std::string url = "zinc-app://own.test/";
  factory->site.Set(url, {"text/html", "own context"});
  // Registered on this context alone; the second half of the test loads the same URL in the global
  // context to show that the two are separate.
  EXPECT_TRUE(own->RegisterSchemeHandlerFactory("zinc-app", "", factory.get()));

  CefRefPtr<CefBrowser> browser = Open(url, own);
  ASSERT_TRUE(browser.get());
  EXPECT_EQ(Visit(browser, false), "own context");
  // The first browser must be gone before client_ is replaced, because TearDown closes only the
  // current client's browser.
  browser->GetHost()->CloseBrowser(true);
  ASSERT_TRUE(WaitUntil([] { return cef_control::LiveBrowserCount() == 0; }));

  // The global context does not have it.
  g_log.Clear();
  // A new client starts with no finished loads, which Open's wait depends on.
  client_ = new TestClient;
  browser = Open(url);
  ASSERT_TRUE(browser.get());
  EXPECT_TRUE(g_log.Has("load_error " + url + " -302"));
  // TearDown clears the factories of the global context, so this context has to be cleared here.
  EXPECT_TRUE(own->ClearSchemeHandlerFactories());
}

TEST_F(EngineResourceHandlerTest, AnIsolatedSchemeShowsInItsOwnPagesOnly) {
  ASSERT_TRUE(g_registration.isolated_ok);
  const std::string host = "http://handled.test/host.html";
  const std::string own = "zinc-iso://x/page";
  const std::string frame = "zinc-iso://x/frame";
  const std::string script = "zinc-iso://x/a.js";
  // The same markup serves both pages. Only the scheme of the page around it differs, so any
  // difference in what loads comes from the isolation rule.
  const std::string embedding =
      "<iframe src=\"" + frame + "\"></iframe><script src=\"" + script +
      "\"></script>text";
  client_->site.Set(host, {"text/html", embedding});
  client_->site.Set(own, {"text/html", embedding});
  client_->site.Set(frame, {"text/html", "framed"});
  client_->site.Set(script, {"application/javascript", "var a = 1;"});

  // Another scheme's page neither frames it nor loads from it, nor goes
  // there from script.
  CefRefPtr<CefBrowser> browser = Open(host);
  ASSERT_TRUE(browser.get());
  // The prefix covers the frame and the script together: neither request may even reach the
  // client.
  EXPECT_EQ(g_log.Count("get_handler zinc-iso"), 0u);
  EXPECT_EQ(browser->GetFrameCount(), 2u);  // The frame is there, empty.
  // The title is set after the attempted navigation in the same script, so "title stayed" shows
  // that the script got past that line.
  browser->GetMainFrame()->ExecuteJavaScript(
      "location = '" + own + "'; document.title = 'stayed';", "", 0);
  ASSERT_TRUE(WaitUntil([] { return g_log.Has("title stayed"); }));
  // A task at the back of the UI thread's queue gives work posted there earlier its turn, so a
  // navigation already queued would have logged its "browse" line before the check.
  CefPostTask(TID_UI, new FunctionTask([] { g_log.Add("flushed"); }));
  ASSERT_TRUE(WaitUntil([] { return g_log.Has("flushed"); }));
  EXPECT_EQ(g_log.Count("browse zinc-iso"), 0u);

  // The host may go there, and the scheme's own pages show it.
  g_log.Clear();
  Load(browser, own);
  // The type numbers tell the requests apart: 1 is a sub-frame and 3 a script.
  EXPECT_TRUE(g_log.Has("get_handler " + frame + " type 1 ro"));
  EXPECT_TRUE(g_log.Has("get_handler " + script + " type 3 ro"));
  EXPECT_TRUE(g_log.Has("load_end " + frame + " 200"));
}

TEST_F(EngineResourceHandlerTest, OnlyLocalPagesLoadLocalFiles) {
  ASSERT_TRUE(g_registration.local_ok);
  // The file need not exist, since the client serves this URL. A get_handler line for it shows
  // that the request was let through, and its absence that the page was not allowed to ask.
  const std::string file = "file:///C:/no/such/folder/lib.js";
  const std::string uses_file =
      "<script src=\"" + file + "\"></script>text";
  client_->site.Set(file, {"application/javascript", "var a = 1;"});
  struct Case {
    std::string page;
    bool loads_file;
  } const cases[] = {{"zinc-local://x/page", true},
                     {"zinc-app://x/page", false},
                     {"http://handled.test/page", false}};
  CefRefPtr<CefBrowser> browser = Open("about:blank");
  ASSERT_TRUE(browser.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    client_->site.Set(c.page, {"text/html", uses_file});
    g_log.Clear();
    Load(browser, c.page);
    // The page itself loads in each case; a local file it may not use does not fail it.
    EXPECT_TRUE(g_log.Has("load_end " + c.page + " 200"));
    EXPECT_EQ(g_log.Count("get_handler " + file), c.loads_file ? 1u : 0u);
  }
}

// CEF's own stream handler, as CEF's clients serve their pages with it.
class StreamFactory : public CefSchemeHandlerFactory {
 public:
  // The URL decides the answer: ".js" gets a script that sets the title, anything else a page that
  // loads that script. No TestHandler is involved, so it is the CefStreamReader count in TearDown
  // that shows these loads were released.
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser> browser,
                                       CefRefPtr<CefFrame> frame,
                                       const CefString& scheme_name,
                                       CefRefPtr<CefRequest> request) override {
    std::string url = request->GetURL().ToString();
    std::string body = url.find(".js") != std::string::npos
                           ? "document.title = 'from a stream';"
                           : "<script src=\"app.js\"></script>streamed";
    CefRefPtr<CefStreamReader> stream = CefStreamReader::CreateForData(
        const_cast<char*>(body.data()), body.size());
    // The same page body, sent with status 404.
    if (url.find("missing") != std::string::npos)
      return new CefStreamResourceHandler(404, "Not Found", "text/html",
                                          CefResponse::HeaderMap(), stream);
    return new CefStreamResourceHandler(
        url.find(".js") != std::string::npos ? "application/javascript"
                                             : "text/html",
        stream);
  }
  IMPLEMENT_REFCOUNTING(StreamFactory);
};

TEST_F(EngineResourceHandlerTest, StreamHandlersServeWholePages) {
  EXPECT_TRUE(CefRegisterSchemeHandlerFactory("zinc-app", "streams.test",
                                              new StreamFactory));
  const std::string page = "zinc-app://streams.test/page.html";
  CefRefPtr<CefBrowser> browser = Open(page);
  ASSERT_TRUE(browser.get());
  EXPECT_TRUE(g_log.Has("load_end " + page + " 200"));
  EXPECT_TRUE(g_log.Has("title from a stream"));
  EXPECT_EQ(Visit(browser, false), "streamed");

  const std::string missing = "zinc-app://streams.test/missing.html";
  Load(browser, missing);
  // An HTTP error that comes with a body is still a finished load: it is reported through load_end
  // with its status and not as a load_error.
  EXPECT_TRUE(g_log.Has("load_end " + missing + " 404"));
}

}  // namespace

int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  // The engine calls this object's OnRegisterCustomSchemes while it starts, which fills
  // g_registration before the tests read it.
  suite.app = new TestApp;
  // g_registration is a global and would otherwise hold the registrar until static destruction,
  // after the engine has shut down.
  suite.before_shutdown = [] { g_registration.kept = nullptr; };
  return test_support::RunEngineSuite(argc, argv, suite);
}
