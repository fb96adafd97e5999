// Input through the browser-host exports: ZincBrowserHostSendMouseMoveEvent
// (check, hold a reference, copy the record, call CEF) against calling
// CefBrowserHost::SendMouseMoveEvent directly with a ready CefMouseEvent,
// in the same run. Both hand the event to CEF's UI thread; the threads
// finish their queued work between timed batches, outside the timing.
#include <windows.h>

#include <atomic>
#include <utility>
#include <vector>

#include "bench.h"
#include "include/cef_browser.h"
#include "include/cef_task.h"
#include "zincaro.h"

namespace {

// Posts itself on from the UI thread to the render thread, then counts.
class DrainTask : public CefTask {
 public:
  explicit DrainTask(std::atomic<int>* done) : done_(done) {}
  void Execute() OVERRIDE {
    if (CefCurrentlyOn(TID_UI))
      CefPostTask(TID_RENDERER, this);
    else
      ++*done_;
  }

 private:
  std::atomic<int>* done_;
  IMPLEMENT_REFCOUNTING(DrainTask);
};

// Waits until the UI and render threads have handled what was posted.
void Drain() {
  std::atomic<int> done{0};
  CefPostTask(TID_UI, new DrainTask(&done));
  bench::PumpUntil(done, 1);
}

// The number a synchronous evaluation of |code| in the main frame gave, or
// -1.
int g_number = -1;
void ZINC_CALLBACK KeepNumber(int kind, const char*, int, int number, double,
                              void*, const char*) {
  g_number = kind == 2 ? number : -1;
}
int Evaluate(ZincFrame* frame, const char* code) {
  g_number = -1;
  ZincFrameEvalA(frame, code, "", 0, KeepNumber, nullptr, 0);
  return g_number;
}

// Where the page saw the mouse last, as x * 1000 + y.
int LastMoveSeen(ZincFrame* frame) {
  return Evaluate(frame, "window.lastMove");
}

bool BenchMouseMove(ZincBrowserHost* host) {
  CefRefPtr<CefBrowserHost> direct = bench::OneBrowser::browser->GetHost();
  CefRefPtr<CefFrame> main_frame = bench::OneBrowser::browser->GetMainFrame();
  ZincFrame* frame = reinterpret_cast<ZincFrame*>(main_frame.get());
  // The page keeps where the last move it got went; moves coalesce, so the
  // last of each batch must arrive. The export's batches end at y = 21, the
  // direct ones at y = 20.
  bool right = Evaluate(frame,
                        "window.lastMove = 0; document.addEventListener("
                        "'mousemove', function (e) { window.lastMove = "
                        "e.clientX * 1000 + e.clientY; }); 1") == 1;
  const int kMoves = 2000;
  const int kRuns = 21;
  const int kLastX = (kMoves - 1) & 255;
  std::vector<double> exported, called;
  for (int run = 0; run <= kRuns; ++run) {
    ZincMouseEvent record = {10, 21, 0};
    double start = bench::Seconds();
    for (int i = 0; i < kMoves; ++i) {
      record.x = i & 255;
      ZincBrowserHostSendMouseMoveEvent(host, &record, 0);
    }
    double elapsed = bench::Seconds() - start;
    Drain();
    right &= LastMoveSeen(frame) == kLastX * 1000 + 21;
    if (run > 0)
      exported.push_back(elapsed * 1e9 / kMoves);

    CefMouseEvent event;
    event.x = 10;
    event.y = 20;
    start = bench::Seconds();
    for (int i = 0; i < kMoves; ++i) {
      event.x = i & 255;
      direct->SendMouseMoveEvent(event, false);
    }
    elapsed = bench::Seconds() - start;
    Drain();
    right &= LastMoveSeen(frame) == kLastX * 1000 + 20;
    if (run > 0)
      called.push_back(elapsed * 1e9 / kMoves);
  }
  return bench::Report(
      "ZincBrowserHostSendMouseMoveEvent",
      bench::PairOf(std::move(exported), std::move(called)),
      "CefBrowserHost::SendMouseMoveEvent", 1.2,
      bench::Check(right, "the moves the page saw"));
}

}  // namespace

int main() {
  ZincCallbackTable table = {};
  bench::OneBrowser::Bind(&table);
  if (!bench::Start(&table))
    return 2;
  printf("browser-host benchmarks\n");

  HWND parent = bench::MakeParentWindow(400, 300);
  bench::OneBrowser::Open(parent, 320, 240);
  Drain();

  ZincBrowserHost* host = ZincBrowserGetHost(
      reinterpret_cast<ZincBrowser*>(bench::OneBrowser::browser.get()));
  bool met = BenchMouseMove(host);
  ZincRelease(host);

  bench::OneBrowser::Close();
  DestroyWindow(parent);
  return met ? 0 : 1;
}
