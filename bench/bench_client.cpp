// The client's costs: one event from CEF's handler call to the host's slot,
// text conversion included, and the registry exports with 200 open
// browsers.
#include <windows.h>
#include <string.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "bench.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "zincaro.h"

namespace {

std::atomic<int> g_created{0};
std::atomic<int> g_closed{0};
std::mutex g_browsers_lock;
std::vector<CefRefPtr<CefBrowser>> g_browsers;  // creation order

volatile int g_sink = 0;

ZincCallbackTable g_table = {};  // the table bound

void ZINC_CALLBACK OnAfterCreated(ZincBrowser* browser) {
  {
    std::lock_guard<std::mutex> guard(g_browsers_lock);
    g_browsers.push_back(reinterpret_cast<CefBrowser*>(browser));
  }
  ++g_created;
}

void ZINC_CALLBACK OnBeforeClose(ZincBrowser*) { ++g_closed; }

// The title every call of the host function from the benchmark's thread
// should get, and the calls that got something else. (The browsers' own
// pages announce their titles on CEF's UI thread meanwhile.)
const char* g_expected_title = nullptr;
DWORD g_bench_thread = 0;
int g_wrong_titles = 0;

// The host function the event ends in: a look at the title it was given.
void ZINC_CALLBACK OnTitleChange(ZincBrowser*, const char* title) {
  if (GetCurrentThreadId() == g_bench_thread &&
      (!g_expected_title || strcmp(title, g_expected_title) != 0))
    ++g_wrong_titles;
}

// OnTitleChange as CEF calls it (through the client's display handler) with
// a 64-character ASCII title, against the host function called with that
// title already converted, and against narrowing it by hand (a plain loop
// into a stack buffer) and then calling the host. The host function checks
// every title it gets.
bool BenchTitleEvent(const CefRefPtr<CefBrowser>& browser) {
  CefRefPtr<CefDisplayHandler> display =
      browser->GetHost()->GetClient()->GetDisplayHandler();
  std::wstring wide;
  while (wide.size() < 64)
    wide += L"A page title of sixty-four characters. ";
  wide.resize(64);
  const CefString title(wide);
  std::string converted(64, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.c_str(), 64, &converted[0], 65, NULL,
                      NULL);
  g_expected_title = converted.c_str();
  g_bench_thread = GetCurrentThreadId();
  g_wrong_titles = 0;
  ZincOnTitleChangeFn volatile slot = OnTitleChange;
  ZincBrowser* handle = reinterpret_cast<ZincBrowser*>(browser.get());
  const int kIterations = 200000;

  const auto event = [&] {
    for (int i = 0; i < kIterations; ++i)
      display->OnTitleChange(browser, title);
  };
  const bench::Pair bare = bench::MedianPairNanos(
      event,
      [&] {
        for (int i = 0; i < kIterations; ++i)
          slot(handle, converted.c_str());
      },
      kIterations);
  const bench::Pair by_hand = bench::MedianPairNanos(
      event,
      [&] {
        for (int i = 0; i < kIterations; ++i) {
          char text[256];
          const int length = static_cast<int>(title.length());
          bench::NarrowPlain(title.c_str(), length, text);
          text[length] = '\0';
          slot(handle, text);
        }
      },
      kIterations);
  // Against the bare call the conversion itself dominates, so that figure
  // is shown without a goal; the goal is held against the same work done
  // by hand.
  const bool right = bench::Check(g_wrong_titles == 0,
                                 "titles slot 3 got");
  // Where the difference goes: the same event with slot 3 unbound, which
  // the library ends at once. What is left is CEF's call of the client's
  // handler through its C interface, which a handler of the host's own
  // would pay alike.
  ZincCallbackTable unbound = g_table;
  unbound.OnTitleChange = nullptr;
  ZincBind(&unbound);
  const bench::Pair crossing = bench::MedianPairNanos(
      event,
      [&] {
        for (int i = 0; i < kIterations; ++i)
          slot(handle, converted.c_str());
      },
      kIterations);
  ZincBind(&g_table);
  g_expected_title = nullptr;
  bench::Show("title event, 64 chars, to slot 3", bare,
              "slot 3 with a converted title", 1, right);
  const bool met = bench::Report("title event, 64 chars, to slot 3", by_hand,
                                 "narrow by hand + slot 3", 1.5, right);
  bench::Show("title event, slot 3 unbound", crossing,
              "slot 3 with a converted title");
  return met;
}

// The registry with 200 browsers: a query for the last browser's window (a
// walk of the whole list), against the walk a host would write over CEF
// itself (each browser's host and its window handle, after IsWindow on the
// one wanted); and the count, shown against a plain walk of 200 handles.
bool BenchRegistry(const std::vector<CefRefPtr<CefBrowser>>& browsers) {
  std::vector<HWND> windows;
  for (const CefRefPtr<CefBrowser>& browser : browsers)
    windows.push_back(browser->GetHost()->GetWindowHandle());
  HWND volatile wanted = windows.back();
  const auto direct_query = [&](int iterations) {
    for (int i = 0; i < iterations; ++i) {
      HWND target = wanted;
      if (!IsWindow(target))
        continue;
      for (const CefRefPtr<CefBrowser>& browser : browsers) {
        CefRefPtr<CefBrowserHost> host = browser->GetHost();
        if (host && host->GetWindowHandle() == target) {
          CefRefPtr<CefBrowser> found = browser;  // the caller's reference
          g_sink += 1;
          break;
        }
      }
    }
  };
  const auto plain_walk = [&](int iterations) {
    for (int i = 0; i < iterations; ++i) {
      HWND target = wanted;
      for (HWND window : windows) {
        if (window == target) {
          g_sink += 1;
          break;
        }
      }
    }
  };

  // Every query must find the last browser, every count say 200.
  const int kQueries = 2000;
  int found_wanted = 0;
  const bench::Pair query = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kQueries; ++i) {
          ZincBrowser* found = ZincManagerQueryActor(wanted);
          if (found &&
              reinterpret_cast<CefBrowser*>(found)->IsSame(browsers.back()))
            ++found_wanted;
          ZincRelease(found);
        }
      },
      [&] { direct_query(kQueries); }, kQueries, 9);
  const bool query_right =
      bench::Check(found_wanted == kQueries * (9 + 1), "ZincManagerQueryActor");

  const int kCounts = 200000;
  int right_counts = 0;
  const bench::Pair count = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kCounts; ++i)
          right_counts += ZincManagerGetCount() == 200;
      },
      [&] { plain_walk(kCounts); }, kCounts, 9);
  const bool count_right =
      bench::Check(right_counts == kCounts * (9 + 1), "ZincManagerGetCount");
  bool met = bench::Show("ZincManagerGetCount, 200 browsers", count,
                         "vector walk of 200 handles", 1, count_right);
  met &= bench::Report("ZincManagerQueryActor + ZincRelease, 200", query,
                       "direct walk over CEF, 200", 1.3, query_right);
  return met;
}

}  // namespace

int main() {
  g_table.OnAfterCreated = OnAfterCreated;
  g_table.OnBeforeClose = OnBeforeClose;
  g_table.OnTitleChange = OnTitleChange;
  if (!bench::Start(&g_table))
    return 2;
  printf("client benchmarks (ANSI code page %u)\n", GetACP());

  HWND parent = bench::MakeParentWindow(800, 600);
  const int kBrowsers = 200;
  for (int i = 0; i < kBrowsers; ++i)
    bench::OpenBrowser(parent, "about:blank", i, i, 100, 100);
  bench::PumpUntil(g_created, kBrowsers);

  std::vector<CefRefPtr<CefBrowser>> browsers;
  {
    std::lock_guard<std::mutex> guard(g_browsers_lock);
    browsers = g_browsers;
    g_browsers.clear();
  }
  bool met = BenchTitleEvent(browsers.front());
  met &= BenchRegistry(browsers);

  browsers.clear();
  ZincManagerCloseAllBrowser();
  bench::PumpUntil(g_closed, kBrowsers);
  DestroyWindow(parent);
  return met ? 0 : 1;
}
