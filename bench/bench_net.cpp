// Network costs: capturing a 64 MiB response body through the library's
// response filter (the body passed on, kept in 32 KiB chunks, copied into
// the captured-body block at completion) against the three copies of it
// that any capture makes, and against a capture into a growing buffer; and
// the cost of callback slot 21 per request against a CEF handler that
// answers the same call itself.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <vector>

#include "bench.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_request.h"
#include "src/net/response_filter.h"
#include "zincaro.h"

namespace {

const size_t kBody = 64u << 20;
const size_t kPiece = 64u << 10;  // what the network hands over at a time

volatile int g_sink = 0;

char* Commit(size_t size) {
  return static_cast<char*>(
      VirtualAlloc(NULL, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
}

void Release(void* memory) { VirtualFree(memory, 0, MEM_RELEASE); }

// The block the last capture made (after an 8-byte header, as the
// captured-body block has), and its size; freed outside the timing.
char* g_block = nullptr;
size_t g_captured = 0;

void ReleaseBlock() {
  Release(g_block);
  g_block = nullptr;
}

// The capture as a load makes it: every piece through Filter into the
// page's buffer, then the block made at completion. |passed| gets the
// bytes the page got.
void CaptureThroughFilter(const char* body, char* page_buffer,
                          size_t* passed) {
  CefRefPtr<ZincCallResponseFilter> filter = new ZincCallResponseFilter(1);
  *passed = 0;
  for (size_t at = 0; at < kBody; at += kPiece) {
    size_t read = 0, written = 0;
    filter->Filter(const_cast<char*>(body + at), kPiece, read, page_buffer,
                   kPiece, written);
    *passed += read == kPiece ? written : 0;
  }
  g_captured = filter->capture_failed() ? 0 : filter->total();
  g_block = Commit(g_captured + 8);
  filter->CopyCapturedBody(g_block + 8);
}

// Three copies of the body, into memory got the same way: the page's
// buffer, the kept copy, the block.
void ThreeCopies(const char* body, char* page_buffer) {
  char* kept = Commit(kBody);
  for (size_t at = 0; at < kBody; at += kPiece) {
    memcpy(page_buffer, body + at, kPiece);
    memcpy(kept + at, page_buffer, kPiece);
  }
  g_block = Commit(kBody + 8);
  memcpy(g_block + 8, kept, kBody);
  Release(kept);
}

// A capture into a buffer that grows as the body comes (and moves when it
// does), then the block.
void GrowingBuffer(const char* body, char* page_buffer) {
  std::vector<char> kept;
  for (size_t at = 0; at < kBody; at += kPiece) {
    memcpy(page_buffer, body + at, kPiece);
    kept.insert(kept.end(), page_buffer, page_buffer + kPiece);
  }
  g_block = Commit(kept.size() + 8);
  memcpy(g_block + 8, kept.data(), kept.size());
}

// One untimed pass through the filter that checks every piece the page
// gets against the body.
bool PageGetsTheBody(const char* body, char* page_buffer) {
  CefRefPtr<ZincCallResponseFilter> filter = new ZincCallResponseFilter(1);
  for (size_t at = 0; at < kBody; at += kPiece) {
    size_t read = 0, written = 0;
    filter->Filter(const_cast<char*>(body + at), kPiece, read, page_buffer,
                   kPiece, written);
    if (read != kPiece || written != kPiece ||
        memcmp(page_buffer, body + at, kPiece) != 0)
      return false;
  }
  return true;
}

bool BenchCapture() {
  char* body = Commit(kBody);
  for (size_t i = 0; i < kBody; ++i)
    body[i] = static_cast<char>(i * 7 + (i >> 8));
  std::vector<char> page_buffer(kPiece);
  // Every capture must pass the whole body on and keep all of it.
  bool right = PageGetsTheBody(body, page_buffer.data());
  size_t passed = 0;
  const auto capture = [&] {
    CaptureThroughFilter(body, page_buffer.data(), &passed);
  };
  const auto check_capture = [&] {
    right &= passed == kBody && g_captured == kBody &&
             memcmp(g_block + 8, body, kBody) == 0;
    ReleaseBlock();
  };
  const bench::Pair copies = bench::MedianPairNanos(
      capture, [&] { ThreeCopies(body, page_buffer.data()); }, 1, 9,
      check_capture, ReleaseBlock);
  const bench::Pair growing = bench::MedianPairNanos(
      capture, [&] { GrowingBuffer(body, page_buffer.data()); }, 1, 9,
      check_capture, ReleaseBlock);
  Release(body);
  right = bench::Check(right, "the captured body");
  bench::Show("capture of 64 MiB, response filter", growing,
              "growing-buffer capture", 0, right);
  return bench::Report("capture of 64 MiB, response filter", copies,
                       "three memcpys of 64 MiB", 1.2, right);
}

// Slot 21 ------------------------------------------------------------------

// The host's slot 21: lets the request go, captures nothing.
// Calls of the host's slot 21 (and of the direct handler); the bench's
// thread is the only one calling while they are timed.
int g_slot21_calls = 0;
int g_direct_calls = 0;

ZincBool ZINC_CALLBACK OnBeforeResourceLoad(ZincBrowser*, ZincFrame*,
                                            ZincRequest* request,
                                            int* capture) {
  ++g_slot21_calls;
  g_sink += *capture;
  return request != nullptr;
}

// The same answer given by a CEF client's own handler.
class DirectHandler : public CefRequestHandler {
 public:
  ReturnValue OnBeforeResourceLoad(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>,
                                   CefRefPtr<CefRequest> request,
                                   CefRefPtr<CefRequestCallback>) override {
    int capture = 0;
    ++g_direct_calls;
    g_sink += capture;
    return request.get() ? RV_CONTINUE : RV_CANCEL;
  }
  IMPLEMENT_REFCOUNTING(DirectHandler);
};

bool BenchSlot21() {
  const CefRefPtr<CefBrowser>& browser = bench::OneBrowser::browser;
  CefRefPtr<CefRequestHandler> library =
      browser->GetHost()->GetClient()->GetRequestHandler();
  CefRefPtr<CefRequestHandler> direct = new DirectHandler;
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  CefRefPtr<CefRequest> request = CefRequest::Create();
  request->SetURL("http://127.0.0.1/page");
  const int kCalls = 200000;
  // The host lets every request go: each call must answer RV_CONTINUE.
  int continued = 0;
  const int calls_before = g_slot21_calls;
  const bench::Pair pair = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kCalls; ++i)
          continued += library->OnBeforeResourceLoad(browser, frame, request,
                                                     nullptr) == RV_CONTINUE;
      },
      [&] {
        for (int i = 0; i < kCalls; ++i)
          g_sink += direct->OnBeforeResourceLoad(browser, frame, request,
                                                 nullptr);
      },
      kCalls);
  return bench::Report(
      "OnBeforeResourceLoad through slot 21", pair,
      "a CEF handler answering itself", 1.5,
      bench::Check(continued == kCalls * (15 + 1) &&
                       g_slot21_calls - calls_before == kCalls * (15 + 1),
                   "OnBeforeResourceLoad answers"));
}

}  // namespace

int main() {
  printf("network benchmarks\n");
  bool met = BenchCapture();

  ZincCallbackTable table = {};
  bench::OneBrowser::Bind(&table);
  table.OnBeforeResourceLoad = OnBeforeResourceLoad;
  if (!bench::Start(&table))
    return 2;
  HWND parent = bench::MakeParentWindow(400, 300, WS_OVERLAPPEDWINDOW);
  bench::OneBrowser::Open(parent, 100, 100);
  met = BenchSlot21() && met;
  bench::OneBrowser::Close();
  DestroyWindow(parent);
  return met ? 0 : 1;
}
