// A small benchmark harness: QueryPerformanceCounter timing, a warm-up, the
// median of several runs, and a figure printed as a ratio to a baseline
// measured in the same run, with the spread of that ratio across runs and
// whether the timed path gave the right results.
#ifndef BENCH_BENCH_H_
#define BENCH_BENCH_H_

#include <windows.h>
#include <emmintrin.h>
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

// Two paths timed in alternating runs: the median time of each, and the
// median of the per-run ratios (each run's figure over the baseline run
// beside it) with their interquartile range as the spread.
struct Pair {
  double measured;  // ns per operation
  double baseline;
  double ratio;
  double ratio_low, ratio_high;
};

// The Pair of the per-run times |measured| and |baseline| (run r of one
// beside run r of the other).
inline Pair PairOf(std::vector<double> measured, std::vector<double> baseline) {
  std::vector<double> ratios;
  for (size_t r = 0; r < measured.size() && r < baseline.size(); ++r)
    ratios.push_back(measured[r] / baseline[r]);
  const auto quantile = [](std::vector<double>& values, int quarter) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * quarter / 4];
  };
  Pair pair;
  pair.measured = quantile(measured, 2);
  pair.baseline = quantile(baseline, 2);
  pair.ratio = quantile(ratios, 2);
  pair.ratio_low = quantile(ratios, 1);
  pair.ratio_high = quantile(ratios, 3);
  return pair;
}

// Times |measured| and |baseline| in alternating runs, so that both see the
// same machine (clock changes, other load). |after_measured| and
// |after_baseline|, if given, run after each run of their path, outside
// the timing (to check what it did, or to free what it made).
inline Pair MedianPairNanos(const std::function<void()>& measured,
                            const std::function<void()>& baseline,
                            int iterations, int runs = 15,
                            const std::function<void()>& after_measured = {},
                            const std::function<void()>& after_baseline = {}) {
  measured();
  if (after_measured)
    after_measured();
  baseline();
  if (after_baseline)
    after_baseline();
  std::vector<double> a, b;
  for (int r = 0; r < runs; ++r) {
    double start = Seconds();
    measured();
    a.push_back((Seconds() - start) * 1e9 / iterations);
    if (after_measured)
      after_measured();
    start = Seconds();
    baseline();
    b.push_back((Seconds() - start) * 1e9 / iterations);
    if (after_baseline)
      after_baseline();
  }
  return PairOf(std::move(a), std::move(b));
}

// Says what a benchmark found wrong in the results of the path it timed,
// when |right| is false; returns |right|. A line whose results were wrong
// counts as missed, whatever its times.
inline bool Check(bool right, const char* what) {
  if (!right) {
    printf("wrong result: %s\n", what);
    fflush(stdout);
  }
  return right;
}

// Prints one line: the measured path, its baseline, the ratio with its
// spread, and the goal, met when the median ratio is at or below it and the
// results were right (|right|). A goal inside the spread is marked so: the
// verdict then depends on the run. Returns true when the goal is met.
inline bool Report(const char* name, const Pair& t, const char* baseline_name,
                   double goal, bool right = true) {
  const bool met = right && t.ratio <= goal;
  const bool close = t.ratio_low <= goal && goal <= t.ratio_high;
  printf("%-44s %10.1f ns | %-36s %10.1f ns | ratio %5.2fx [%.2f-%.2f] "
         "(goal <= %.2fx) %s%s\n",
         name, t.measured, baseline_name, t.baseline, t.ratio, t.ratio_low,
         t.ratio_high, goal,
         !right ? "MISSED (wrong result)" : met ? "met" : "MISSED",
         right && close ? ", goal within the spread" : "");
  fflush(stdout);
  return met;
}

// Prints one line without a goal: the measured path, its baseline and the
// ratio with its spread, the times with |decimals| decimals; false when the
// results were wrong.
inline bool Show(const char* name, const Pair& t, const char* baseline_name,
                 int decimals = 1, bool right = true) {
  printf("%-44s %10.*f ns | %-36s %10.*f ns | ratio %5.2fx [%.2f-%.2f]%s\n",
         name, decimals, t.measured, baseline_name, decimals, t.baseline,
         t.ratio, t.ratio_low, t.ratio_high,
         right ? "" : " MISSED (wrong result)");
  fflush(stdout);
  return right;
}

// The floor for narrowing ASCII text into |out|: a plain loop of the width
// the library's own is (SSE2: two 8-unit loads packed into one 16-byte
// store), with no look at what it narrows. Returns |length|.
__attribute__((target("sse2"), noinline)) inline int NarrowPlain(
    const wchar_t* text, int length, char* out) {
  int i = 0;
  for (; i + 16 <= length; i += 16) {
    const __m128i* p = reinterpret_cast<const __m128i*>(text + i);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packus_epi16(_mm_loadu_si128(p),
                                      _mm_loadu_si128(p + 1)));
  }
  for (; i < length; ++i)
    out[i] = static_cast<char>(text[i]);
  return length;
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
