// The engine's loader over the loopback server: what a request handler sees
// of a page and its subresources (order, threads, resource types,
// identifiers), redirects of every status, Basic authentication answered at
// once and later, response filters driven with small output buffers, load
// errors, and the loader API that other parts of the engine build on
// (pause, resume, cancel). Every test gives back what it took; the fixture
// checks that the engine's network objects are gone afterwards.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_request.h"
#include "include/cef_request_context.h"
#include "include/cef_ssl_info.h"
#include "include/cef_response_filter.h"
#include "libcef/net/resource_load.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_server.h"
#include "support/test_support.h"
#include "support/text_visitor.h"

namespace {

using test_server::GeneratedBody;
using test_server::HttpUrl;
using test_support::TextVisitor;
using test_support::WaitUntil;

// Compares operating system thread ids: the id the engine reports for one of its named threads
// against the id of the thread running this call. It has to be called inside the handler or
// callback being checked, because asked from the test's own thread it would describe the test
// instead.
bool OnThread(CefThreadId id) {
  return cef_control::ThreadIdOf(id) == GetCurrentThreadId();
}

// One request-handler or load event.
struct NetEvent {
  std::string name;
  std::string url;
  std::string method;
  // Stays -1 for events made without a request, such as load_end, load_error, auth and title. Zero
  // would not do as the unset value, since RT_MAIN_FRAME is 0.
  int resource_type = -1;
  // Zero means that no request was given; the page test expects a real request to have a nonzero
  // identifier.
  uint64 identifier = 0;
  int status = 0;          // HTTP status, load status or error code
  int64 length = 0;        // received content length
  bool on_io = false;      // called on TID_IO
  bool read_only = false;  // the request was read-only
  bool frame_main = false;
  std::string text;        // redirect target, auth realm, ...
};

// Records handler calls as NetEvents in the order they arrive and lets the test's hooks choose the
// answers. Handlers run on engine threads while the tests read from their own, so the event list,
// the browser and the closed flag are reached under lock_. The hooks are not covered by that lock:
// a test sets them while no load is running that could call them. A hook left empty gives the
// plain answer, for example RV_CONTINUE before a load or false for a certificate error.
class NetClient : public CefClient,
                  public CefDisplayHandler,
                  public CefLifeSpanHandler,
                  public CefLoadHandler,
                  public CefRequestHandler {
 public:
  // Hooks the tests set before they load; each runs on the handler's thread.
  std::function<ReturnValue(CefRefPtr<CefRequest>,
                            CefRefPtr<CefRequestCallback>)>
      before_load;
  // Gets the redirect target by reference, so assigning to it sends the request elsewhere;
  // emptying it leaves the server's target in force.
  std::function<void(CefString&)> redirect;
  // Returning true means that the credentials come through the callback, at once or later.
  // Returning false declines, and the page then shows the server's 401 answer.
  std::function<bool(const CefString& host, int port, const CefString& realm,
                     const CefString& scheme, CefRefPtr<CefAuthCallback>)>
      auth;
  std::function<CefRefPtr<CefResponseFilter>()> filter;
  // Asked for redirects alone, because OnBeforeBrowse returns early for other navigations. True
  // refuses the redirect, which ends the load with ERR_ABORTED.
  std::function<bool(CefRefPtr<CefRequest>)> browse;
  std::function<bool(CefRefPtr<CefRequestCallback>)> certificate;
  // True throws the response away and starts the request over with whatever the hook changed in
  // it. A hook that returned true to each response would never let the load finish, so it has to
  // count its calls.
  std::function<bool(CefRefPtr<CefRequest>)> restart;

  // Hands out a copy made under the lock, so a test can walk the events while handlers go on
  // adding to the real list.
  std::vector<NetEvent> Events() {
    std::lock_guard<std::mutex> guard(lock_);
    return events_;
  }
  // Takes no lock itself, because Events() does and std::mutex cannot be locked twice by the same
  // thread. The filter keeps arrival order, so index 0 is the earliest event of that name since
  // the last Clear().
  std::vector<NetEvent> Named(const std::string& name) {
    std::vector<NetEvent> out;
    for (const NetEvent& e : Events()) {
      if (e.name == name)
        out.push_back(e);
    }
    return out;
  }
  // Drops the events but leaves the hooks, the browser and the closed flag as they are. Called
  // before a load, it keeps an earlier load's end from being taken for the new one's.
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    events_.clear();
  }
  CefRefPtr<CefBrowser> browser() {
    std::lock_guard<std::mutex> guard(lock_);
    return browser_;
  }
  // A flag of its own, since a null browser_ would not tell a closed browser from one not yet
  // created.
  bool closed() {
    std::lock_guard<std::mutex> guard(lock_);
    return closed_;
  }

  // CefClient methods.
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }

  // CefDisplayHandler methods.
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override {
    // Built by hand rather than through Make(): a title has neither request nor frame here, and
    // the tests compare its text alone.
    NetEvent e;
    e.name = "title";
    e.text = title.ToString();
    Add(e);
  }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }
  CefRefPtr<CefRequestHandler> GetRequestHandler() override { return this; }

  // CefLifeSpanHandler methods.
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = browser;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    // Letting go of browser_ here matters for the teardown, which waits until no live browser is
    // left; a reference kept by the client would hold it up.
    std::lock_guard<std::mutex> guard(lock_);
    browser_ = nullptr;
    closed_ = true;
  }

  // CefLoadHandler methods.
  void OnLoadEnd(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                 int status) override {
    // There is no request at this point, so the url, method and identifier stay at their defaults.
    // What the waiting code relies on is frame_main, which tells the page's end from a child
    // frame's.
    NetEvent e = Make("load_end", nullptr, frame);
    e.status = status;
    Add(e);
  }
  void OnLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                   ErrorCode error, const CefString& text,
                   const CefString& url) override {
    NetEvent e = Make("load_error", nullptr, frame);
    // The status field carries the net error code here, a negative number such as ERR_ABORTED, and
    // not an HTTP status.
    e.status = error;
    e.url = url.ToString();
    Add(e);
  }

  // CefRequestHandler methods.
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request,
                      bool is_redirect) override {
    if (!is_redirect)
      return false;  // Only the loader's own calls are of interest here.
    NetEvent e = Make("browse_redirect", request, frame);
    e.on_io = !OnThread(TID_UI);  // false when on the UI thread
    Add(e);
    return browse ? browse(request) : false;
  }
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser> browser,
                                   CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback> callback)
      override {
    // The event is added before the hook is asked, and with lock_ free again. A hook may therefore
    // answer at once or read the client's events without a deadlock, and its request is already on
    // record with the URL it had before the hook changed it.
    Add(Make("before_load", request, frame));
    return before_load ? before_load(request, callback) : RV_CONTINUE;
  }
  void OnResourceRedirect(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          CefString& new_url) override {
    NetEvent e = Make("redirect", request, frame);
    // Notes the target as the engine offers it, before the hook may rewrite it. A test that
    // changes the target therefore has to look at the frame's URL or the echoed request to see
    // where the load went.
    e.text = new_url.ToString();
    Add(e);
    if (redirect)
      redirect(new_url);
  }
  bool OnResourceResponse(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame,
                          CefRefPtr<CefRequest> request,
                          CefRefPtr<CefResponse> response) override {
    NetEvent e = Make("response", request, frame);
    e.status = response->GetStatus();
    e.text = response->GetMimeType().ToString();
    // In a "response" event the length field holds no byte count but 1 for a read-only response
    // and 0 for a writable one. The test that starts a request over expects the 1.
    e.length = response->IsReadOnly() ? 1 : 0;
    Add(e);
    return restart ? restart(request) : false;
  }
  CefRefPtr<CefResponseFilter> GetResourceResponseFilter(
      CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request, CefRefPtr<CefResponse> response) override {
    Add(Make("filter", request, frame));
    return filter ? filter() : nullptr;
  }
  void OnResourceLoadComplete(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request,
                              CefRefPtr<CefResponse> response,
                              URLRequestStatus status,
                              int64 received_content_length) override {
    NetEvent e = Make("complete", request, frame);
    e.status = status;
    e.length = received_content_length;
    // The HTTP status goes into text because status already holds the URLRequestStatus. The two
    // are independent: a refused login completes as UR_SUCCESS with "401", a failed connection as
    // UR_FAILED with "0".
    e.text = std::to_string(response->GetStatus());
    Add(e);
  }
  bool OnCertificateError(CefRefPtr<CefBrowser> browser,
                          cef_errorcode_t cert_error,
                          const CefString& request_url,
                          CefRefPtr<CefSSLInfo> ssl_info,
                          CefRefPtr<CefRequestCallback> callback) override {
    NetEvent e;
    e.name = "certificate";
    e.on_io = OnThread(TID_IO);
    e.frame_main = OnThread(TID_UI);  // here: whether it ran on TID_UI
    e.status = cert_error;
    e.url = request_url.ToString();
    // Stays empty when no SSL info came along as well as when the info reports no certificate
    // error, so "error" vouches for both at once.
    e.text = ssl_info.get() && ssl_info->IsCertStatusError() ? "error" : "";
    Add(e);
    return certificate ? certificate(callback) : false;
  }
  bool GetAuthCredentials(CefRefPtr<CefBrowser> browser,
                          CefRefPtr<CefFrame> frame, bool isProxy,
                          const CefString& host, int port,
                          const CefString& realm, const CefString& scheme,
                          CefRefPtr<CefAuthCallback> callback) override {
    NetEvent e = Make("auth", nullptr, frame);
    e.text = host.ToString() + " " + std::to_string(port) + " [" +
             realm.ToString() + "] " + scheme.ToString();
    Add(e);
    return auth ? auth(host, port, realm, scheme, callback) : false;
  }

 private:
  // Reads the request's properties at once instead of keeping the request. The event then shows
  // them as they were during the call, whatever is changed later, and holds no reference that
  // would upset the fixture's count of live CefRequest objects. The thread is noted here too, so
  // this must run inside the handler itself.
  NetEvent Make(const char* name, CefRefPtr<CefRequest> request,
                CefRefPtr<CefFrame> frame) {
    NetEvent e;
    e.name = name;
    e.on_io = OnThread(TID_IO);
    if (request.get()) {
      e.url = request->GetURL().ToString();
      e.method = request->GetMethod().ToString();
      e.resource_type = request->GetResourceType();
      e.identifier = request->GetIdentifier();
      e.read_only = request->IsReadOnly();
    }
    e.frame_main = frame.get() && frame->IsMain();
    return e;
  }
  void Add(const NetEvent& e) {
    std::lock_guard<std::mutex> guard(lock_);
    events_.push_back(e);
  }

  std::mutex lock_;
  std::vector<NetEvent> events_;
  CefRefPtr<CefBrowser> browser_;
  bool closed_ = false;
  IMPLEMENT_REFCOUNTING(NetClient);
};

// A filter that passes everything on but reads at most |max_read| bytes a
// call, keeping a copy: input it leaves unread must come back.
class CopyingFilter : public CefResponseFilter {
 public:
  explicit CopyingFilter(size_t max_read) : max_read_(max_read) {}
  bool InitFilter() override { return true; }
  // Copies the smallest of three amounts: the input offered, the room in the output and max_read_.
  // With max_read_ at 333 and 5000 bytes to pass, fifteen full calls move 4995 bytes and a
  // sixteenth moves the last 5. Read and written counts are equal, as nothing is added or held
  // back.
  FilterStatus Filter(void* data_in, size_t data_in_size, size_t& data_in_read,
                      void* data_out, size_t data_out_size,
                      size_t& data_out_written) override {
    ++calls;
    // Counts calls that were offered more input than the output could hold. The copy would cope
    // with them, but the filter test expects none.
    if (data_in_size > data_out_size)
      ++smaller_output_calls;
    size_t n = std::min(std::min(data_in_size, data_out_size), max_read_);
    if (n)
      memcpy(data_out, data_in, n);
    seen.append(static_cast<char*>(data_in), n);
    data_in_read = n;
    data_out_written = n;
    // NEED_MORE_DATA is returned while part of this input is unread, so the rest is offered again.
    // DONE means that this input is used up, which also covers an empty call, where n and
    // data_in_size are both 0. Claiming DONE with bytes left over would lose them.
    return n < data_in_size ? RESPONSE_FILTER_NEED_MORE_DATA
                            : RESPONSE_FILTER_DONE;
  }
  std::string seen;
  int calls = 0;
  int smaller_output_calls = 0;

 private:
  size_t max_read_;
  IMPLEMENT_REFCOUNTING(CopyingFilter);
};

// A filter that fails at once.
class FailingFilter : public CefResponseFilter {
 public:
  bool InitFilter() override { return true; }
  FilterStatus Filter(void*, size_t, size_t& read, void*, size_t,
                      size_t& written) override {
    // Both counts are outputs by reference and are set even though the call fails, so no byte is
    // reported as read. The failing-filter test relies on this when it expects a received length
    // of 0.
    read = written = 0;
    return RESPONSE_FILTER_ERROR;
  }
  IMPLEMENT_REFCOUNTING(FailingFilter);
};

// Makes the top-level window that the windowed browsers are children of. STATIC is a class Windows
// registers itself, so none has to be registered here, and without WS_VISIBLE the window stays
// hidden. The fixture owns the handle and destroys it in TearDown.
HWND MakeParent() {
  return CreateWindowExW(0, L"STATIC", L"engine net test", WS_OVERLAPPEDWINDOW,
                         0, 0, 400, 300, NULL, NULL, GetModuleHandleW(NULL),
                         NULL);
}

// The object types whose live counts the fixture compares before and after a test. The position in
// this list is also the index into live_at_start_, so both are walked in the same order.
const char* const kNetTypes[] = {"CefRequest",         "CefResponse",
                                 "CefPostData",        "CefPostDataElement",
                                 "CefAuthCallback",    "CefRequestCallback",
                                 "CefSSLInfo"};

// Gives each test a fresh client and parent window, and creates the browser only when a test first
// asks for one; the loader API tests do without. Load() clears the events, navigates and waits for
// the main frame's end, after which MainLoadError(), MainText() and the client's events describe
// that one load.
class EngineNetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
    // Takes the counts before the client exists. They need not be zero, since TearDown asks for
    // the same number again and not for none.
    for (const char* type : kNetTypes)
      live_at_start_.push_back(cef_control::LiveObjectCount(type));
    parent_ = MakeParent();
    client_ = new NetClient;
  }

  void TearDown() override {
    // The order matters. The local reference is dropped before the wait, because it would itself
    // keep the browser alive. The client goes next, and with it the hooks and whatever they
    // captured, such as a filter. The object counts are compared last and through WaitUntil, as
    // engine threads may still be releasing their references.
    if (CefRefPtr<CefBrowser> browser = client_->browser()) {
      browser->GetHost()->CloseBrowser(true);
      browser = nullptr;
      EXPECT_TRUE(WaitUntil([this] { return client_->closed(); }));
    }
    client_ = nullptr;
    DestroyWindow(parent_);
    EXPECT_TRUE(WaitUntil([] { return cef_control::LiveBrowserCount() == 0; }));
    for (size_t i = 0; i < live_at_start_.size(); ++i) {
      const char* type = kNetTypes[i];
      int start = live_at_start_[i];
      EXPECT_TRUE(WaitUntil([type, start] {
        return cef_control::LiveObjectCount(type) == start;
      })) << type << ": " << cef_control::LiveObjectCount(type) << " left, "
          << start << " at start";
    }
  }

  // A browser showing about:blank, the events of its first load cleared.
  CefRefPtr<CefBrowser> Browser(
      CefRefPtr<CefRequestContext> context = nullptr) {
    // An existing browser is returned as it is and |context| is then ignored. A test that needs
    // its own request context must therefore pass it in the first call, before Load() creates a
    // browser with the default one.
    if (CefRefPtr<CefBrowser> browser = client_->browser())
      return browser;
    CefWindowInfo info;
    RECT rect = {0, 0, 300, 200};
    info.SetAsChild(parent_, rect);
    EXPECT_TRUE(CefBrowserHost::CreateBrowser(info, client_.get(),
                                              "about:blank",
                                              CefBrowserSettings(), context));
    // Both conditions are needed: the browser is known from OnAfterCreated, but about:blank has
    // still to finish. Clearing before its load_end would leave that event to be mistaken for the
    // end of the test's first page.
    EXPECT_TRUE(WaitUntil([this] {
      return client_->browser().get() && !client_->Named("load_end").empty();
    }));
    client_->Clear();
    return client_->browser();
  }

  // Loads |url| in the main frame and waits for its end (load_end or
  // load_error of the main frame).
  void Load(const std::string& url) {
    CefRefPtr<CefBrowser> browser = Browser();
    ASSERT_TRUE(browser.get());
    // Clears after Browser() and before LoadURL(). Any later, and the events of a fast load could
    // be wiped; left out, the previous load's end would satisfy WaitMainEnd() at once.
    client_->Clear();
    browser->GetMainFrame()->LoadURL(url);
    WaitMainEnd();
  }
  void WaitMainEnd() {
    ASSERT_TRUE(WaitUntil([this] {
      for (const NetEvent& e : client_->Events()) {
        // An error counts as an end too, so a failed load returns promptly and the test can
        // inspect its code. Child frames are passed over, since they may end before the page does.
        if ((e.name == "load_end" || e.name == "load_error") && e.frame_main)
          return true;
      }
      return false;
    }));
  }
  // Returns the main frame's first error since the last Clear(), or 0 when there was none. Net
  // errors are negative, so 0 cannot be confused with one. It does not wait, so the load must have
  // ended before it is asked.
  int MainLoadError() {
    for (const NetEvent& e : client_->Named("load_error")) {
      if (e.frame_main)
        return e.status;
    }
    return 0;
  }
  // GetText() answers through the visitor at some later time, hence the wait before the text is
  // read.
  std::string MainText() {
    CefRefPtr<TextVisitor> visitor = new TextVisitor;
    Browser()->GetMainFrame()->GetText(visitor.get());
    EXPECT_TRUE(WaitUntil([&] { return visitor->visited(); }));
    return visitor->text();
  }

  std::vector<int> live_at_start_;
  HWND parent_ = NULL;
  CefRefPtr<NetClient> client_;
};

// ---------------------------------------------------------------------------
// Pages and their subresources.

TEST_F(EngineNetTest, PageLoadsItsSubresourcesThroughTheHandlerOnIo) {
  Load(HttpUrl("/net/page"));
  ASSERT_EQ(MainLoadError(), 0);
  // Main frame, script, stylesheet, image and child frame, each announced
  // once with its type and completed under the same identifier.
  struct Expected {
    const char* path;
    int type;
  };
  const Expected kExpected[] = {{"/net/page", RT_MAIN_FRAME},
                                {"/net/script.js", RT_SCRIPT},
                                {"/net/style.css", RT_STYLESHEET},
                                {"/net/image.png", RT_IMAGE},
                                {"/net/frame", RT_SUB_FRAME}};
  // Waits for the completions and not just for the main frame's end, as a subresource's completion
  // may still be on its way then. The wait takes five or more and the assertions below exactly
  // five, so a resource loaded twice shows up as a failure.
  ASSERT_TRUE(WaitUntil([this] { return client_->Named("complete").size() >= 5; }));
  std::vector<NetEvent> before = client_->Named("before_load");
  std::vector<NetEvent> complete = client_->Named("complete");
  ASSERT_EQ(before.size(), 5u);
  ASSERT_EQ(complete.size(), 5u);
  std::vector<uint64> ids;
  for (const Expected& expected : kExpected) {
    SCOPED_TRACE(expected.path);
    std::string url = HttpUrl(expected.path);
    const NetEvent* b = nullptr;
    const NetEvent* c = nullptr;
    // Matches by URL and not by position, because the subresources may start and finish in a
    // different order from one run to the next.
    for (const NetEvent& e : before)
      if (e.url == url) b = &e;
    for (const NetEvent& e : complete)
      if (e.url == url) c = &e;
    ASSERT_TRUE(b && c);
    EXPECT_EQ(b->resource_type, expected.type);
    EXPECT_TRUE(b->on_io);
    // The same request is writable before it is sent and read-only once it has completed, which is
    // checked a few lines down.
    EXPECT_FALSE(b->read_only);
    EXPECT_EQ(b->method, "GET");
    EXPECT_NE(b->identifier, 0u);
    EXPECT_EQ(c->identifier, b->identifier);
    EXPECT_TRUE(c->on_io);
    EXPECT_TRUE(c->read_only);
    EXPECT_EQ(c->status, UR_SUCCESS);
    EXPECT_EQ(c->text, "200");
    EXPECT_GT(c->length, 0);
    // Compares with the identifiers of the resources already visited, so after the fifth round all
    // pairs have been found to differ.
    for (uint64 id : ids)
      EXPECT_NE(id, b->identifier);
    ids.push_back(b->identifier);
  }
  // The script from the network ran; the child frame shows its page.
  EXPECT_EQ(Browser()->GetFrameCount(), 2u);
  CefRefPtr<TextVisitor> visitor = new TextVisitor;
  Browser()->GetMainFrame()->GetSource(visitor.get());
  ASSERT_TRUE(WaitUntil([&] { return visitor->visited(); }));
  std::vector<int64> frames;
  Browser()->GetFrameIdentifiers(frames);
  bool inner = false;
  for (int64 id : frames) {
    CefRefPtr<CefFrame> frame = Browser()->GetFrame(id);
    // Collects over the frames with |= because the order of the identifiers is not assumed; one
    // frame showing the inner page is enough.
    inner |= frame.get() && frame->GetURL().ToString() == HttpUrl("/net/frame");
  }
  EXPECT_TRUE(inner);
}

TEST_F(EngineNetTest, ResponseBodyReachesThePageByteForByte) {
  // Fixed length in uneven writes, and chunked.
  const std::string kUrls[] = {
      HttpUrl("/net/data?size=100000&pieces=1,999,30000,7"),
      HttpUrl("/net/data?size=70000&pieces=5000,20000,3&chunked=1")};
  const size_t kSizes[] = {100000, 70000};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(kUrls[i]);
    Load(kUrls[i]);
    ASSERT_EQ(MainLoadError(), 0);
    EXPECT_EQ(MainText(), GeneratedBody(kSizes[i]));
    std::vector<NetEvent> complete = client_->Named("complete");
    ASSERT_EQ(complete.size(), 1u);
    // The received length counts the body alone. For the chunked answer it is still 70000, without
    // the chunk headers that travelled with it.
    EXPECT_EQ(complete[0].length, static_cast<int64>(kSizes[i]));
    std::vector<NetEvent> response = client_->Named("response");
    ASSERT_EQ(response.size(), 1u);
    EXPECT_EQ(response[0].status, 200);
    EXPECT_EQ(response[0].text, "text/plain");
  }
}

// ---------------------------------------------------------------------------
// What the handler changes is what is sent.

TEST_F(EngineNetTest, BeforeResourceLoadEditsAreSent) {
  // This hook runs twice, for the original URL and again for the changed one. The second time it
  // sets the URL the request already has, which is no new redirect, so exactly one is noted below.
  client_->before_load = [](CefRefPtr<CefRequest> request,
                            CefRefPtr<CefRequestCallback>) {
    CefRequest::HeaderMap headers;
    // The map filled here is a local copy. Starting from the request's own headers keeps them, and
    // the addition takes effect only through SetHeaderMap().
    request->GetHeaderMap(headers);
    headers.insert(std::make_pair("X-Zinc-Test", "edited"));
    request->SetHeaderMap(headers);
    request->SetURL(HttpUrl("/net/echo?changed=1"));
    return RV_CONTINUE;
  };
  Load(HttpUrl("/net/echo?original=1"));
  std::string text = MainText();
  EXPECT_NE(text.find("GET /net/echo?changed=1 HTTP/1.1"), std::string::npos)
      << text;
  EXPECT_NE(text.find("X-Zinc-Test: edited"), std::string::npos) << text;
  // As in CEF, the new URL is a redirect there: heard of, asked about for
  // the frame, shown to the handler again, and where the frame ends up.
  std::vector<NetEvent> redirects = client_->Named("redirect");
  ASSERT_EQ(redirects.size(), 1u);
  EXPECT_EQ(redirects[0].url, HttpUrl("/net/echo?original=1"));
  EXPECT_EQ(redirects[0].text, HttpUrl("/net/echo?changed=1"));
  EXPECT_EQ(client_->Named("browse_redirect").size(), 1u);
  std::vector<NetEvent> before = client_->Named("before_load");
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(before[1].url, HttpUrl("/net/echo?changed=1"));
  EXPECT_EQ(Browser()->GetMainFrame()->GetURL().ToString(),
            HttpUrl("/net/echo?changed=1"));
}

TEST_F(EngineNetTest, CancelledRequestsEndWithAborted) {
  struct Case {
    const char* name;
    std::function<CefRequestHandler::ReturnValue(CefRefPtr<CefRequest>,
                                                 CefRefPtr<CefRequestCallback>)>
        answer;
  };
  const Case kCases[] = {
      {"RV_CANCEL",
       [](CefRefPtr<CefRequest>, CefRefPtr<CefRequestCallback>) {
         return RV_CANCEL;
       }},
      {"async Continue(false) from another thread",
       [](CefRefPtr<CefRequest>, CefRefPtr<CefRequestCallback> callback) {
         // The thread captures the callback by value, so its reference outlives the handler call,
         // which may return before the thread has run at all.
         std::thread([callback] { callback->Continue(false); }).detach();
         return RV_CONTINUE_ASYNC;
       }},
      {"async callback dropped",
       [](CefRefPtr<CefRequest>, CefRefPtr<CefRequestCallback>) {
         // Promises a later answer but keeps no reference to the callback. With the last reference
         // gone nobody can answer any more, and the engine must end the request as cancelled
         // instead of waiting forever.
         return RV_CONTINUE_ASYNC;
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    client_->before_load = c.answer;
    Load(HttpUrl("/net/echo"));
    EXPECT_EQ(MainLoadError(), ERR_ABORTED);
    std::vector<NetEvent> complete = client_->Named("complete");
    ASSERT_EQ(complete.size(), 1u);
    // A cancel is reported as UR_CANCELED, unlike the UR_FAILED of a connection error. With no
    // body and no response noted, the request ended before any answer was handed to the client.
    EXPECT_EQ(complete[0].status, UR_CANCELED);
    EXPECT_EQ(complete[0].length, 0);
    EXPECT_TRUE(client_->Named("response").empty());
  }
  // Continue(true) later lets it through.
  client_->before_load = [](CefRefPtr<CefRequest>,
                            CefRefPtr<CefRequestCallback> callback) {
    std::thread([callback] {
      // The pause gives the handler time to return RV_CONTINUE_ASYNC, so that the answer reaches a
      // request already standing still.
      Sleep(50);
      callback->Continue(true);
    }).detach();
    return RV_CONTINUE_ASYNC;
  };
  Load(HttpUrl("/net/echo"));
  EXPECT_EQ(MainLoadError(), 0);
}

TEST_F(EngineNetTest, LoadErrorsCarryNetCodes) {
  struct Case {
    std::string url;
    int error;
  };
  // Neither address depends on an outside network: one comes from the test server as a refusing
  // URL, and names under .invalid are reserved and never resolve.
  const Case kCases[] = {
      {test_server::RefusedUrl("/"), ERR_CONNECTION_REFUSED},
      {"http://zinc-no-such-host.invalid/", ERR_NAME_NOT_RESOLVED},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.url);
    Load(c.url);
    EXPECT_EQ(MainLoadError(), c.error);
    std::vector<NetEvent> complete = client_->Named("complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].status, UR_FAILED);
    EXPECT_EQ(complete[0].text, "0");  // no response arrived
  }
}

// ---------------------------------------------------------------------------
// Redirects.

TEST_F(EngineNetTest, RedirectsOfEveryStatusAreFollowed) {
  struct Case {
    int status;
    const char* method_after;  // for a POST
  };
  // 301, 302 and 303 turn the POST into a GET and drop its body, while 307 and 308 repeat method
  // and body unchanged.
  const Case kCases[] = {{301, "GET"}, {302, "GET"}, {303, "GET"},
                         {307, "POST"}, {308, "POST"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.status);
    CefRefPtr<CefRequest> request = CefRequest::Create();
    // The question mark of the target is written %3F so that it stays inside the "to" value; a
    // plain one would be a character of this URL's own query. The redirect then leads to
    // /net/echo?after=1.
    request->SetURL(HttpUrl("/net/redirect?status=" + std::to_string(c.status) +
                            "&to=/net/echo%3Fafter=1"));
    request->SetMethod("POST");
    CefRefPtr<CefPostData> body = CefPostData::Create();
    CefRefPtr<CefPostDataElement> element = CefPostDataElement::Create();
    element->SetToBytes(4, "data");
    body->AddElement(element);
    request->SetPostData(body);
    // This test uses LoadRequest() and so goes round Load(). The browser has to exist first, and
    // the events of the previous status have to be cleared by hand.
    Browser();
    client_->Clear();
    Browser()->GetMainFrame()->LoadRequest(request);
    WaitMainEnd();
    ASSERT_EQ(MainLoadError(), 0);
    std::vector<NetEvent> redirects = client_->Named("redirect");
    ASSERT_EQ(redirects.size(), 1u);
    EXPECT_EQ(redirects[0].text, HttpUrl("/net/echo?after=1"));
    EXPECT_TRUE(redirects[0].read_only);
    EXPECT_TRUE(redirects[0].on_io);
    std::vector<NetEvent> browse = client_->Named("browse_redirect");
    ASSERT_EQ(browse.size(), 1u);
    EXPECT_FALSE(browse[0].on_io);  // OnBeforeBrowse runs on TID_UI
    std::string text = MainText();
    EXPECT_EQ(text.find(std::string(c.method_after) + " /net/echo?after=1"), 0u)
        << text;
    // The echo page ends with the request's body. The length test comes first because with a
    // 3-character text size() - 4 would wrap round to a huge position and substr() would throw.
    bool body_kept = text.size() >= 4 && text.substr(text.size() - 4) == "data";
    EXPECT_EQ(body_kept, std::string(c.method_after) == "POST");
    // One request throughout: a single identifier from start to end.
    std::vector<NetEvent> complete = client_->Named("complete");
    // A redirect does not complete the first URL's request: there is one completion, with the
    // final URL and the identifier that the first before_load had.
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].url, HttpUrl("/net/echo?after=1"));
    EXPECT_EQ(complete[0].identifier,
              client_->Named("before_load")[0].identifier);
  }
}

TEST_F(EngineNetTest, RedirectTargetCanBeChangedOrCancelled) {
  client_->redirect = [](CefString& new_url) {
    new_url = HttpUrl("/net/echo?rewritten=1");
  };
  Load(HttpUrl("/net/redirect?status=302&to=/net/empty"));
  EXPECT_EQ(MainText().find("GET /net/echo?rewritten=1"), 0u);
  // The frame shows where the redirect led.
  EXPECT_EQ(Browser()->GetMainFrame()->GetURL().ToString(),
            HttpUrl("/net/echo?rewritten=1"));
  // An emptied target leaves the server's.
  client_->redirect = [](CefString& new_url) { new_url.clear(); };
  Load(HttpUrl("/net/redirect?status=302&to=/net/echo%3Fserver=1"));
  EXPECT_EQ(MainText().find("GET /net/echo?server=1"), 0u);
  // OnBeforeBrowse refusing the redirect aborts the navigation.
  client_->redirect = nullptr;
  client_->browse = [](CefRefPtr<CefRequest>) { return true; };
  // The browse hook returns true for the redirect, so the echo page is never shown and the
  // completion reads UR_CANCELED, as with a request cancelled before it was sent.
  Load(HttpUrl("/net/redirect?status=302&to=/net/echo"));
  EXPECT_EQ(MainLoadError(), ERR_ABORTED);
  EXPECT_EQ(client_->Named("complete")[0].status, UR_CANCELED);
}

TEST_F(EngineNetTest, ResponseHandlerCanStartTheRequestOver) {
  // The first answer is refused: the handler points the request elsewhere
  // and starts it over; the second is taken.
  std::atomic<int> asked{0};
  client_->restart = [&asked](CefRefPtr<CefRequest> request) {
    // The first call sees 0 and starts over, the second sees 1 and accepts. Without the count the
    // second answer would be refused as well, and so on without end.
    if (asked++ > 0)
      return false;
    request->SetURL(HttpUrl("/net/echo?again=1"));
    return true;
  };
  Load(HttpUrl("/net/status?code=503"));
  EXPECT_EQ(MainLoadError(), 0);
  EXPECT_EQ(MainText().find("GET /net/echo?again=1"), 0u);
  std::vector<NetEvent> responses = client_->Named("response");
  ASSERT_EQ(responses.size(), 2u);
  EXPECT_EQ(responses[0].status, 503);
  EXPECT_EQ(responses[0].length, 1);  // the response is read-only
  EXPECT_EQ(responses[1].status, 200);
  // Starting over takes the request through OnBeforeResourceLoad again, hence two, yet it remains
  // one request for the client, with a single completion.
  EXPECT_EQ(client_->Named("before_load").size(), 2u);
  EXPECT_EQ(client_->Named("complete").size(), 1u);
}

TEST_F(EngineNetTest, ScriptNavigatesTheFrameOverHttp) {
  Load(HttpUrl("/net/go?to=/net/echo%3Fscript=1"));
  // Load() returns at the end of the first page, while the navigation its script starts may still
  // be running. The test therefore waits for the second URL's completion, and then asks for the
  // text repeatedly, since the frame may show the new page a little after its request has
  // completed.
  ASSERT_TRUE(WaitUntil([this] {
    for (const NetEvent& e : client_->Named("complete"))
      if (e.url == HttpUrl("/net/echo?script=1")) return true;
    return false;
  }));
  ASSERT_TRUE(WaitUntil([this] {
    return MainText().find("GET /net/echo?script=1") == 0;
  }));
}

// ---------------------------------------------------------------------------
// Authentication.

TEST_F(EngineNetTest, CredentialsAnsweredInsideOrLaterRetryTheRequest) {
  // The server is given the password as percent-encoded UTF-8, where %C3%A4 is U+00E4, the same
  // letter the hooks pass as a wide string. A password sent in another encoding would not match,
  // so the welcome text also checks the conversion.
  const std::string url =
      HttpUrl("/net/auth?user=ann&pass=p%C3%A4ss&realm=zone");
  for (bool later : {false, true}) {
    SCOPED_TRACE(later ? "later" : "inside");
    client_->auth = [later](const CefString&, int, const CefString&,
                            const CefString&,
                            CefRefPtr<CefAuthCallback> callback) {
      if (!later) {
        // Answers before the handler has returned, so the engine must accept credentials for a
        // call it is still in the middle of.
        callback->Continue("ann", L"p\u00e4ss");
        return true;
      }
      std::thread([callback] {
        Sleep(50);
        callback->Continue("ann", L"p\u00e4ss");
      }).detach();
      return true;
    };
    Load(url);
    EXPECT_EQ(MainLoadError(), 0);
    EXPECT_EQ(MainText(), "welcome ann");
    std::vector<NetEvent> auth = client_->Named("auth");
    // The challenge and the retry with credentials stay one request: the handler is asked once,
    // and the single completion shows the final 200, not the 401 before it.
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_TRUE(auth[0].on_io);
    EXPECT_EQ(auth[0].text,
              "127.0.0.1 " + std::to_string(test_server::HttpPort()) +
                  " [zone] basic");
    std::vector<NetEvent> complete = client_->Named("complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].text, "200");
  }
}

TEST_F(EngineNetTest, RefusedOrCancelledCredentialsShowTheChallenge) {
  struct Case {
    const char* name;
    bool result;
    bool cancel;
  };
  // Three ways of giving no credentials: the handler declines, it takes the question and cancels,
  // or it takes the question and lets the callback go unanswered. All three must end alike, with
  // the server's own 401 page.
  const Case kCases[] = {{"false", false, false},
                         {"Cancel", true, true},
                         {"dropped unanswered", true, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    client_->auth = [c](const CefString&, int, const CefString&,
                        const CefString&, CefRefPtr<CefAuthCallback> callback) {
      if (c.cancel)
        callback->Cancel();
      return c.result;
    };
    Load(HttpUrl("/net/auth?realm="));
    EXPECT_EQ(MainLoadError(), 0);
    EXPECT_EQ(MainText(), "denied");
    ASSERT_EQ(client_->Named("auth").size(), 1u);
    // The ending "[] basic" is 8 characters long, so finding it at size() - 8 proves that it
    // closes the line and that the realm arrived empty. A missing match gives npos, which differs
    // from that position.
    EXPECT_EQ(client_->Named("auth")[0].text.find("[] basic"),
              client_->Named("auth")[0].text.size() - 8);
    std::vector<NetEvent> complete = client_->Named("complete");
    ASSERT_EQ(complete.size(), 1u);
    EXPECT_EQ(complete[0].text, "401");
    // For the loader a 401 with a body is a load that went well; the refusal shows only in the
    // HTTP status.
    EXPECT_EQ(complete[0].status, UR_SUCCESS);
  }
}

// ---------------------------------------------------------------------------
// Response filters.

TEST_F(EngineNetTest, FilterGetsTheBodyInPiecesAndTheUnreadRestAgain) {
  struct Case {
    const char* url;
    size_t size;
    size_t max_read;
  };
  // The first two cases set a read limit far above their sizes, so the buffers alone cut the body
  // up, once from a single write and once chunked. The third reads at most 333 bytes a call and so
  // depends on unread input being offered again.
  const Case kCases[] = {
      {"/net/data?size=100000&pieces=100000", 100000, 1u << 30},
      {"/net/data?size=40000&pieces=20000&chunked=1", 40000, 1u << 30},
      {"/net/data?size=5000&pieces=5000", 5000, 333},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.url);
    CefRefPtr<CopyingFilter> filter = new CopyingFilter(c.max_read);
    // The hook and the local variable share one filter, so what it saw can still be read after the
    // load. The hook is cleared at the end of the round to release its reference.
    client_->filter = [filter] { return filter.get(); };
    Load(HttpUrl(c.url));
    EXPECT_EQ(MainLoadError(), 0);
    EXPECT_EQ(filter->seen, GeneratedBody(c.size));
    EXPECT_EQ(MainText(), GeneratedBody(c.size));
    // As CEF offers it: never more input than the output buffer holds, so
    // a larger body takes several calls.
    EXPECT_EQ(filter->smaller_output_calls, 0);
    // A call can read no more than one output buffer holds. The division rounds down, so a body
    // that leaves a remainder takes at least one call more than the quotient.
    if (c.size > engine::kFilterOutputSize)
      EXPECT_GT(filter->calls,
                static_cast<int>(c.size / engine::kFilterOutputSize));
    std::vector<NetEvent> f = client_->Named("filter");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_TRUE(f[0].read_only);
    client_->filter = nullptr;
  }
}

// As in CEF, a filter's error ends the body where it is: the request failed
// for the handler, having received nothing the filter read, while the page
// loads with what came through (nothing here).
TEST_F(EngineNetTest, FailingFilterEndsTheBody) {
  client_->filter = [] { return new FailingFilter; };
  Load(HttpUrl("/net/data?size=1000"));
  EXPECT_EQ(MainLoadError(), 0);
  EXPECT_EQ(MainText(), "");
  std::vector<NetEvent> complete = client_->Named("complete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0].status, UR_FAILED);
  EXPECT_EQ(complete[0].length, 0);
}

// ---------------------------------------------------------------------------
// https and its self-signed certificate.

TEST_F(EngineNetTest, CertificateErrorsAskTheHandlerUnlessIgnored) {
  ASSERT_NE(test_server::HttpsPort(), 0)
      << "the test server has no https port";
  const std::string url = test_server::HttpsUrl("/net/data?size=1000");
  // Refused (the default): the load fails with the certificate's error.
  Load(url);
  // With no certificate hook set the handler returns false, which refuses the certificate.
  std::vector<NetEvent> asked = client_->Named("certificate");
  ASSERT_EQ(asked.size(), 1u) << "load error " << MainLoadError() << " text "
                              << MainText();
  EXPECT_TRUE(asked[0].frame_main);  // on TID_UI
  EXPECT_EQ(asked[0].url, url);
  EXPECT_EQ(asked[0].text, "error");
  // Chromium keeps its certificate errors in the range from -200 down to -299. The bounds accept
  // any of them, since the exact one depends on how the system judges the certificate, and the
  // next check ties it to the code the handler was given.
  EXPECT_LE(MainLoadError(), -200);
  EXPECT_GT(MainLoadError(), -300);
  EXPECT_EQ(MainLoadError(), asked[0].status);
  EXPECT_EQ(client_->Named("complete")[0].status, UR_FAILED);

  // Allowed later through the callback: the page loads.
  client_->certificate = [](CefRefPtr<CefRequestCallback> callback) {
    // Answers from another thread, perhaps even before the handler has returned true, and the load
    // must resume in either case.
    std::thread([callback] { callback->Continue(true); }).detach();
    return true;
  };
  Load(url);
  EXPECT_EQ(MainLoadError(), 0);
  EXPECT_EQ(MainText(), GeneratedBody(1000));
  client_->certificate = nullptr;
}

TEST_F(EngineNetTest, RequestContextCanIgnoreCertificateErrors) {
  ASSERT_NE(test_server::HttpsPort(), 0)
      << "the test server has no https port";
  CefRequestContextSettings settings;
  settings.ignore_certificate_errors = 1;
  // Must come before Load(), which would otherwise create the browser without this context. The
  // setting skips the question altogether: the load succeeds with no certificate hook set, and the
  // handler is never called.
  Browser(CefRequestContext::CreateContext(settings, nullptr));
  Load(test_server::HttpsUrl("/net/data?size=3000"));
  EXPECT_EQ(MainLoadError(), 0);
  EXPECT_TRUE(client_->Named("certificate").empty());
  EXPECT_EQ(MainText(), GeneratedBody(3000));
}

// ---------------------------------------------------------------------------
// XMLHttpRequest.

TEST_F(EngineNetTest, PageScriptRequestsSyncAndAsyncThroughTheHandler) {
  Load(HttpUrl("/net/xhr"));
  ASSERT_TRUE(WaitUntil([this] {
    for (const NetEvent& e : client_->Named("title"))
      if (e.text != "start") return true;
    return false;
  }));
  std::vector<NetEvent> titles = client_->Named("title");
  EXPECT_EQ(titles.back().text, "200|4|text/plain|true|404|200|4|posted body");
  // Each request was the handler's to see, as an XHR on TID_IO.
  std::vector<std::string> seen;
  for (const NetEvent& e : client_->Named("before_load")) {
    if (e.resource_type == RT_XHR) {
      EXPECT_TRUE(e.on_io);
      seen.push_back(e.method + " " + e.url);
    }
  }
  // The whole list is compared, so an XHR missing, repeated or out of order fails the test. The
  // 404 is there too: the handler sees a request before its answer is known.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "GET " + HttpUrl("/net/echo?sync=1"),
                      "GET " + HttpUrl("/net/status?code=404"),
                      "POST " + HttpUrl("/net/echo?async=1")}));
}

// ---------------------------------------------------------------------------
// The loader API.

struct LoadResult {
  std::mutex lock;
  std::string body;
  int error = 1;
  int status = 0;
  int64_t received = -1;
  bool done = false;
  // Starts true and is combined with &=, so one callback on another thread turns it false for
  // good.
  bool all_on_io = true;
  size_t pieces = 0;
};

// Each callback holds its own share of the result, so the result outlives a test that returns
// early while the engine may still call back. The final values and done are set under one lock, so
// a reader that sees done also sees the error and the byte count that belong to it.
engine::LoadCallbacks Collect(std::shared_ptr<LoadResult> result) {
  engine::LoadCallbacks callbacks;
  callbacks.on_response = [result](CefRefPtr<CefResponse> response) {
    std::lock_guard<std::mutex> guard(result->lock);
    result->status = response->GetStatus();
    result->all_on_io &= OnThread(TID_IO);
  };
  callbacks.on_data = [result](const char* data, size_t size) {
    std::lock_guard<std::mutex> guard(result->lock);
    result->body.append(data, size);
    ++result->pieces;
    result->all_on_io &= OnThread(TID_IO);
  };
  callbacks.on_complete = [result](int error, CefRefPtr<CefResponse> response,
                                   int64_t received) {
    std::lock_guard<std::mutex> guard(result->lock);
    result->error = error;
    result->received = received;
    result->done = true;
    result->all_on_io &= OnThread(TID_IO);
  };
  return callbacks;
}

// Fills in the request and nothing else; the other parameters keep their defaults, which is what
// makes this a load without a browser.
engine::LoadParams ParamsFor(const std::string& url) {
  engine::LoadParams params;
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL(url);
  params.request = request;
  return params;
}

// Loads |url| without a browser and waits for its end: a load that started
// earlier over the same server has had the same time to move. True when it
// ended.
bool LoadToItsEnd(const std::string& url) {
  std::shared_ptr<LoadResult> result = std::make_shared<LoadResult>();
  engine::StartResourceLoad(ParamsFor(url), Collect(result));
  return WaitUntil([&] {
    std::lock_guard<std::mutex> guard(result->lock);
    return result->done;
  });
}

// Paused from its own data callback, a load delivers the piece it had
// asked for and no other: that piece is the sign the pause holds. A second
// load over the same server, started after it, ends while the first stays
// where it stood (the first's bytes were written by then and would have
// been read); Resume then brings the rest.
TEST_F(EngineNetTest, LoaderFetchesWithoutBrowserAndPausesAndResumes) {
  std::shared_ptr<LoadResult> result = std::make_shared<LoadResult>();
  struct Pauser {
    std::mutex lock;
    std::shared_ptr<engine::LoadHandle> handle;
    size_t paused_at = 0;  // pieces delivered when the pause was asked for
  };
  // Shared with the data callback, because pieces can arrive before StartResourceLoad() has
  // returned the handle. The callback finds handle empty until the test stores it below, and
  // pauses at the first piece after that.
  auto pauser = std::make_shared<Pauser>();
  engine::LoadCallbacks callbacks = Collect(result);
  // The capture copies the collecting callback before the assignment replaces it, so the new one
  // can call the old.
  callbacks.on_data = [result, pauser,
                       collect = callbacks.on_data](const char* data,
                                                    size_t size) {
    // Counts the piece first, so pieces is at least 1 when paused_at is set and 0 can stand for
    // "not paused yet". It must also run before the locks below are taken: collect locks the
    // result itself, and a second lock on the same thread would hang.
    collect(data, size);
    std::lock_guard<std::mutex> guard(pauser->lock);
    if (pauser->handle && !pauser->paused_at) {
      std::lock_guard<std::mutex> result_guard(result->lock);
      pauser->paused_at = result->pieces;
      pauser->handle->Pause();
    }
  };
  std::shared_ptr<engine::LoadHandle> handle = engine::StartResourceLoad(
      ParamsFor(HttpUrl("/net/data?size=300000&pieces=4096")), callbacks);
  EXPECT_NE(handle->identifier(), 0u);
  {
    std::lock_guard<std::mutex> guard(pauser->lock);
    pauser->handle = handle;
  }
  auto pieces = [&] {
    std::lock_guard<std::mutex> guard(result->lock);
    return result->pieces;
  };
  // Takes the pauser's lock and then, inside pieces(), the result's, in the same order as the data
  // callback. The reverse order on either side could leave the two threads waiting for each other.
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(pauser->lock);
    return pauser->paused_at && pieces() >= pauser->paused_at + 1;
  }));
  // If the pause was asked for during piece 3, a read was already under way and piece 4 still
  // arrives; 4 is then the count that must not move until Resume().
  const size_t held = pauser->paused_at + 1;

  ASSERT_TRUE(LoadToItsEnd(HttpUrl("/net/data?size=1000")));
  {
    std::lock_guard<std::mutex> guard(result->lock);
    EXPECT_EQ(result->pieces, held) << "a paused load went on reading";
    EXPECT_FALSE(result->done);
  }
  handle->Resume();
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(result->lock);
    return result->done;
  }));
  std::lock_guard<std::mutex> guard(result->lock);
  EXPECT_EQ(result->error, 0);
  EXPECT_EQ(result->status, 200);
  // Byte count and contents are checked over the whole body, so a piece lost, repeated or moved by
  // the pause would be noticed.
  EXPECT_EQ(result->received, 300000);
  EXPECT_EQ(result->body, GeneratedBody(300000));
  EXPECT_TRUE(result->all_on_io);
}

// A cancel ends the load with ERR_ABORTED before the server has sent its
// body (one byte every 50 ms for 10 s), and nothing comes after the end.
TEST_F(EngineNetTest, LoaderCancelEndsASlowLoadAtOnce) {
  std::shared_ptr<LoadResult> result = std::make_shared<LoadResult>();
  std::shared_ptr<engine::LoadHandle> handle = engine::StartResourceLoad(
      ParamsFor(HttpUrl("/net/slow?s=10")), Collect(result));
  // Waits for the first byte, so that the cancel meets a load in the middle of its body and not
  // one still connecting.
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(result->lock);
    return !result->body.empty();
  }));
  handle->Cancel();
  ASSERT_TRUE(WaitUntil([&] {
    std::lock_guard<std::mutex> guard(result->lock);
    return result->done;
  }));
  size_t at_end;
  {
    std::lock_guard<std::mutex> guard(result->lock);
    EXPECT_EQ(result->error, ERR_ABORTED);
    // One byte every 50 ms for 10 s makes 200 bytes in full, so anything less shows that the load
    // ended early.
    EXPECT_LT(result->body.size(), 200u) << "the end came after the body";
    // Taken under the same lock that showed done as true, so it is the number of pieces at the end
    // and can be compared with the count after the second cancel.
    at_end = result->pieces;
  }
  // A second cancel after the end changes nothing; a load started after
  // the end, and ended, shows that no piece of the first came late.
  handle->Cancel();
  ASSERT_TRUE(LoadToItsEnd(HttpUrl("/net/data?size=10")));
  std::lock_guard<std::mutex> guard(result->lock);
  EXPECT_EQ(result->pieces, at_end) << "data after the end";
  EXPECT_EQ(result->error, ERR_ABORTED);
}

}  // namespace

// Hands the suite runner single-process engine settings and returns its result as the exit code,
// so a failed test is visible to whatever started the program.
int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  suite.settings = test_support::SingleProcessSettings();
  return test_support::RunEngineSuite(argc, argv, suite);
}
