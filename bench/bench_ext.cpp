// The extensions' costs (zincaro_ext.h):
//  - a 10 MiB body the host serves from memory, fetched by the page, against
//    the same body from a loopback HTTP server (goal <= 1.0x) and against the
//    same body from a CefResourceHandler written directly against CEF
//    (goal <= 1.2x);
//  - ZincExFrameEvalJsonW of a 1,000-row table, against building the same
//    text in script and returning it through ZincFrameEvalA (goal <= 1.2x).
// Every result is checked: each body once byte for byte (captured through
// slot 21's flag) and its length and samples on every timed fetch; the JSON
// text against the text script builds.
#include <winsock2.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "bench.h"
#include "include/cef_frame.h"
#include "include/cef_resource_handler.h"
#include "include/cef_scheme.h"
#include "zincaro_ext.h"

namespace {

const size_t kBodySize = 10u << 20;
std::string g_body;  // the one body all three sources serve

const char kPage[] = "<html><head><title>bench</title></head></html>";

// The host's side: app://bench/index.html is a small page, every other
// request to app://bench/ the whole body, answered at once. Every source
// lets any page read it (the fetches cross origins).
int ZINC_CALLBACK ServeFromMemory(ZincBrowser*, ZincFrame*,
                                  ZincRequest* request,
                                  ZincExResourceJob* job, void*) {
  char url[256] = {0};
  ZincRequestGetURL(request, url, sizeof(url) - 1);
  ZincStrDictEx* headers = ZincStrDictExAlloc();
  ZincStrDictExInsertW(headers, L"Access-Control-Allow-Origin", L"*");
  if (strcmp(url, "app://bench/index.html") == 0)
    ZincExResourceJobRespondW(job, 200, L"OK", L"text/html", headers, kPage,
                              static_cast<int>(strlen(kPage)));
  else
    ZincExResourceJobRespondW(job, 200, L"OK", L"text/plain", headers,
                              g_body.data(), static_cast<int>(g_body.size()));
  ZincStrDictExDestory(headers);
  return 1;
}

// The same body from a CefResourceHandler of our own, as a CEF client
// writes one: the whole body in memory, handed out as CEF reads.
class DirectHandler : public CefResourceHandler {
 public:
  bool ProcessRequest(CefRefPtr<CefRequest>,
                      CefRefPtr<CefCallback> callback) override {
    callback->Continue();
    return true;
  }
  void GetResponseHeaders(CefRefPtr<CefResponse> response, int64& length,
                          CefString&) override {
    response->SetStatus(200);
    response->SetMimeType("text/plain");
    CefResponse::HeaderMap headers;
    headers.insert(std::make_pair("Access-Control-Allow-Origin", "*"));
    response->SetHeaderMap(headers);
    length = static_cast<int64>(g_body.size());
  }
  bool ReadResponse(void* out, int wanted, int& read,
                    CefRefPtr<CefCallback>) override {
    const size_t left = g_body.size() - offset_;
    read = static_cast<int>(std::min(left, static_cast<size_t>(wanted)));
    if (read == 0)
      return false;
    memcpy(out, g_body.data() + offset_, read);
    offset_ += read;
    return true;
  }
  void Cancel() override {}

 private:
  size_t offset_ = 0;
  IMPLEMENT_REFCOUNTING(DirectHandler);
};

class DirectFactory : public CefSchemeHandlerFactory {
 public:
  CefRefPtr<CefResourceHandler> Create(CefRefPtr<CefBrowser>,
                                       CefRefPtr<CefFrame>, const CefString&,
                                       CefRefPtr<CefRequest>) override {
    return new DirectHandler;
  }
  IMPLEMENT_REFCOUNTING(DirectFactory);
};

// The same body from a loopback HTTP server: one thread, one connection at
// a time, Content-Length given.
SOCKET g_listener = INVALID_SOCKET;
int g_port = 0;

void ServeHttp() {
  for (;;) {
    SOCKET client = accept(g_listener, NULL, NULL);
    if (client == INVALID_SOCKET)
      return;
    char request[4096];
    int got = 0;
    while (got < static_cast<int>(sizeof(request)) - 1) {
      int n = recv(client, request + got, sizeof(request) - 1 - got, 0);
      if (n <= 0)
        break;
      got += n;
      request[got] = '\0';
      if (strstr(request, "\r\n\r\n"))
        break;
    }
    char head[256];
    int head_size = snprintf(head, sizeof(head),
                             "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                             "Access-Control-Allow-Origin: *\r\n"
                             "Content-Length: %u\r\nConnection: close\r\n\r\n",
                             static_cast<unsigned>(g_body.size()));
    send(client, head, head_size, 0);
    size_t sent = 0;
    while (sent < g_body.size()) {
      int n = send(client, g_body.data() + sent,
                   static_cast<int>(std::min<size_t>(g_body.size() - sent,
                                                     1 << 20)),
                   0);
      if (n <= 0)
        break;
      sent += static_cast<size_t>(n);
    }
    shutdown(client, SD_SEND);
    closesocket(client);
  }
}

bool StartHttpServer() {
  WSADATA wsa;
  if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
    return false;
  g_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(g_listener, reinterpret_cast<sockaddr*>(&address),
           sizeof(address)) != 0 ||
      listen(g_listener, 8) != 0)
    return false;
  int size = sizeof(address);
  getsockname(g_listener, reinterpret_cast<sockaddr*>(&address), &size);
  g_port = ntohs(address.sin_port);
  std::thread(ServeHttp).detach();
  return true;
}

// Slot 21 and 23: the capture of one verifying load.
std::atomic<bool> g_capture{false};
std::mutex g_captured_lock;
std::string g_captured;
std::atomic<int> g_completions{0};
std::atomic<int> g_loads_done{0};

void ZINC_CALLBACK OnLoadingStateChange(ZincBrowser*, ZincBool loading,
                                        ZincBool, ZincBool) {
  if (!(loading & 0xFF))
    ++g_loads_done;
}

ZincBool ZINC_CALLBACK OnBeforeResourceLoad(ZincBrowser*, ZincFrame*,
                                            ZincRequest*, int* capture) {
  if (g_capture.load())
    *capture = 1;
  return 1;
}

void ZINC_CALLBACK OnResourceLoadComplete(ZincBrowser*, ZincFrame*,
                                          ZincRequest*, ZincResponse*, int,
                                          long long, ZincCapturedBody* body) {
  if (body) {
    std::lock_guard<std::mutex> guard(g_captured_lock);
    g_captured.assign(reinterpret_cast<const char*>(body->data), body->size);
  }
  ++g_completions;
}

// What the evaluations delivered last.
std::string g_text;
int g_kind = -100;

void ZINC_CALLBACK KeepText(int kind, const char* text, int, int, double,
                            void*, const char*) {
  g_kind = kind;
  g_text = text ? text : "";
}

void ZINC_CALLBACK KeepJson(int kind, const wchar_t* text, void*) {
  g_kind = kind;
  g_text.clear();
  for (const wchar_t* c = text; c && *c; ++c)
    g_text.push_back(static_cast<char>(*c));  // the table is ASCII
}

// The page's fetch of |url| by a synchronous XMLHttpRequest: the length,
// then the first, middle and last characters.
std::string FetchScript(const std::string& url) {
  return "var x = new XMLHttpRequest(); x.open('GET', '" + url +
         "', false); x.send(); var t = x.responseText; t.length + ':' + "
         "t.charAt(0) + t.charAt(t.length >> 1) + t.charAt(t.length - 1)";
}

std::string ExpectedFetch() {
  return std::to_string(g_body.size()) + ":" + g_body[0] +
         g_body[g_body.size() >> 1] + g_body[g_body.size() - 1];
}

// Fetches |url| once with the capture on: the body must arrive whole.
bool VerifyWhole(ZincFrame* frame, const std::string& url) {
  {
    std::lock_guard<std::mutex> guard(g_captured_lock);
    g_captured.clear();
  }
  const int before = g_completions.load();
  g_capture = true;
  ZincFrameEvalA(frame, FetchScript(url).c_str(), "", 0, KeepText, nullptr,
                 0);
  g_capture = false;
  bench::PumpUntil(g_completions, before + 1);
  std::lock_guard<std::mutex> guard(g_captured_lock);
  if (g_text != ExpectedFetch() || g_captured != g_body) {
    printf("%s did not arrive whole (%s, %u bytes captured)\n", url.c_str(),
           g_text.c_str(), static_cast<unsigned>(g_captured.size()));
    return bench::Check(false, "a body served for the benchmark");
  }
  return true;
}

bool BenchBodies(ZincFrame* frame) {
  const std::string host_url = "app://bench/body.txt";
  const std::string direct_url = "raw://bench/body.txt";
  const std::string http_url =
      "http://127.0.0.1:" + std::to_string(g_port) + "/body.txt";
  if (!VerifyWhole(frame, host_url) || !VerifyWhole(frame, direct_url) ||
      !VerifyWhole(frame, http_url))
    return false;
  // Each timed fetch is checked after its run, outside the timing.
  bool right = true;
  auto fetch = [&](const std::string& url) {
    return [&, url] {
      ZincFrameEvalA(frame, FetchScript(url).c_str(), "", 0, KeepText,
                     nullptr, 0);
    };
  };
  auto check = [&] { right &= g_text == ExpectedFetch(); };
  const bench::Pair http = bench::MedianPairNanos(
      fetch(host_url), fetch(http_url), 1, 9, check, check);
  const bench::Pair direct = bench::MedianPairNanos(
      fetch(host_url), fetch(direct_url), 1, 9, check, check);
  bench::Check(right, "a timed fetch delivered the wrong body");
  bool met = bench::Report("10 MiB served by the host", http,
                           "the same from a loopback server", 1.0, right);
  met &= bench::Report("10 MiB served by the host", direct,
                       "the same from a CefResourceHandler", 1.2, right);
  return met;
}

bool BenchJson(ZincFrame* frame) {
  ZincFrameEvalA(frame,
                 "window.rows = []; for (var i = 0; i < 1000; i++) "
                 "window.rows.push({id: i, name: 'row ' + i, price: i + 0.5, "
                 "open: i % 2 == 0, tags: ['a', 'b' + i]}); rows.length",
                 "", 0, KeepText, nullptr, 0);
  const char* by_hand =
      "var parts = []; for (var i = 0; i < rows.length; i++) { var r = "
      "rows[i]; parts.push('{\"id\":' + r.id + ',\"name\":\"' + r.name + "
      "'\",\"price\":' + r.price + ',\"open\":' + r.open + ',\"tags\":[\"' + "
      "r.tags[0] + '\",\"' + r.tags[1] + '\"]}'); } '[' + parts.join(',') + "
      "']'";
  ZincFrameEvalA(frame, by_hand, "", 0, KeepText, nullptr, 0);
  const std::string from_script = g_text;
  ZincExFrameEvalJsonW(frame, L"rows", 0, KeepJson, nullptr);
  if (!bench::Check(g_kind == ZINC_EX_JSON_VALUE && g_text == from_script &&
                        from_script.size() > 1000 * 40,
                    "the JSON text differs from the one script builds"))
    return false;
  bool right = true;
  auto check = [&] { right &= g_text == from_script; };
  const bench::Pair t = bench::MedianPairNanos(
      [&] { ZincExFrameEvalJsonW(frame, L"rows", 0, KeepJson, nullptr); },
      [&] { ZincFrameEvalA(frame, by_hand, "", 0, KeepText, nullptr, 0); },
      1, 15, check, check);
  bench::Check(right, "a timed evaluation delivered the wrong text");
  return bench::Report("JSON of a 1,000-row table", t,
                       "the same text built in script", 1.2, right);
}

}  // namespace

int main() {
  g_body.resize(kBodySize);
  for (size_t i = 0; i < kBodySize; ++i)
    g_body[i] = static_cast<char>('a' + (i * 7 + i / 1000) % 26);

  ZincCallbackTable table = {};
  bench::OneBrowser::Bind(&table);
  table.OnBeforeResourceLoad = OnBeforeResourceLoad;
  table.OnResourceLoadComplete = OnResourceLoadComplete;
  table.OnLoadingStateChange = OnLoadingStateChange;
  ZincExRegisterCustomSchemeW(L"app", 1, 0, 0);
  ZincExRegisterCustomSchemeW(L"raw", 1, 0, 0);
  if (!bench::Start(&table) || !StartHttpServer())
    return 2;
  printf("extension benchmarks (ANSI code page %u)\n", GetACP());
  ZincExResourceCallbacks serve = {};
  serve.size = sizeof(serve);
  serve.handler = ServeFromMemory;
  ZincExRegisterResourceHandlerW(L"app", L"bench", &serve, nullptr);
  CefRegisterSchemeHandlerFactory("raw", "bench", new DirectFactory);

  HWND parent = bench::MakeParentWindow(400, 300);
  bench::OneBrowser::Open(parent, 400, 300);
  bench::PumpUntil(g_loads_done, 1);
  ZincFrameLoadURLA(reinterpret_cast<ZincFrame*>(
                        bench::OneBrowser::browser->GetMainFrame().get()),
                    "app://bench/index.html");
  bench::PumpUntil(g_loads_done, 2);
  ZincFrame* frame = reinterpret_cast<ZincFrame*>(
      bench::OneBrowser::browser->GetMainFrame().get());
  bool met = BenchBodies(frame);
  met &= BenchJson(frame);
  frame = nullptr;
  bench::OneBrowser::Close();
  closesocket(g_listener);
  DestroyWindow(parent);
  return met ? 0 : 1;
}
