// Host-served resources and custom schemes (zincaro_ext.h) as a host sees
// them: a page whose script, image and XHR data come from host memory,
// answered at once, later from another thread and streamed; statuses,
// failures and redirects; jobs CEF cancels; stale handles; unregistering
// with requests in flight and |release| after the last job; the capture of
// a host-served body; and the up-front checks of the custom scheme export.
#include <windows.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "zincaro_ext.h"

namespace {

using browser_fixture::RequestUrl;
using browser_fixture::SlotCall;
using browser_fixture::WaitFor;

// How a route is answered.
enum class Answer { kAtOnce, kLaterFromAnotherThread, kStreamed, kNever };

struct Route {
  int status = 200;
  std::wstring mime = L"text/html";
  std::string body;
  std::wstring redirect;  // answered with a redirect when set
  int fail = 0;           // failed with this code when not 0
  std::vector<std::pair<std::wstring, std::wstring>> headers;
};

// The host's side: routes by URL, what the callbacks saw.
struct Host {
  std::mutex lock;
  std::map<std::string, Route> routes;
  Answer answer = Answer::kAtOnce;
  std::vector<ZincExResourceJob*> jobs;      // every job taken
  std::vector<ZincExResourceJob*> cancelled;
  std::vector<std::string> asked;            // URLs the handler saw
  std::atomic<int> releases{0};
  std::atomic<int> writables{0};
  std::vector<std::thread> threads;
  // Streams in progress: the job and what is left to write.
  std::map<ZincExResourceJob*, std::string> pending;

  ~Host() {
    for (std::thread& t : threads)
      t.join();
  }
};

ZincStrDictEx* HeadersOf(const Route& route) {
  if (route.headers.empty())
    return nullptr;
  ZincStrDictEx* dict = ZincStrDictExAlloc();
  for (const auto& header : route.headers)
    ZincStrDictExInsertW(dict, header.first.c_str(), header.second.c_str());
  return dict;
}

// Writes what the job's stream has left until Write takes less.
void WriteSome(Host* host, ZincExResourceJob* job) {
  std::string left;
  {
    std::lock_guard<std::mutex> guard(host->lock);
    auto it = host->pending.find(job);
    if (it == host->pending.end())
      return;
    left = it->second;
  }
  size_t done = 0;
  while (done < left.size()) {
    const int piece =
        static_cast<int>(std::min<size_t>(left.size() - done, 256 * 1024));
    int took = ZincExResourceJobWrite(job, left.data() + done, piece);
    if (took <= 0 && piece > 0)
      break;
    done += static_cast<size_t>(took);
    if (took < piece)
      break;
  }
  std::lock_guard<std::mutex> guard(host->lock);
  if (done == left.size()) {
    host->pending.erase(job);
    ZincExResourceJobEnd(job);
  } else {
    host->pending[job] = left.substr(done);
  }
}

void AnswerJob(Host* host, ZincExResourceJob* job, const Route& route,
               Answer answer) {
  ZincStrDictEx* headers = HeadersOf(route);
  if (!route.redirect.empty()) {
    ZincExResourceJobRedirectW(job, route.redirect.c_str());
  } else if (route.fail) {
    ZincExResourceJobFail(job, route.fail);
  } else if (answer == Answer::kStreamed) {
    ZincExResourceJobBeginW(job, route.status, L"OK", route.mime.c_str(),
                            headers, static_cast<long long>(route.body.size()));
    {
      std::lock_guard<std::mutex> guard(host->lock);
      host->pending[job] = route.body;
    }
    WriteSome(host, job);
  } else {
    ZincExResourceJobRespondW(job, route.status, L"OK", route.mime.c_str(),
                              headers, route.body.data(),
                              static_cast<int>(route.body.size()));
  }
  if (headers)
    ZincStrDictExDestory(headers);
}

int ZINC_CALLBACK Handler(ZincBrowser* browser, ZincFrame* frame,
                          ZincRequest* request, ZincExResourceJob* job,
                          void* user) {
  Host* host = static_cast<Host*>(user);
  const std::string url = RequestUrl(request);
  Route route;
  Answer answer;
  {
    std::lock_guard<std::mutex> guard(host->lock);
    host->asked.push_back(url);
    auto it = host->routes.find(url);
    if (it == host->routes.end())
      return 0;  // not ours: the request goes on as if unserved
    route = it->second;
    answer = host->answer;
    host->jobs.push_back(job);
    if (answer == Answer::kNever)
      return 1;
    if (answer == Answer::kLaterFromAnotherThread) {
      host->threads.emplace_back([host, job, route] {
        Sleep(20);
        AnswerJob(host, job, route, Answer::kAtOnce);
      });
      return 1;
    }
  }
  AnswerJob(host, job, route, answer);
  return 1;
}

void ZINC_CALLBACK Cancelled(ZincExResourceJob* job, void* user) {
  Host* host = static_cast<Host*>(user);
  std::lock_guard<std::mutex> guard(host->lock);
  host->cancelled.push_back(job);
  host->pending.erase(job);
}

void ZINC_CALLBACK Writable(ZincExResourceJob* job, void* user) {
  Host* host = static_cast<Host*>(user);
  ++host->writables;
  WriteSome(host, job);
}

void ZINC_CALLBACK Release(void* user) {
  ++static_cast<Host*>(user)->releases;
}

ZincExResourceCallbacks Callbacks() {
  ZincExResourceCallbacks callbacks = {};
  callbacks.size = sizeof(callbacks);
  callbacks.handler = Handler;
  callbacks.cancelled = Cancelled;
  callbacks.writable = Writable;
  callbacks.release = Release;
  return callbacks;
}

// What slot 23 saw of one request.
struct Completion {
  std::string url;
  int status = -1;
  int http_status = 0;
  bool captured = false;
  std::string body;
};

class ExtResources : public browser_fixture::BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    parent_ = browser_fixture::CreateParentWindow();
    browser_fixture::SetHook(23, [this](const SlotCall& call) {
      Completion c;
      ZincRequest* request = static_cast<ZincRequest*>(call.addresses[0]);
      ZincResponse* response = static_cast<ZincResponse*>(call.addresses[1]);
      c.url = RequestUrl(request);
      c.status = call.ints[0];
      c.http_status = ZincResponseGetStatus(response);
      if (ZincCapturedBody* body =
              static_cast<ZincCapturedBody*>(call.addresses[2])) {
        c.captured = true;
        c.body.assign(reinterpret_cast<const char*>(body->data), body->size);
      }
      std::lock_guard<std::mutex> guard(lock_);
      completions_.push_back(c);
    });
    ASSERT_EQ(ZincExRegisterResourceHandlerW(L"app", L"", &callbacks_,
                                             host_),
              1);
  }

  void TearDown() override {
    ZincExClearResourceHandlers();
    if (browser_) {
      EXPECT_TRUE(browser_fixture::CloseAndWait(browser_, true));
    }
    EXPECT_TRUE(WaitFor([this] { return host_->releases.load() == 1; }));
    delete host_;
    BrowserTest::TearDown();
  }

  void Serve(const std::string& url, const Route& route) {
    std::lock_guard<std::mutex> guard(host_->lock);
    host_->routes[url] = route;
  }

  void Open(const std::string& url) {
    browser_ = browser_fixture::CreateChildBrowser(parent_, url);
    ASSERT_TRUE(browser_);
    ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, 0));
  }

  std::vector<Completion> Completions() {
    std::lock_guard<std::mutex> guard(lock_);
    return completions_;
  }

  bool WaitForCompletion(const std::string& url, Completion* found) {
    return WaitFor([&] {
      for (const Completion& c : Completions()) {
        if (c.url == url) {
          *found = c;
          return true;
        }
      }
      return false;
    });
  }

  // Loads |url| into the main frame and returns the job the host's handler
  // took for it (the host does not answer: Answer::kNever), or null.
  ZincExResourceJob* LoadAndTakeJob(const std::string& url) {
    size_t before;
    {
      std::lock_guard<std::mutex> guard(host_->lock);
      before = host_->jobs.size();
    }
    ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                          browser_->GetMainFrame().get()),
                      url.c_str());
    if (!WaitFor([&] {
          std::lock_guard<std::mutex> guard(host_->lock);
          return host_->jobs.size() > before;
        }))
      return nullptr;
    std::lock_guard<std::mutex> guard(host_->lock);
    return host_->jobs.back();
  }

  js_support::EvalResult Eval(const std::string& code) {
    return js_support::Eval(browser_->GetMainFrame(), code);
  }

  Host* host_ = new Host;
  ZincExResourceCallbacks callbacks_ = Callbacks();
  HWND parent_ = nullptr;
  CefRefPtr<CefBrowser> browser_;
  std::mutex lock_;
  std::vector<Completion> completions_;
};

const char kPage[] =
    "<html><head><script src='/main.js'></script></head><body>"
    "<img src='/logo.png' onload='window.imageLoaded=1'>"
    "</body></html>";
const char kScript[] =
    "window.fromScript = 'script ran';"
    "var xhr = new XMLHttpRequest();"
    "xhr.open('GET', 'app://site/data.json', false); xhr.send();"
    "window.fromXhr = JSON.parse(xhr.responseText).answer;";

// The same page in each way a host answers: at once inside the handler,
// later from a thread of its own, and streamed.
TEST_F(ExtResources, APageAndItsSubresourcesComeFromHostMemory) {
  const struct {
    Answer answer;
    const char* name;
  } kCases[] = {{Answer::kAtOnce, "at once"},
                {Answer::kLaterFromAnotherThread, "later"},
                {Answer::kStreamed, "streamed"}};
  Route page;
  page.body = kPage;
  Route script;
  script.mime = L"application/javascript";
  script.body = kScript;
  Route data;
  data.mime = L"application/json";
  data.body = "{\"answer\": 42}";
  Route image;
  image.mime = L"image/png";
  image.body = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');
  Serve("app://site/index.html", page);
  Serve("app://site/main.js", script);
  Serve("app://site/data.json", data);
  Serve("app://site/logo.png", image);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    host_->answer = c.answer;
    Open("app://site/index.html");
    EXPECT_EQ(Eval("window.fromScript").text.value_or(""), "script ran");
    EXPECT_EQ(Eval("window.fromXhr").number, 42);
    Completion png;
    ASSERT_TRUE(WaitForCompletion("app://site/logo.png", &png));
    EXPECT_EQ(png.status, UR_SUCCESS);
    EXPECT_EQ(png.http_status, 200);
    ASSERT_TRUE(browser_fixture::CloseAndWait(browser_, true));
    std::lock_guard<std::mutex> guard(lock_);
    completions_.clear();
  }
}

// Statuses and failures as slot 23 and the page see them; a redirect seen
// by slot 22 and followed.
TEST_F(ExtResources, StatusesFailuresAndRedirects) {
  Route missing;
  missing.status = 404;
  missing.body = "<p>not here</p>";
  Route failing;
  failing.fail = ERR_CONNECTION_REFUSED;
  Route moved;
  moved.redirect = L"app://site/target.html";
  Route target;
  target.body = "<title>target</title>";
  Serve("app://site/missing.html", missing);
  Serve("app://site/failing.html", failing);
  Serve("app://site/moved.html", moved);
  Serve("app://site/target.html", target);
  const struct {
    const char* url;
    int status;
    int http_status;
  } kCases[] = {
      {"app://site/missing.html", UR_SUCCESS, 404},
      // CEF 3.2623 lets a resource handler fail a request only as aborted.
      {"app://site/failing.html", UR_CANCELED, 0},
      {"app://site/target.html", UR_SUCCESS, 200},
      // Declined by the handler: served by no one.
      {"app://site/unknown.html", UR_FAILED, 0},
  };
  Open("about:blank");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                          browser_->GetMainFrame().get()),
                      c.url);
    Completion done;
    ASSERT_TRUE(WaitForCompletion(c.url, &done));
    EXPECT_EQ(done.status, c.status);
    if (c.http_status) {
      EXPECT_EQ(done.http_status, c.http_status);
    }
  }
  browser_fixture::ClearLog();
  ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                        browser_->GetMainFrame().get()),
                    "app://site/moved.html");
  ASSERT_TRUE(browser_fixture::WaitForCalls(22, 1));
  EXPECT_TRUE(WaitFor([this] {
    return Eval("document.title").text.value_or("") == "target";
  }));
}

// A job the host never ends is cancelled once when CEF gives it up, by a
// navigation and by the browser closing; its calls then answer -1, and a
// handle that names no job answers 0.
TEST_F(ExtResources, JobsCefGivesUpAreCancelledOnce) {
  Route page;
  page.body = "<p>never</p>";
  Serve("app://site/slow.html", page);
  host_->answer = Answer::kNever;
  for (bool by_close : {false, true}) {
    SCOPED_TRACE(by_close ? "close" : "navigation");
    size_t jobs_before = host_->jobs.size();
    browser_ = browser_fixture::CreateChildBrowser(parent_,
                                                   "app://site/slow.html");
    ASSERT_TRUE(browser_);
    ASSERT_TRUE(WaitFor([&] {
      std::lock_guard<std::mutex> guard(host_->lock);
      return host_->jobs.size() == jobs_before + 1;
    }));
    ZincExResourceJob* job = host_->jobs.back();
    if (by_close) {
      ASSERT_TRUE(browser_fixture::CloseAndWait(browser_, true));
    } else {
      ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                            browser_->GetMainFrame().get()),
                        "about:blank");
    }
    ASSERT_TRUE(WaitFor([&] {
      std::lock_guard<std::mutex> guard(host_->lock);
      return !host_->cancelled.empty() && host_->cancelled.back() == job;
    }));
    EXPECT_EQ(ZincExResourceJobRespondW(job, 200, nullptr, nullptr, nullptr,
                                        "x", 1),
              -1);
    if (browser_) {
      ASSERT_TRUE(browser_fixture::CloseAndWait(browser_, true));
    }
  }
  std::lock_guard<std::mutex> guard(host_->lock);
  EXPECT_EQ(host_->cancelled.size(), 2u);
  // Handles that never named a job, and one far past the last.
  EXPECT_EQ(ZincExResourceJobEnd(nullptr), 0);
  EXPECT_EQ(ZincExResourceJobEnd(reinterpret_cast<ZincExResourceJob*>(
                static_cast<uintptr_t>(0x7FFFFFF0))),
            0);
}

// Once a job has ended, every later call on it answers 0 and changes
// nothing; the order rules of a stream hold.
TEST_F(ExtResources, AJobEndsOnceAndStreamsKeepTheirOrder) {
  Route page;
  page.body = "<p>once</p>";
  Serve("app://site/once.html", page);
  host_->answer = Answer::kNever;
  Open("about:blank");
  ZincExResourceJob* job = LoadAndTakeJob("app://site/once.html");
  ASSERT_TRUE(job);
  EXPECT_EQ(ZincExResourceJobWrite(job, "x", 1), 0);  // before Begin
  const std::string page_text = "<title>ab</title>";
  EXPECT_EQ(ZincExResourceJobBeginW(job, 200, L"OK", L"text/html", nullptr,
                                    static_cast<long long>(page_text.size())),
            1);
  EXPECT_EQ(ZincExResourceJobRespondW(job, 200, nullptr, nullptr, nullptr,
                                      "x", 1),
            0);  // after Begin
  EXPECT_EQ(ZincExResourceJobRedirectW(job, L"app://site/x"), 0);
  const std::string too_long = page_text + "XYZ";  // past the length
  EXPECT_EQ(ZincExResourceJobWrite(job, too_long.data(),
                                   static_cast<int>(too_long.size())),
            static_cast<int>(page_text.size()));
  // That Write completed the length, and so ended the stream.
  EXPECT_EQ(ZincExResourceJobWrite(job, "x", 1), 0);
  EXPECT_EQ(ZincExResourceJobEnd(job), 0);
  EXPECT_EQ(ZincExResourceJobFail(job, -2), 0);
  Completion done;
  ASSERT_TRUE(WaitForCompletion("app://site/once.html", &done));
  EXPECT_EQ(done.status, UR_SUCCESS);
  EXPECT_TRUE(WaitFor(
      [this] { return Eval("document.title").text.value_or("") == "ab"; }));
  // After CEF is done with it, the handle names nothing.
  EXPECT_EQ(ZincExResourceJobEnd(job), 0);
}

// A stream announced as empty is whole at once: CEF finishes it without a
// cancel, and End has nothing left to end.
TEST_F(ExtResources, AnEmptyStreamIsWholeAtOnce) {
  Serve("app://site/empty.html", Route());
  host_->answer = Answer::kNever;
  Open("about:blank");
  ZincExResourceJob* job = LoadAndTakeJob("app://site/empty.html");
  ASSERT_TRUE(job);
  EXPECT_EQ(ZincExResourceJobBeginW(job, 200, L"OK", L"text/html", nullptr,
                                    0),
            1);
  Completion done;
  ASSERT_TRUE(WaitForCompletion("app://site/empty.html", &done));
  EXPECT_EQ(done.status, UR_SUCCESS);
  EXPECT_EQ(ZincExResourceJobEnd(job), 0);
  std::lock_guard<std::mutex> guard(host_->lock);
  EXPECT_TRUE(host_->cancelled.empty());
}

// A stream that ends before the length it announced fails as a cut-off
// body does.
TEST_F(ExtResources, AStreamEndedShortIsACutOffBody) {
  Route page;
  Serve("app://site/short.html", page);
  host_->answer = Answer::kNever;
  Open("about:blank");
  ZincExResourceJob* job = LoadAndTakeJob("app://site/short.html");
  ASSERT_TRUE(job);
  ASSERT_EQ(ZincExResourceJobBeginW(job, 200, L"OK", L"text/html", nullptr,
                                    100),
            1);
  EXPECT_EQ(ZincExResourceJobWrite(job, "<p>", 3), 3);
  EXPECT_EQ(ZincExResourceJobEnd(job), 1);
  Completion done;
  ASSERT_TRUE(WaitForCompletion("app://site/short.html", &done));
  EXPECT_EQ(done.status, UR_FAILED);
  ASSERT_TRUE(browser_fixture::WaitForCalls(15, 1));
  EXPECT_EQ(browser_fixture::Calls(15).back().ints[0], -354);
}

// 10 MiB streamed through the bounded buffer, written again whenever
// |writable| says so, and captured byte for byte by slot 21's flag.
TEST_F(ExtResources, ALargeStreamArrivesWholeAndIsCapturedExactly) {
  Route big;
  big.mime = L"text/plain";
  big.body.resize(10 * 1024 * 1024);
  for (size_t i = 0; i < big.body.size(); ++i)
    big.body[i] = static_cast<char>((i * 7 + i / 4096) & 0xFF);
  Serve("app://site/big.bin", big);
  host_->answer = Answer::kStreamed;
  browser_fixture::SetHook(21, [](const SlotCall& call) {
    *static_cast<int*>(call.addresses[1]) = 1;
  });
  Open("about:blank");
  ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                        browser_->GetMainFrame().get()),
                    "app://site/big.bin");
  Completion done;
  ASSERT_TRUE(WaitForCompletion("app://site/big.bin", &done));
  EXPECT_EQ(done.status, UR_SUCCESS);
  ASSERT_TRUE(done.captured);
  EXPECT_EQ(done.body.size(), big.body.size());
  EXPECT_TRUE(done.body == big.body);
  EXPECT_GT(host_->writables.load(), 0);
}

// Unregistering while requests are in flight: no handler call starts
// afterwards, the jobs already taken still complete, and |release| runs
// once, after the last of them.
TEST_F(ExtResources, UnregisterWaitsForTheLastJobBeforeRelease) {
  Route page;
  page.body = "<p>late</p>";
  Serve("app://site/late.html", page);
  host_->answer = Answer::kNever;
  Open("about:blank");
  ZincExResourceJob* job = LoadAndTakeJob("app://site/late.html");
  ASSERT_TRUE(job);
  EXPECT_EQ(ZincExUnregisterResourceHandlerW(L"APP", L""), 1);
  EXPECT_EQ(ZincExUnregisterResourceHandlerW(L"app", L""), 0);
  EXPECT_EQ(host_->releases.load(), 0);  // a job still runs
  const size_t asked = host_->asked.size();
  EXPECT_EQ(ZincExResourceJobRespondW(job, 200, nullptr, L"text/html",
                                      nullptr, "<p>done</p>", 11),
            1);
  Completion done;
  ASSERT_TRUE(WaitForCompletion("app://site/late.html", &done));
  EXPECT_EQ(done.status, UR_SUCCESS);
  EXPECT_TRUE(WaitFor([this] { return host_->releases.load() == 1; }));
  // No handler call after Unregister returned.
  ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                        browser_->GetMainFrame().get()),
                    "app://site/late.html");
  Completion again;
  {
    std::lock_guard<std::mutex> guard(lock_);
    completions_.clear();
  }
  ASSERT_TRUE(WaitForCompletion("app://site/late.html", &again));
  EXPECT_EQ(host_->asked.size(), asked);
  EXPECT_EQ(host_->releases.load(), 1);
}

// A browser with a request context of its own is served too, and keeps
// the scheme's cookies in its own store.
TEST_F(ExtResources, ABrowserOfItsOwnRequestContextIsServed) {
  Route page;
  page.body = "<title>own context</title>";
  page.headers = {{L"Set-Cookie", L"kept=here"}};
  Serve("app://site/own.html", page);
  ZincTypeRcs* settings = ZincTypeRcsCreate();
  browser_ = browser_fixture::CreateChildBrowser(
      parent_, "app://site/own.html", 0, 0, 320, 240, settings);
  ZincTypeRcsDestoryed(settings);
  ASSERT_TRUE(browser_);
  ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser_, 0));
  EXPECT_EQ(Eval("document.title").text.value_or(""), "own context");
  EXPECT_EQ(Eval("document.cookie").text.value_or(""), "kept=here");
}

// The names of the cookies a cookie listing gave, in order.
struct CookieNames {
  std::mutex lock;
  std::string joined;
};

void ZINC_CALLBACK AddCookieName(int, const char* name, const char*,
                                 const char*, int, int, int, const ZincTime*,
                                 void* user) {
  CookieNames* names = static_cast<CookieNames*>(user);
  std::lock_guard<std::mutex> guard(names->lock);
  names->joined += (names->joined.empty() ? "" : ",") +
                   std::string(name ? name : "(null)");
}

// The names of the cookies the global cookie manager lists for |url|.
std::string GlobalCookieNames(const char* url) {
  CookieNames names;
  ZincCookieManager* global = ZincCookieInitFromGlobal();
  ZincCookieGetUrlCookies(global, url, 1, AddCookieName, &names);
  ZincRelease(global);
  std::lock_guard<std::mutex> guard(names.lock);
  return names.joined;
}

// Cookies are kept for a custom scheme registered as standard (the library
// adds it to the cookie managers' schemes, as a CEF host does with
// SetSupportedSchemes): the page sees them, the host lists them for the
// scheme's URL, and the next page of the same host sees them too. A scheme
// that is not standard has no host to keep them for: its Set-Cookie is
// dropped, as CEF drops it.
TEST_F(ExtResources, CookiesAreKeptForStandardCustomSchemesOnly) {
  Host* other = new Host;
  ASSERT_EQ(ZincExRegisterResourceHandlerW(L"host-only", L"", &callbacks_,
                                           other),
            1);
  const struct {
    Host* host;
    const char* page;
    const char* next;
    const char* listed;  // what the host's cookie manager lists for |page|
  } kCases[] = {
      {host_, "app://site/cookie.html", "app://site/next.html",
       "flavour,size"},
      {other, "host-only:cookie.html", "host-only:next.html", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.page);
    const bool kept = *c.listed != 0;
    Route page;
    page.body = "<p>cookie</p>";
    page.headers = {{L"Set-Cookie", L"flavour=oat"},
                    {L"Set-Cookie", L"size=large"}};
    {
      std::lock_guard<std::mutex> guard(c.host->lock);
      c.host->routes[c.page] = page;
      c.host->routes[c.next] = Route();
    }
    Open(c.page);
    const std::string cookies = Eval("document.cookie").text.value_or("");
    EXPECT_EQ(cookies.find("flavour=oat") != std::string::npos, kept)
        << cookies;
    EXPECT_EQ(cookies.find("size=large") != std::string::npos, kept)
        << cookies;
    EXPECT_EQ(GlobalCookieNames(c.page), c.listed);
    const int id = browser_->GetIdentifier();
    const size_t loads = browser_fixture::MainFrameLoads(id);
    ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                          browser_->GetMainFrame().get()),
                      c.next);
    ASSERT_TRUE(
        WaitFor([&] { return browser_fixture::MainFrameLoads(id) > loads; }));
    const std::string later = Eval("document.cookie").text.value_or("");
    EXPECT_EQ(later.find("flavour=oat") != std::string::npos, kept) << later;
    EXPECT_TRUE(browser_fixture::CloseAndWait(browser_, true));
    browser_ = nullptr;
  }
  EXPECT_EQ(ZincExUnregisterResourceHandlerW(L"host-only", L""), 1);
  EXPECT_TRUE(WaitFor([other] { return other->releases.load() == 1; }));
  delete other;
  ZincCookieManager* global = ZincCookieInitFromGlobal();
  ZincCookieDeleteCookie(global, "app://site/", nullptr);
  ZincRelease(global);
}

// An app:// page reads a host-served response of another origin only when
// the response grants it with Access-Control-Allow-Origin, as CEF applies
// the same-origin rules to a standard custom scheme: its own origin needs
// no grant, another host of the scheme is another origin, and a refused
// read is a NetworkError with status 0.
TEST_F(ExtResources, AnotherOriginIsReadOnlyWithItsGrant) {
  const struct {
    const char* url;
    const wchar_t* allow;  // Access-Control-Allow-Origin, when set
    const char* read;
  } kCases[] = {
      {"app://site/same.txt", nullptr, "200 body"},
      {"app://other/plain.txt", nullptr, "NetworkError 0 "},
      {"app://other/named.txt", L"app://site", "200 body"},
      {"app://other/any.txt", L"*", "200 body"},
      {"app://other/wrong.txt", L"app://elsewhere", "NetworkError 0 "},
  };
  Route page;
  page.body = "<p>origin</p>";
  Serve("app://site/origin.html", page);
  for (const auto& c : kCases) {
    Route data;
    data.mime = L"text/plain";
    data.body = "body";
    if (c.allow)
      data.headers = {{L"Access-Control-Allow-Origin", c.allow}};
    Serve(c.url, data);
  }
  Open("app://site/origin.html");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    const std::string read =
        Eval(std::string("var x = new XMLHttpRequest(); x.open('GET', '") +
             c.url +
             "', false); try { x.send(); x.status + ' ' + x.responseText }"
             " catch (e) { e.name + ' ' + x.status + ' ' + x.responseText }")
            .text.value_or("(none)");
    EXPECT_EQ(read, c.read);
  }
}

// Registrations the export refuses, and arguments no job call accepts.
TEST(ExtResourceArguments, WhatIsRefused) {
  ZincExResourceCallbacks good = Callbacks();
  ZincExResourceCallbacks small = good;
  small.size = sizeof(small) - 1;
  ZincExResourceCallbacks no_handler = good;
  no_handler.handler = nullptr;
  const struct {
    const wchar_t* scheme;
    const ZincExResourceCallbacks* callbacks;
  } kRefused[] = {{nullptr, &good},  {L"", &good},         {L"1x", &good},
                  {L"a b", &good},   {L"other", nullptr},  {L"other", &small},
                  {L"other", &no_handler}};
  for (const auto& c : kRefused) {
    EXPECT_EQ(ZincExRegisterResourceHandlerW(c.scheme, L"", c.callbacks,
                                             nullptr),
              0);
  }
  EXPECT_EQ(ZincExUnregisterResourceHandlerW(L"other", L""), 0);
  EXPECT_EQ(ZincExUnregisterResourceHandlerW(nullptr, nullptr), 0);
  ZincExResourceJob* none = nullptr;
  EXPECT_EQ(ZincExResourceJobRespondW(none, 200, nullptr, nullptr, nullptr,
                                      nullptr, -1),
            0);
  EXPECT_EQ(ZincExResourceJobBeginW(none, 200, nullptr, nullptr, nullptr, -1),
            0);
  EXPECT_EQ(ZincExResourceJobWrite(none, nullptr, 5), 0);
  EXPECT_EQ(ZincExResourceJobRedirectW(none, nullptr), 0);
  EXPECT_EQ(ZincExResourceJobFail(none, -2), 0);
  ZincExClearResourceHandlers();  // with nothing registered
}

// The custom scheme export's up-front checks (the runtime has started by
// now, so every call is refused; the ones before it are in main).
TEST(ExtCustomSchemes, EveryCallAfterStartUpIsRefused) {
  EXPECT_EQ(ZincExRegisterCustomSchemeW(L"later", 1, 0, 0), 0);
}

}  // namespace

// Results of the calls made before start-up, checked by the test below.
static int g_before_start[7];

TEST(ExtCustomSchemes, CallsBeforeStartUpAreCheckedUpFront) {
  const int kExpected[7] = {1, 0, 0, 0, 0, 0, 1};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(g_before_start[i], kExpected[i]) << "call " << i;
}

int main(int argc, char** argv) {
  // The schemes must be known before CEF starts.
  g_before_start[0] = ZincExRegisterCustomSchemeW(L"App", 1, 0, 0);
  g_before_start[1] = ZincExRegisterCustomSchemeW(L"app", 0, 0, 0);  // again
  g_before_start[2] = ZincExRegisterCustomSchemeW(L"https", 1, 0, 0);
  g_before_start[3] = ZincExRegisterCustomSchemeW(L"1st", 1, 0, 0);
  g_before_start[4] = ZincExRegisterCustomSchemeW(L"", 1, 0, 0);
  g_before_start[5] = ZincExRegisterCustomSchemeW(L"sp ace", 1, 0, 0);
  g_before_start[6] = ZincExRegisterCustomSchemeW(L"host-only", 0, 0, 1);
  return browser_fixture::BrowserMain(argc, argv);
}
