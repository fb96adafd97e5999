// Input through the browser-host exports: ZincBrowserHostSendMouseMoveEvent
// (check, hold a reference, copy the record, call CEF) against calling
// CefBrowserHost::SendMouseMoveEvent directly with a ready CefMouseEvent,
// in the same run. Both hand the event to CEF's UI thread; the threads
// finish their queued work between timed batches, outside the timing.
#include <windows.h>

#include <atomic>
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

bool BenchMouseMove(ZincBrowserHost* host) {
  CefRefPtr<CefBrowserHost> direct = bench::OneBrowser::browser->GetHost();
  const int kMoves = 2000;
  const int kRuns = 21;
  std::vector<double> exported, called;
  for (int run = 0; run <= kRuns; ++run) {
    ZincMouseEvent record = {10, 20, 0};
    double start = bench::Seconds();
    for (int i = 0; i < kMoves; ++i) {
      record.x = i & 255;
      ZincBrowserHostSendMouseMoveEvent(host, &record, 0);
    }
    double elapsed = bench::Seconds() - start;
    Drain();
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
    if (run > 0)
      called.push_back(elapsed * 1e9 / kMoves);
  }
  std::sort(exported.begin(), exported.end());
  std::sort(called.begin(), called.end());
  return bench::Report("ZincBrowserHostSendMouseMoveEvent",
                       exported[exported.size() / 2],
                       "CefBrowserHost::SendMouseMoveEvent",
                       called[called.size() / 2], 1.2);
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
