// A small benchmark harness: QueryPerformanceCounter timing, a warm-up, the
// median of several runs, and a figure printed as a ratio to a baseline
// measured in the same run.
#ifndef BENCH_BENCH_H_
#define BENCH_BENCH_H_

#include <windows.h>
#include <stdio.h>

#include <stdint.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "include/cef_browser.h"
#include "zincaro.h"

namespace bench {

inline double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency.QuadPart;
}

// Runs |body| (which does |iterations| operations) once to warm up, then
// |runs| times; returns the median time of one operation in nanoseconds.
inline double MedianNanos(const std::function<void()>& body, int iterations,
                          int runs = 9) {
  body();
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const double start = Seconds();
    body();
    times.push_back((Seconds() - start) * 1e9 / iterations);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Pair {
  double measured;  // ns per operation
  double baseline;
};

// Times |measured| and |baseline| in alternating runs, so that both see the
// same machine (clock changes, other load); returns both medians.
inline Pair MedianPairNanos(const std::function<void()>& measured,
                            const std::function<void()>& baseline,
                            int iterations, int runs = 15) {
  measured();
  baseline();
  std::vector<double> a, b;
  for (int r = 0; r < runs; ++r) {
    double start = Seconds();
    measured();
    a.push_back((Seconds() - start) * 1e9 / iterations);
    start = Seconds();
    baseline();
    b.push_back((Seconds() - start) * 1e9 / iterations);
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return {a[a.size() / 2], b[b.size() / 2]};
}

// Prints one line: the measured path, its baseline, the ratio and the goal.
// Returns true when the goal is met.
inline bool Report(const char* name, double nanos, const char* baseline_name,
                   double baseline_nanos, double goal) {
  const double ratio = nanos / baseline_nanos;
  const bool met = ratio <= goal;
  printf("%-44s %10.1f ns | %-36s %10.1f ns | ratio %5.2fx (goal <= %.2fx) %s\n",
         name, nanos, baseline_name, baseline_nanos, ratio, goal,
         met ? "met" : "MISSED");
  fflush(stdout);
  return met;
}

// Prints one line without a goal: the measured path, its baseline and the
// ratio, the times with |decimals| decimals.
inline void Show(const char* name, double nanos, const char* baseline_name,
                 double baseline_nanos, int decimals = 1) {
  printf("%-44s %10.*f ns | %-36s %10.*f ns | ratio %5.2fx\n", name,
         decimals, nanos, baseline_name, decimals, baseline_nanos,
         nanos / baseline_nanos);
}

// How often a CEF worker thread (the render thread among them) looks for
// new work before it sleeps, and the library's waits for their answer: a
// thread that answers at once is found still spinning and needs no wake-up.
const int kEngineSpinsBeforeSleep = 1000;

// A partner thread answering pings; |work| runs on it before each answer.
// It spins |spins| rounds for the next ping before sleeping on
// WaitOnAddress: 0 for the bare primitive, kEngineSpinsBeforeSleep for the
// floor of a hand-off to a CEF thread.
class Partner {
 public:
  explicit Partner(std::function<void()> work, int spins = 0)
      : work_(std::move(work)), spins_(spins) {
    thread_ = std::thread([this] { Run(); });
  }
  ~Partner() {
    stop_ = true;
    ping_.fetch_add(1);
    WakeByAddressSingle(&ping_);
    thread_.join();
  }
  Partner(const Partner&) = delete;
  Partner& operator=(const Partner&) = delete;

  // Wakes the partner for one round of |work| without waiting for it.
  uint32_t Ping() {
    const uint32_t next = ping_.load(std::memory_order_relaxed) + 1;
    ping_.store(next, std::memory_order_release);
    WakeByAddressSingle(&ping_);
    return next;
  }

  // One round trip; the caller looks for the answer |spins| rounds before
  // it sleeps, as the library's waits do.
  void RoundTrip(int spins = 0) {
    const uint32_t next = Ping();
    for (int i = 0; i < spins && pong_.load(std::memory_order_acquire) != next;
         ++i)
      YieldProcessor();
    uint32_t seen = pong_.load(std::memory_order_acquire);
    while (seen != next) {
      WaitOnAddress(&pong_, &seen, sizeof(seen), INFINITE);
      seen = pong_.load(std::memory_order_acquire);
    }
  }

 private:
  void Run() {
    uint32_t seen = 0;
    for (;;) {
      for (int i = 0; i < spins_ && ping_.load(std::memory_order_acquire) ==
                                        seen;
           ++i)
        YieldProcessor();
      while (ping_.load(std::memory_order_acquire) == seen && !stop_)
        WaitOnAddress(&ping_, &seen, sizeof(seen), INFINITE);
      if (stop_)
        return;
      seen = ping_.load(std::memory_order_acquire);
      if (work_)
        work_();
      pong_.store(seen, std::memory_order_release);
      WakeByAddressSingle(&pong_);
    }
  }

  std::function<void()> work_;
  const int spins_;
  std::atomic<uint32_t> ping_{0}, pong_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Serves this thread's messages until |counter| reaches |target| (the
// runtime's threads talk to windows made here).
template <class Counter>
inline void PumpUntil(const Counter& counter, int target) {
  while (counter.load() < target) {
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, NULL, FALSE, 2, QS_ALLINPUT);
  }
}

// Binds |table| (null binds none) and starts the runtime as a host does;
// false when the runtime did not start.
inline bool Start(const ZincCallbackTable* table) {
  ZincBind(table);
  return ZincDoWinMain(nullptr) == 1;
}

// A top-level window, |width| by |height|, for the benchmarks' browsers to
// live in.
inline HWND MakeParentWindow(int width, int height,
                             DWORD style = WS_OVERLAPPEDWINDOW |
                                           WS_CLIPCHILDREN) {
  return CreateWindowExW(0, L"STATIC", L"bench", style, 0, 0, width, height,
                         NULL, NULL, NULL, NULL);
}

// Asks for a browser on |url| in a child window of |parent| at (x, y),
// |width| by |height|; it arrives in OnAfterCreated.
inline void OpenBrowser(HWND parent, const char* url, int x, int y, int width,
                        int height) {
  ZincWindow* window = ZincWindowCreate();
  ZincWindowSetAsChild(window, parent, x, y, width, height);
  ZincBrowserHostCreateBrowserA(url, window, NULL, NULL);
  ZincWindowDestoryed(window);
}

// The one browser a benchmark times its calls on, as OnAfterCreated and
// OnBeforeClose tell of it: Bind() puts both into the table, Open() asks
// for it on about:blank and waits for it, Close() lets it go, closes it and
// waits until it is closed.
struct OneBrowser {
  static inline std::atomic<int> created{0};
  static inline std::atomic<int> closed{0};
  static inline CefRefPtr<CefBrowser> browser;

  static void ZINC_CALLBACK OnAfterCreated(ZincBrowser* created_browser) {
    browser = reinterpret_cast<CefBrowser*>(created_browser);
    ++created;
  }
  static void ZINC_CALLBACK OnBeforeClose(ZincBrowser*) { ++closed; }

  static void Bind(ZincCallbackTable* table) {
    table->OnAfterCreated = OnAfterCreated;
    table->OnBeforeClose = OnBeforeClose;
  }
  static void Open(HWND parent, int width, int height) {
    OpenBrowser(parent, "about:blank", 0, 0, width, height);
    PumpUntil(created, 1);
  }
  static void Close() {
    browser = nullptr;
    ZincManagerCloseAllBrowser();
    PumpUntil(closed, 1);
  }
};

}  // namespace bench

#endif  // BENCH_BENCH_H_
