// A small benchmark harness: QueryPerformanceCounter timing, a warm-up, the
// median of several runs, and a figure printed as a ratio to a baseline
// measured in the same run.
#ifndef BENCH_BENCH_H_
#define BENCH_BENCH_H_

#include <windows.h>
#include <stdio.h>

#include <algorithm>
#include <functional>
#include <vector>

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

}  // namespace bench

#endif  // BENCH_BENCH_H_
