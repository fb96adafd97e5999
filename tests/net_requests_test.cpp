// The request events over the loopback server, through the library: slot 21
// seeing and changing what is sent (header, method, URL) or cancelling it,
// the capture flag and the captured-body block of slot 23 (byte-exact for
// bodies around the 32 KiB chunk size and in uneven chunked pieces, with
// the page's own view unchanged), slot 22's URL setter, slot 30 answered
// inside the slot and later from another thread, slot 23's status and
// length, and a POST built by the host. Every test gives back every
// reference, checked by the engine's live counts.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "support/browser_fixture.h"
#include "support/test_server.h"
#include "support/test_support.h"
#include "support/text_visitor.h"
#include "zincaro.h"

namespace {

using browser_fixture::RequestUrl;
using browser_fixture::SlotCall;
using browser_fixture::WaitFor;
using test_server::GeneratedBody;
using test_server::HttpUrl;
using test_support::TextVisitor;

// What slot 23 saw of one load.
struct Completion {
  std::string url;
  // The -1 defaults match no real status or length. Zero would not do for the length, since a
  // cancelled load reports 0.
  int status = -1;
  int length = -1;
  int http_status = 0;
  bool read_only = false;
  // Kept apart from body, so that a missing block can be told from a block with no bytes.
  bool has_block = false;
  int kind = 0;
  std::string body;  // the block's bytes
  DWORD thread = 0;
};

// Shares its index with live_at_start_: SetUp fills that list in this order and TearDown compares
// by position.
const char* const kNetTypes[] = {"CefRequest", "CefResponse", "CefPostData",
                                 "CefPostDataElement", "CefAuthCallback"};

class NetRequests : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    facts_ = test_support::CurrentCodePageFacts();
    if (UINT expected = test_support::ExpectedCodePage()) {
      ASSERT_EQ(facts_.code_page, expected) << "the run did not get its page";
    }
    ASSERT_NE(test_server::HttpPort(), 0) << "no test server";
    BrowserTest::SetUp();
    for (const char* type : kNetTypes)
      live_at_start_.push_back(browser_fixture::LiveCount(type));
    parent_ = browser_fixture::CreateParentWindow();
    browser_ = browser_fixture::CreateChildBrowser(parent_);
    ASSERT_TRUE(browser_);
    ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, 0));
    browser_fixture::SetHook(
        ZINC_SLOT_INDEX(OnResourceLoadComplete), [this](const SlotCall& call) {
          Completion c;
          ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
          ZincResponse* response =
              static_cast<ZincResponse*>(call.addresses[1]);
          c.url = RequestUrl(request);
          c.read_only = ZincRequestIsReadOnly(request) &&
                        ZincResponseIsReadOnly(response);
          c.http_status = ZincResponseGetStatus(response);
          c.status = call.ints[0];
          c.length = call.ints[1];
          c.thread = call.thread;
          if (ZincCapturedBody* body =
                  static_cast<ZincCapturedBody*>(call.addresses[2])) {
            c.has_block = true;
            c.kind = body->kind;
            c.body.assign(reinterpret_cast<const char*>(body->data),
                          body->size);
          }
          std::lock_guard<std::mutex> guard(lock_);
          completions_.push_back(c);
        });
  }

  // The order matters: the browser is closed first, so that it lets go of its requests, and the
  // live counts are compared last. The loop runs over live_at_start_, so a SetUp that stopped
  // before taking the baseline compares nothing.
  void TearDown() override {
    browser_fixture::CloseAndWait(browser_, true);
    BrowserTest::TearDown();
    for (size_t i = 0; i < live_at_start_.size(); ++i) {
      EXPECT_TRUE(browser_fixture::WaitForLiveCount(kNetTypes[i],
                                                    live_at_start_[i]))
          << kNetTypes[i] << " left: "
          << browser_fixture::LiveCount(kNetTypes[i]);
    }
  }

  // Captures the main frame's body when |capture| (slot 21 sets the flag).
  void CaptureMainFrame(bool capture) {
    browser_fixture::SetHook(
        ZINC_SLOT_INDEX(OnBeforeResourceLoad), [capture](const SlotCall& call) {
          ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
          if (capture && ZincRequestGetResourceType(request) == RT_MAIN_FRAME)
            *static_cast<int*>(call.addresses[1]) = 1;
        });
  }

  // Loads |url| into the main frame; the completions of that load.
  std::vector<Completion> Load(const std::string& url) {
    {
      // Completions of the previous load are dropped before the new one starts. Clearing any later
      // could throw away the one being waited for.
      std::lock_guard<std::mutex> guard(lock_);
      completions_.clear();
    }
    // Both counts are read before the load begins. Read afterwards, they could already include its
    // end, and WaitForEnd would then wait for one more that never comes.
    size_t loads = browser_fixture::MainFrameLoads(browser_->GetIdentifier());
    size_t stops = Stops();
    // The temporary reference from GetMainFrame lives until the end of this statement, so the raw
    // frame pointer stays valid for the whole call.
    ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                          browser_->GetMainFrame().get()),
                      url.c_str());
    // A failed ASSERT in WaitForEnd leaves only that function. Load then returns whatever is
    // there, possibly nothing, so callers check the size before they use done[0].
    WaitForEnd(loads, stops);
    return Completions();
  }

  // How often the browser stopped loading (slot 12 with false).
  size_t Stops() {
    size_t stops = 0;
    for (const SlotCall& call : browser_fixture::CallsFor(
             ZINC_SLOT_INDEX(OnLoadingStateChange), browser_->GetIdentifier()))
      stops += call.ints[0] == 0 ? 1 : 0;
    return stops;
  }

  // The end of a load: slot 23 came, then the load ended (a cancelled one
  // reaches no slot 14 or 15, only slot 12).
  void WaitForEnd(size_t loads, size_t stops) {
    // The status decides which event to wait for, so a completion has to be there first; back() on
    // an empty list would be undefined.
    ASSERT_TRUE(WaitFor([this] { return !Completions().empty(); }));
    if (Completions().back().status == UR_CANCELED)
      EXPECT_TRUE(WaitFor([&] { return Stops() > stops; }));
    else
      EXPECT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, loads));
  }

  // Returns a copy made under the lock, so a caller can walk it while the IO thread appends to the
  // original.
  std::vector<Completion> Completions() {
    std::lock_guard<std::mutex> guard(lock_);
    return completions_;
  }

  // GetText only starts the work and the text arrives later through the visitor, so text() may be
  // read only after visited() turns true.
  std::string MainText() {
    CefRefPtr<TextVisitor> visitor = new TextVisitor;
    browser_->GetMainFrame()->GetText(visitor.get());
    EXPECT_TRUE(WaitFor([&] { return visitor->visited(); }));
    return visitor->text();
  }

  test_support::CodePageFacts facts_;
  HWND parent_ = nullptr;
  CefRefPtr<CefBrowser> browser_;
  std::vector<int> live_at_start_;
  // Guards completions_, which slot 23 writes on the IO thread and the test thread clears and
  // reads.
  std::mutex lock_;
  std::vector<Completion> completions_;
};

// ---------------------------------------------------------------------------
// Capture.

TEST_F(NetRequests, CapturedBodiesAreByteExactAndThePageSeesTheSame) {
  struct Case {
    const char* query;
    size_t size;
  };
  // The sizes sit around the 32768-byte chunk: 32768 fills exactly one, 40000 is one and 7232
  // bytes more, 100000 is three and 1696 more, and 5000000 needs 153 chunks, the last holding
  // 19264 bytes.
  const Case kCases[] = {
      {"/net/empty", 0},
      {"/net/data?size=32768&pieces=32768", 32768},
      {"/net/data?size=40000&pieces=20000", 40000},
      {"/net/data?size=100000&pieces=100000", 100000},
      {"/net/data?size=5000000&pieces=1,70001,333,65536,9999&chunked=1",
       5000000},
  };
  const DWORD io = cef_control::ThreadIdOf(TID_IO);
  for (const Case& c : kCases) {
    // Each body is loaded with and without capture. Status, length and page text must agree in
    // both; only the block may differ.
    for (bool capture : {true, false}) {
      SCOPED_TRACE(std::string(c.query) + (capture ? " captured" : " plain"));
      CaptureMainFrame(capture);
      std::vector<Completion> done = Load(HttpUrl(c.query));
      ASSERT_EQ(done.size(), 1u);
      const Completion& d = done[0];
      EXPECT_EQ(d.thread, io);
      EXPECT_EQ(d.status, UR_SUCCESS);
      EXPECT_EQ(d.length, static_cast<int>(c.size));
      EXPECT_EQ(d.http_status, 200);
      EXPECT_TRUE(d.read_only);
      // Nothing captured, or an empty body: no block at all.
      EXPECT_EQ(d.has_block, capture && c.size > 0);
      if (d.has_block) {
        EXPECT_EQ(d.kind, 1);
        EXPECT_EQ(d.body.size(), c.size);
        // EXPECT_TRUE around the comparison keeps a mismatch from printing bodies of up to 5 MB.
        EXPECT_TRUE(d.body == GeneratedBody(c.size));
      }
      if (c.size)
        EXPECT_TRUE(MainText() == GeneratedBody(c.size));
    }
  }
}

TEST_F(NetRequests, WithoutSlot21EveryRequestLoadsUncaptured) {
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnBeforeResourceLoad), false);
  std::vector<Completion> done = Load(HttpUrl("/net/data?size=2000"));
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].status, UR_SUCCESS);
  EXPECT_FALSE(done[0].has_block);
  EXPECT_TRUE(MainText() == GeneratedBody(2000));
}

TEST_F(NetRequests, CaptureFlagOnACancelledRequestEndsWithoutBlock) {
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnBeforeResourceLoad),
      [](const SlotCall& call) { *static_cast<int*>(call.addresses[1]) = 1; });
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnBeforeResourceLoad), 0);
  std::vector<Completion> done = Load(HttpUrl("/net/data?size=1000"));
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].status, UR_CANCELED);
  EXPECT_EQ(done[0].length, 0);
  EXPECT_FALSE(done[0].has_block);
  // The next load of the same page is not affected by the cancelled one.
  browser_fixture::SetResult(ZINC_SLOT_INDEX(OnBeforeResourceLoad), 1);
  done = Load(HttpUrl("/net/data?size=1000"));
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].body, GeneratedBody(1000));
}

TEST_F(NetRequests, RedirectedRequestCapturedOnBothAsksGivesOneBody) {
  // Slot 21 runs again before a redirect is followed, with the same
  // identifier: the flag set both times lists two filters, and the body
  // arrives once, whole, through the first.
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnBeforeResourceLoad),
      [](const SlotCall& call) { *static_cast<int*>(call.addresses[1]) = 1; });
  size_t asks =
      browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforeResourceLoad));
  std::vector<Completion> done = Load(
      HttpUrl("/net/redirect?status=302&to=/net/data%3Fsize=50000"));
  EXPECT_EQ(browser_fixture::CallCount(ZINC_SLOT_INDEX(OnBeforeResourceLoad)),
            asks + 2);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].body == GeneratedBody(50000));
}

TEST_F(NetRequests, CompletionWithoutSlot23StillDropsTheFilter) {
  CaptureMainFrame(true);
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnResourceLoadComplete), false);
  size_t loads = browser_fixture::MainFrameLoads(browser_->GetIdentifier());
  browser_->GetMainFrame()->LoadURL(HttpUrl("/net/data?size=70000"));
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, loads));
  browser_fixture::SetBound(ZINC_SLOT_INDEX(OnResourceLoadComplete), true);
  std::vector<Completion> done = Load(HttpUrl("/net/data?size=10"));
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].body, GeneratedBody(10));
}

// ---------------------------------------------------------------------------
// Slot 21 decides what is sent.

TEST_F(NetRequests, Slot21EditsHeaderMethodAndUrl) {
  std::string value = "v-" + facts_.present_bytes;
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnBeforeResourceLoad), [](const SlotCall& call) {
        ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
        ZincStrDictEx* headers = ZincRequestGetHeaderMap(request);
        ZincStrDictExInsertA(headers, "X-Zinc", "edited");
        ZincRequestSetHeaderMap(request, headers);
        ZincStrDictExDestory(headers);
        ZincRequestSetMethod(request, "PUT");
        ZincRequestSetURL(request, HttpUrl("/net/echo?edited=1").c_str());
        *static_cast<int*>(call.addresses[1]) = 1;
      });
  std::vector<Completion> done = Load(HttpUrl("/net/echo?original=1"));
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].url, HttpUrl("/net/echo?edited=1"));
  EXPECT_EQ(done[0].body.find("PUT /net/echo?edited=1 HTTP/1.1\r\n"), 0u)
      << done[0].body;
  EXPECT_NE(done[0].body.find("\r\nX-Zinc: edited\r\n"), std::string::npos)
      << done[0].body;
  std::vector<SlotCall> before =
      browser_fixture::Calls(ZINC_SLOT_INDEX(OnBeforeResourceLoad));
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back().thread, cef_control::ThreadIdOf(TID_IO));
  EXPECT_EQ(before.back().ints[0], 0);  // the flag arrives as 0
}

TEST_F(NetRequests, Slot21FalseCancelsAndSlot23ReportsEachEnd) {
  struct Case {
    std::string url;
    int slot21;
    int status;
  };
  const Case kCases[] = {
      {HttpUrl("/net/data?size=123"), 1, UR_SUCCESS},
      {HttpUrl("/net/data?size=123"), 0, UR_CANCELED},
      {test_server::RefusedUrl("/"), 1, UR_FAILED},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.url + " " + std::to_string(c.slot21));
    browser_fixture::SetResult(ZINC_SLOT_INDEX(OnBeforeResourceLoad), c.slot21);
    std::vector<Completion> done = Load(c.url);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].status, c.status);
    EXPECT_EQ(done[0].length, c.status == UR_SUCCESS ? 123 : 0);
  }
  // A refused connection reaches slot 15 as -102; a cancel (-3) never does.
  bool refused = false;
  for (const SlotCall& call :
       browser_fixture::Calls(ZINC_SLOT_INDEX(OnLoadError))) {
    EXPECT_NE(call.ints[0], ERR_ABORTED);
    refused |= call.ints[0] == ERR_CONNECTION_REFUSED;
  }
  EXPECT_TRUE(refused);
}

// ---------------------------------------------------------------------------
// A host-built POST.

TEST_F(NetRequests, LoadRequestPostsBytesAndFileIntact) {
  // The length is given because the literal holds a zero byte: 5 + 1 + 4 + 1 = 11. Without it the
  // string would end after "bytes".
  std::string bytes("bytes\0part\xff", 11);
  std::string file_bytes = GeneratedBody(70000) + std::string("\0\r\n", 3);
  std::wstring dir = test_support::ExeDir();
  // ASCII only: without the locale generated, Wine cannot name a file
  // with other characters on this machine's file system. The suite's
  // code-page runs share this folder and run at once: each process posts
  // a file of its own.
  std::wstring path = dir + L"zinc_post_" +
                     std::to_wstring(GetCurrentProcessId()) + L".bin";
  // Share mode 0 keeps others from opening the file while this handle is open, so CloseHandle has
  // to come before the load that reads it. CREATE_ALWAYS replaces a file left under the same name.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL,
                            CREATE_ALWAYS, 0, NULL);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
  DWORD written = 0;
  WriteFile(file, file_bytes.data(), static_cast<DWORD>(file_bytes.size()),
            &written, NULL);
  CloseHandle(file);
  // Narrows each wide character to one char, which keeps the path intact only for ASCII, the
  // folder's name included.
  std::string ansi_path(path.begin(), path.end());

  ZincRequest* request = ZincRequestCreate();
  ZincRequestSetURL(request, HttpUrl("/net/echo?post=1").c_str());
  ZincRequestSetMethod(request, "POST");
  ZincPostData* body = ZincPostDataCreate();
  ZincPostDataElement* first = ZincPostDataElementCreate();
  ZincPostDataElementSetToBytes(first, static_cast<int>(bytes.size()),
                                bytes.data());
  ZincPostDataElement* second = ZincPostDataElementCreate();
  ZincPostDataElementSetToFile(second, ansi_path.c_str());
  EXPECT_TRUE(ZincPostDataAddElement(body, first));
  EXPECT_TRUE(ZincPostDataAddElement(body, second));
  ZincRequestSetPostData(request, body);
  // Adding and setting do not consume the caller's references, so each object made here is
  // released here. The request keeps the body alive, and the body its elements.
  ZincRelease(first);
  ZincRelease(second);
  ZincRelease(body);

  CaptureMainFrame(true);
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The steps of Load done by hand, since Load takes a URL and not a request.
    completions_.clear();
  }
  size_t loads = browser_fixture::MainFrameLoads(browser_->GetIdentifier());
  size_t stops = Stops();
  ZincFrameLoadRequest(
      reinterpret_cast<ZincFrame*>(browser_->GetMainFrame().get()), request);
  ZincRelease(request);
  WaitForEnd(loads, stops);
  std::vector<Completion> done = Completions();
  ASSERT_EQ(done.size(), 1u);
  const std::string& echo = done[0].body;
  EXPECT_EQ(echo.find("POST /net/echo?post=1 HTTP/1.1\r\n"), 0u) << echo;
  std::string sent = bytes + file_bytes;
  // Keeps the subtraction below from wrapping around when the echo is shorter than what was sent.
  // The sent body is 11 + 70003 = 70014 bytes and must be the very end of the echo.
  ASSERT_GE(echo.size(), sent.size());
  EXPECT_TRUE(echo.substr(echo.size() - sent.size()) == sent);
  EXPECT_NE(echo.find("Content-Length: " + std::to_string(sent.size())),
            std::string::npos);
  DeleteFileW(path.c_str());
}

TEST_F(NetRequests, Slot23LendsReadOnlyObjects) {
  struct Seen {
    std::string url_after_set;
    int post_read_only = -1;
    int element_read_only = -1;
    int added = -1;
    int status_after_set = -1;
  };
  auto seen = std::make_shared<Seen>();
  browser_fixture::SetHook(
      ZINC_SLOT_INDEX(OnResourceLoadComplete), [seen](const SlotCall& call) {
        ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
        ZincResponse* response = static_cast<ZincResponse*>(call.addresses[1]);
        ZincRequestSetURL(request, "http://changed/");
        seen->url_after_set = RequestUrl(request);
        ZincResponseSetStatus(response, 599);
        seen->status_after_set = ZincResponseGetStatus(response);
        if (ZincPostData* body = ZincRequestGetPostData(request)) {
          seen->post_read_only = ZincPostDataIsReadOnly(body);
          ZincPostDataElement* extra = ZincPostDataElementCreate();
          seen->added = ZincPostDataAddElement(body, extra);
          ZincRelease(extra);
          struct Probe {
            static void ZINC_CALLBACK Element(unsigned int,
                                              unsigned int,
                                              ZincPostDataElement* element,
                                              void* user) {
              static_cast<Seen*>(user)->element_read_only =
                  ZincPostDataElementIsReadOnly(element);
              ZincRelease(element);
            }
          };
          ZincPostDataGetElements(body, Probe::Element, seen.get());
          ZincRelease(body);
        }
      });
  ZincRequest* request = ZincRequestCreate();
  ZincRequestSetURL(request, HttpUrl("/net/echo?ro=1").c_str());
  ZincRequestSetMethod(request, "POST");
  ZincPostData* body = ZincPostDataCreate();
  ZincPostDataElement* element = ZincPostDataElementCreate();
  ZincPostDataElementSetToBytes(element, 3, "abc");
  ZincPostDataAddElement(body, element);
  ZincRequestSetPostData(request, body);
  ZincRelease(element);
  ZincRelease(body);
  size_t loads = browser_fixture::MainFrameLoads(browser_->GetIdentifier());
  ZincFrameLoadRequest(
      reinterpret_cast<ZincFrame*>(browser_->GetMainFrame().get()), request);
  ZincRelease(request);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, loads));
  EXPECT_EQ(seen->url_after_set, HttpUrl("/net/echo?ro=1"));
  EXPECT_EQ(seen->status_after_set, 200);
  EXPECT_EQ(seen->post_read_only, 1);
  EXPECT_EQ(seen->added, 0);
  EXPECT_EQ(seen->element_read_only, 1);
}

// ---------------------------------------------------------------------------
// Redirects.

TEST_F(NetRequests, RedirectSetterSecondCallWinsAndNullLeavesTarget) {
  struct Case {
    const char* name;
    std::vector<const char*> calls;  // texts given to the setter, in order
    std::string expected_path;
  };
  std::string first = HttpUrl("/net/echo?first=1");
  std::string second = HttpUrl("/net/echo?second=1");
  const Case kCases[] = {
      {"twice", {first.c_str(), second.c_str()}, "/net/echo?second=1"},
      {"null", {nullptr}, "/net/echo?server=1"},
      {"not called", {}, "/net/echo?server=1"},
  };
  CaptureMainFrame(true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<const char*> calls = c.calls;
    browser_fixture::SetHook(
        ZINC_SLOT_INDEX(OnResourceRedirect), [calls](const SlotCall& call) {
          ZincUrlSetter setter =
              reinterpret_cast<ZincUrlSetter>(call.addresses[1]);
          for (const char* text : calls)
            setter(text, call.addresses[2]);
          setter("http://ignored/", nullptr);  // a null context does nothing
        });
    std::vector<Completion> done =
        Load(HttpUrl("/net/redirect?status=302&to=/net/echo%3Fserver=1"));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].body.find("GET " + c.expected_path + " HTTP/1.1"), 0u)
        << done[0].body;
    ASSERT_FALSE(
        browser_fixture::Calls(ZINC_SLOT_INDEX(OnResourceRedirect)).empty());
    EXPECT_EQ(browser_fixture::Calls(ZINC_SLOT_INDEX(OnResourceRedirect))
                  .back()
                  .thread,
              cef_control::ThreadIdOf(TID_IO));
  }
}

// ---------------------------------------------------------------------------
// Authentication.

TEST_F(NetRequests, CredentialsInsideTheSlotOrLaterFromAnotherThread) {
  // The password carries a character of the run's code page; the server
  // compares its UTF-8 form.
  std::string password = "p" + facts_.present_bytes;
  std::string encoded;
  for (unsigned char ch : facts_.present_utf8) {
    char hex[4];
    sprintf(hex, "%%%02X", ch);
    encoded += hex;
  }
  std::string url =
      HttpUrl("/net/auth?user=ann&pass=p" + encoded + "&realm=zone");
  for (bool later : {false, true}) {
    SCOPED_TRACE(later ? "later" : "inside");
    browser_fixture::SetResult(ZINC_SLOT_INDEX(GetAuthCredentials), 1);
    browser_fixture::SetHook(
        ZINC_SLOT_INDEX(GetAuthCredentials),
        [later, password](const SlotCall& call) {
          ZincAuthCallback* callback =
              static_cast<ZincAuthCallback*>(call.addresses[0]);
          if (!later) {
            ZincAuthCallbackContinue(callback, "ann", password.c_str());
            return;
          }
          ZincAddRef(callback);
          std::thread([callback, password] {
            Sleep(100);
            ZincAuthCallbackContinue(callback, "ann", password.c_str());
            ZincRelease(callback);
          }).detach();
        });
    std::vector<Completion> done = Load(url);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].http_status, 200);
    EXPECT_EQ(MainText(), "welcome ann");
    std::vector<SlotCall> auth =
        browser_fixture::Calls(ZINC_SLOT_INDEX(GetAuthCredentials));
    ASSERT_FALSE(auth.empty());
    const SlotCall& a = auth.back();
    EXPECT_EQ(a.thread, cef_control::ThreadIdOf(TID_IO));
    EXPECT_EQ(a.ints[0], 0);  // not a proxy
    EXPECT_EQ(a.texts[0], std::optional<std::string>("127.0.0.1"));
    EXPECT_EQ(a.ints[1], test_server::HttpPort());
    EXPECT_EQ(a.texts[1], std::optional<std::string>("zone"));
    EXPECT_EQ(a.texts[2], std::optional<std::string>("basic"));
  }
}

TEST_F(NetRequests, RefusedCredentialsShowTheChallengeResponse) {
  struct Case {
    const char* name;
    bool bound;
    int result;
    bool cancel;
  };
  const Case kCases[] = {{"slot unbound", false, 0, false},
                         {"slot false", true, 0, false},
                         {"Cancel", true, 1, true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    browser_fixture::SetBound(ZINC_SLOT_INDEX(GetAuthCredentials), c.bound);
    browser_fixture::SetResult(ZINC_SLOT_INDEX(GetAuthCredentials), c.result);
    browser_fixture::SetHook(
        ZINC_SLOT_INDEX(GetAuthCredentials), [c](const SlotCall& call) {
          if (c.cancel)
            ZincAuthCallbackCancel(
                static_cast<ZincAuthCallback*>(call.addresses[0]));
        });
    std::vector<Completion> done = Load(HttpUrl("/net/auth?realm="));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].http_status, 401);
    EXPECT_EQ(MainText(), "denied");
  }
  // An empty realm arrives as an empty text, the scheme as given.
  std::vector<SlotCall> auth =
      browser_fixture::Calls(ZINC_SLOT_INDEX(GetAuthCredentials));
  ASSERT_FALSE(auth.empty());
  EXPECT_EQ(auth.back().texts[1], std::optional<std::string>(""));
  EXPECT_EQ(auth.back().texts[2], std::optional<std::string>("basic"));
}

TEST_F(NetRequests, CertificateErrorReachesSlot15) {
  ASSERT_NE(test_server::HttpsPort(), 0)
      << "the test server has no https port";
  size_t errors = browser_fixture::CallCount(ZINC_SLOT_INDEX(OnLoadError));
  std::vector<Completion> done =
      Load(test_server::HttpsUrl("/net/data?size=10"));
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].status, UR_FAILED);
  ASSERT_TRUE(
      browser_fixture::WaitForCalls(ZINC_SLOT_INDEX(OnLoadError), errors + 1));
  int code =
      browser_fixture::Calls(ZINC_SLOT_INDEX(OnLoadError)).back().ints[0];
  EXPECT_LE(code, -200);
  EXPECT_GT(code, -300);
}

TEST_F(NetRequests, GlobalContextExistsOnceStarted) {
  // The getter hands out a reference even though the context is global, so the caller has to
  // release it.
  ZincRequestContext* context = ZincRequestContextGetGlobalContext();
  ASSERT_TRUE(context);
  ZincRelease(context);
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
