// The client's costs: one event from CEF's handler call to the host's slot,
// text conversion included, and the registry exports with 200 open
// browsers.
#include <windows.h>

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

void ZINC_CALLBACK OnAfterCreated(ZincBrowser* browser) {
  {
    std::lock_guard<std::mutex> guard(g_browsers_lock);
    g_browsers.push_back(reinterpret_cast<CefBrowser*>(browser));
  }
  ++g_created;
}

void ZINC_CALLBACK OnBeforeClose(ZincBrowser*) { ++g_closed; }

// The trivial host function the event ends in.
void ZINC_CALLBACK OnTitleChange(ZincBrowser*, const char* title) {
  g_sink += title[0];
}

// OnTitleChange as CEF calls it (through the client's display handler) with
// a 64-character title, against the host function called with that title
// already converted, and against converting it by hand (one
// WideCharToMultiByte into a stack buffer) and then calling the host.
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
          int n = WideCharToMultiByte(CP_ACP, 0, title.c_str(),
                                      static_cast<int>(title.length()), text,
                                      sizeof(text) - 1, NULL, NULL);
          text[n > 0 ? n : 0] = '\0';
          slot(handle, text);
        }
      },
      kIterations);
  // Against the bare call the conversion itself dominates (it alone costs
  // over ten bare calls), so that figure is shown without a goal; the goal
  // is held against the same work done by hand.
  bench::Show("title event, 64 chars, to slot 3", bare.measured,
              "slot 3 with a converted title", bare.baseline);
  return bench::Report("title event, 64 chars, to slot 3", by_hand.measured,
                       "convert by hand + slot 3", by_hand.baseline, 1.5);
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

  const int kQueries = 2000;
  const bench::Pair query = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kQueries; ++i)
          ZincRelease(ZincManagerQueryActor(wanted));
      },
      [&] { direct_query(kQueries); }, kQueries, 9);

  const int kCounts = 200000;
  const bench::Pair count = bench::MedianPairNanos(
      [&] {
        for (int i = 0; i < kCounts; ++i)
          g_sink += ZincManagerGetCount();
      },
      [&] { plain_walk(kCounts); }, kCounts, 9);
  bench::Show("ZincManagerGetCount, 200 browsers", count.measured,
              "vector walk of 200 handles", count.baseline);
  return bench::Report("ZincManagerQueryActor + ZincRelease, 200",
                       query.measured, "direct walk over CEF, 200",
                       query.baseline, 1.3);
}

}  // namespace

int main() {
  ZincCallbackTable table = {};
  table.OnAfterCreated = OnAfterCreated;
  table.OnBeforeClose = OnBeforeClose;
  table.OnTitleChange = OnTitleChange;
  if (!bench::Start(&table))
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
