// Four host threads at once on a few dozen browsers: one walks the registry
// (count, query, move, show), two evaluate script synchronously and
// asynchronously in browsers they find through the registry, one closes the
// browsers one after another. The test thread, which owns the parent
// window, keeps pumping meanwhile. Afterwards every browser has left the
// registry exactly once, every evaluation's callback ran exactly once (with
// its value, or the empty result when its browser was closing), and the
// engine's live objects are back where they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "include/cef_browser.h"
#include "support/browser_fixture.h"
#include "support/js_support.h"
#include "zincaro.h"

namespace {

using browser_fixture::LiveCount;
using browser_fixture::WaitFor;
using browser_fixture::WaitForLiveCount;

constexpr int kBrowsers = 32;
// The closer asks the next browser to close once this many more
// evaluations have been answered and the walker has made one more walk, so
// that closes land among evaluations and walks however fast the machine is.
constexpr int kEvalsPerClose = 100;
// Asynchronous evaluations one thread keeps in flight at most.
constexpr int kAsyncInFlight = 8;

// Live objects that belong to browsers and their pages.
const char* const kBrowserTypes[] = {"CefBrowser", "CefBrowserHost",
                                     "CefFrame"};
const char* const kScriptTypes[] = {"CefV8Context", "CefV8Value",
                                    "CefV8Exception", "CefProcessMessage",
                                    "CefListValue"};

// One evaluation: what was asked and what its callback received.
struct Evaluation {
  int browser = -1;    // index of the browser it was sent to
  bool async = false;
  bool string = false;  // a string result was asked for, else an integer
  int expected_number = 0;
  std::string expected_text;
  DWORD caller = 0;

  std::atomic<int> calls{0};
  std::atomic<bool> delivered{false};
  // The first delivery; written by its callback before |delivered|.
  int kind = -100;
  bool text_null = true;
  std::string text;
  int flag = -1;
  int number = -1;
  double real = -1;
  bool error_null = true;
  std::string error;
  DWORD thread = 0;
  bool closing_at_delivery = false;
};

// What the threads share. Browser |k|'s page holds |mark| = k.
struct Shared {
  HWND parent = nullptr;
  std::vector<HWND> windows;
  std::vector<int> ids;
  std::atomic<bool> closing[kBrowsers] = {};  // set before its close is asked
  std::atomic<bool> stop{false};
  std::atomic<int> finished{0};  // host threads that have ended
  std::atomic<int> answered{0};  // callbacks run
  std::atomic<int> walks{0};     // registry walks done
  std::atomic<bool> closer_done{false};
  // The browser each evaluator holds a frame of, or -1.
  std::atomic<int> held[2] = {{-1}, {-1}};

  std::mutex problems_lock;
  std::vector<std::string> problems;
  void Problem(const std::string& what) {
    std::lock_guard<std::mutex> guard(problems_lock);
    if (problems.size() < 50)
      problems.push_back(what);
  }
};

Shared* g_shared = nullptr;

void ZINC_CALLBACK Answer(int kind, const char* text, int flag, int number,
                          double real, void* user, const char* error) {
  Evaluation* e = static_cast<Evaluation*>(user);
  if (e->calls.fetch_add(1) == 0) {
    e->kind = kind;
    e->text_null = !text;
    e->text = text ? text : "";
    e->flag = flag;
    e->number = number;
    e->real = real;
    e->error_null = !error;
    e->error = error ? error : "";
    e->thread = GetCurrentThreadId();
    e->closing_at_delivery = g_shared->closing[e->browser].load();
    e->delivered.store(true);
  }
  g_shared->answered.fetch_add(1);
}

// The registry walker: the count only falls, a query finds the browser of
// the window or, once its close was asked, nothing (and then never again),
// and moves and shows reach the browsers among the other threads' work.
void Walk(Shared& s, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<bool> gone(kBrowsers, false);
  int last_count = kBrowsers;
  while (!s.stop.load()) {
    const int count = ZincManagerGetCount();
    if (count < 0 || count > last_count)
      s.Problem("the count rose from " + std::to_string(last_count) + " to " +
                std::to_string(count));
    last_count = count;
    for (int k = 0; k < kBrowsers; ++k) {
      ZincBrowser* found = ZincManagerQueryActor(s.windows[k]);
      if (found) {
        if (gone[k])
          s.Problem("browser " + std::to_string(k) + " came back");
        if (ZincBrowserGetIdentifier(found) != s.ids[k])
          s.Problem("the window of browser " + std::to_string(k) +
                    " named another browser");
        ZincRelease(found);
      } else {
        if (!s.closing[k].load())
          s.Problem("browser " + std::to_string(k) +
                    " was missing before its close");
        gone[k] = true;
      }
    }
    // A move and a show take effect on every browser not yet asked to
    // close (checked on one of each): only this thread moves and shows.
    const int x = static_cast<int>(random() % 40);
    const int y = static_cast<int>(random() % 40);
    ZincManagerMoveOrResized(random() % 8 ? s.parent : nullptr, x, y,
                             200 + x, 150 + y);
    const int moved = static_cast<int>(random() % kBrowsers);
    RECT rect = {};
    GetWindowRect(s.windows[moved], &rect);
    MapWindowPoints(HWND_DESKTOP, s.parent, reinterpret_cast<POINT*>(&rect),
                    2);
    if (!s.closing[moved].load() &&
        (rect.left != x || rect.top != y || rect.right - rect.left != 200 + x ||
         rect.bottom - rect.top != 150 + y))
      s.Problem("browser " + std::to_string(moved) + " was not moved");
    const int shown = static_cast<int>(random() % kBrowsers);
    const int other = (shown + 1 + static_cast<int>(random() % (kBrowsers - 1))) %
                      kBrowsers;
    // A window that is gone changes nothing: the others keep their state.
    const bool shown_open = !s.closing[shown].load();
    ZincManagerSetMainHeroine(s.parent, s.windows[shown]);
    const bool shown_visible = IsWindowVisible(s.windows[shown]) != 0;
    const bool other_visible = IsWindowVisible(s.windows[other]) != 0;
    if (!s.closing[shown].load() && !shown_visible)
      s.Problem("browser " + std::to_string(shown) + " was not shown");
    if (shown_open && !s.closing[other].load() && other_visible)
      s.Problem("browser " + std::to_string(other) + " was not hidden");
    s.walks.fetch_add(1);
  }
  s.finished.fetch_add(1);
}

// An evaluator: picks a browser, finds it through the registry and, holding
// its main frame as a host would, evaluates in it a few times, synchronously
// or not. When the closer has picked the held browser meanwhile, it goes on
// until a synchronous evaluation gets the empty result, so that evaluations
// meet closing browsers in every run. Records go into |evaluations|, whose
// elements never move.
void Evaluate(Shared& s, int me, unsigned seed,
              std::deque<Evaluation>& evaluations) {
  std::mt19937 random(seed);
  int sequence = 0;
  std::vector<Evaluation*> in_flight;
  while (!s.stop.load()) {
    const int k = static_cast<int>(random() % kBrowsers);
    ZincBrowser* browser = ZincManagerQueryActor(s.windows[k]);
    if (!browser) {
      Sleep(0);
      continue;
    }
    s.held[me].store(k);
    ZincFrame* frame = ZincBrowserGetMainFrame(browser);
    const int burst = 1 + static_cast<int>(random() % 16);
    bool empty_seen = false;
    for (int n = 0; !s.stop.load() &&
                    (n < burst || (s.closing[k].load() && !empty_seen));
         ++n) {
      in_flight.erase(std::remove_if(in_flight.begin(), in_flight.end(),
                                     [](Evaluation* e) {
                                       return e->delivered.load();
                                     }),
                      in_flight.end());
      evaluations.emplace_back();
      Evaluation& e = evaluations.back();
      e.browser = k;
      e.async = random() % 2 == 0 && in_flight.size() < kAsyncInFlight;
      e.string = random() % 3 == 0;
      e.caller = GetCurrentThreadId();
      const int seq = ++sequence % 1000;
      std::string code;
      if (e.string) {
        e.expected_text = "b" + std::to_string(k) + "/" + std::to_string(seq);
        code = "'b' + mark + '/' + " + std::to_string(seq);
      } else {
        e.expected_number = k * 1000 + seq;
        code = "mark * 1000 + " + std::to_string(seq);
      }
      ZincFrameEvalA(frame, code.c_str(), "stress.js", 0, Answer, &e,
                     e.async ? 1 : 0);
      if (e.async) {
        in_flight.push_back(&e);
      } else if (!e.delivered.load()) {
        s.Problem("a synchronous evaluation returned before its callback");
        break;
      } else if (e.kind == 0) {
        empty_seen = true;
      }
    }
    s.held[me].store(-1);
    ZincRelease(frame);
    ZincRelease(browser);
  }
  s.finished.fetch_add(1);
}

// The closer: every browser once, found through the registry and closed
// through its host, forced or not in turn. Every other close takes a
// browser an evaluator holds at that moment, the others go in a shuffled
// order.
void Close(Shared& s, unsigned seed) {
  std::vector<int> remaining(kBrowsers);
  for (int k = 0; k < kBrowsers; ++k)
    remaining[k] = k;
  std::shuffle(remaining.begin(), remaining.end(), std::mt19937(seed));
  for (int i = 0; !remaining.empty() && !s.stop.load(); ++i) {
    // Paced by answers and walks, but never stalled by them for long:
    // should the other threads hang, the checks afterwards say so.
    const ULONGLONG give_up = GetTickCount64() + 3000;
    while ((s.answered.load() < (i + 1) * kEvalsPerClose ||
            s.walks.load() < i + 1) &&
           GetTickCount64() < give_up && !s.stop.load())
      Sleep(1);
    auto pick = remaining.end() - 1;
    if (i % 2 == 0) {
      for (const std::atomic<int>& held : s.held) {
        auto found = std::find(remaining.begin(), remaining.end(), held.load());
        if (found != remaining.end()) {
          pick = found;
          break;
        }
      }
    }
    const int k = *pick;
    remaining.erase(pick);
    s.closing[k].store(true);
    ZincBrowser* browser = ZincManagerQueryActor(s.windows[k]);
    if (!browser) {
      s.Problem("browser " + std::to_string(k) + " was gone before its close");
      continue;
    }
    ZincBrowserHost* host = ZincBrowserGetHost(browser);
    ZincBrowserHostCloseBrowser(host, i % 2);
    ZincRelease(host);
    ZincRelease(browser);
  }
  s.closer_done.store(true);
  s.finished.fetch_add(1);
}

// A result as the test reads it, for messages.
std::string Describe(const Evaluation& e) {
  return "browser " + std::to_string(e.browser) +
         (e.async ? " async" : " sync") + ": kind " + std::to_string(e.kind) +
         " number " + std::to_string(e.number) + " text '" + e.text +
         "' error '" + e.error + "'";
}

// Whether the first delivery is the value asked for, or the empty result
// of a browser whose close had been asked.
bool AnsweredOrEmpty(const Evaluation& e) {
  const bool others_empty = e.flag == 0 && e.real == 0.0 && e.error_null;
  if (e.string && e.kind == 4)
    return !e.text_null && e.text == e.expected_text && e.number == 0 &&
           others_empty;
  if (!e.string && e.kind == 2)
    return e.number == e.expected_number && e.text_null && others_empty;
  return e.kind == 0 && e.closing_at_delivery && e.text_null &&
         e.number == 0 && others_empty;
}

class ReliabilityStress : public browser_fixture::BrowserTest {};

TEST_F(ReliabilityStress, WalksEvaluationsAndClosesFromFourThreads) {
  std::vector<int> script_at_start;
  for (const char* type : kScriptTypes)
    script_at_start.push_back(LiveCount(type));

  // Left allocated: should a callback ever run twice, late, it finds its
  // records still there and the checks below count it.
  Shared& s = *new Shared;
  g_shared = &s;
  s.parent = browser_fixture::CreateParentWindow();
  ASSERT_TRUE(s.parent);
  for (int k = 0; k < kBrowsers; ++k) {
    CefRefPtr<CefBrowser> browser = browser_fixture::CreateChildBrowser(
        s.parent,
        js_support::HtmlUrl("<script>var mark = " + std::to_string(k) +
                            ";</script><p>page " + std::to_string(k) + "</p>"),
        k, k, 200, 150);
    ASSERT_TRUE(browser) << k;
    ASSERT_TRUE(browser_fixture::WaitForMainFrameLoad(browser, 0)) << k;
    s.windows.push_back(browser_fixture::WindowOf(browser));
    s.ids.push_back(browser->GetIdentifier());
    ASSERT_TRUE(s.windows.back()) << k;
  }
  ASSERT_EQ(ZincManagerGetCount(), kBrowsers);

  // From here on the browsers are reached only through the registry.
  std::deque<Evaluation>& first = *new std::deque<Evaluation>;
  std::deque<Evaluation>& second = *new std::deque<Evaluation>;
  const unsigned seed = GetTickCount();
  std::vector<std::thread> threads;
  threads.emplace_back(Walk, std::ref(s), seed);
  threads.emplace_back(Evaluate, std::ref(s), 0, seed + 1, std::ref(first));
  threads.emplace_back(Evaluate, std::ref(s), 1, seed + 2, std::ref(second));
  threads.emplace_back(Close, std::ref(s), seed + 3);

  // The browser windows are children of this thread's window: it pumps
  // while the others move, show and close them.
  const bool all_closed = WaitFor(
      [&] { return s.closer_done.load() && ZincManagerGetCount() == 0; },
      60000);
  s.stop.store(true);
  const bool threads_ended =
      WaitFor([&] { return s.finished.load() == 4; }, 30000);
  for (std::thread& thread : threads) {
    // A hung thread is left to the process's end; what it uses stays
    // allocated.
    if (threads_ended)
      thread.join();
    else
      thread.detach();
  }
  ASSERT_TRUE(threads_ended) << "a host thread hung (seed " << seed << ")";
  EXPECT_TRUE(all_closed) << ZincManagerGetCount() << " browsers still open";

  // Every callback has run: none waits for a browser that is gone.
  std::vector<Evaluation*> all;
  for (std::deque<Evaluation>* list : {&first, &second}) {
    for (Evaluation& e : *list)
      all.push_back(&e);
  }
  EXPECT_TRUE(WaitFor(
      [&] {
        return std::all_of(all.begin(), all.end(), [](Evaluation* e) {
          return e->delivered.load();
        });
      },
      20000))
      << "evaluations without a callback";
  js_support::DrainRenderThread();

  for (const char* type : kBrowserTypes) {
    EXPECT_TRUE(WaitForLiveCount(type, 0))
        << LiveCount(type) << " " << type << " still live";
  }
  for (size_t i = 0; i < script_at_start.size(); ++i) {
    EXPECT_TRUE(WaitForLiveCount(kScriptTypes[i], script_at_start[i]))
        << LiveCount(kScriptTypes[i]) << " " << kScriptTypes[i]
        << " live, " << script_at_start[i] << " at the start";
  }

  size_t values = 0, empties = 0, sync_count = 0;
  for (Evaluation* e : all) {
    if (e->calls.load() != 1) {
      ADD_FAILURE() << e->calls.load() << " callbacks for " << Describe(*e);
      continue;
    }
    EXPECT_TRUE(AnsweredOrEmpty(*e)) << Describe(*e);
    if (e->async) {
      EXPECT_NE(e->thread, e->caller) << "async callback on the caller";
    } else {
      EXPECT_EQ(e->thread, e->caller) << "sync callback on another thread";
      ++sync_count;
    }
    (e->kind == 0 ? empties : values) += 1;
  }
  std::lock_guard<std::mutex> guard(s.problems_lock);
  for (const std::string& problem : s.problems)
    ADD_FAILURE() << problem << " (seed " << seed << ")";

  EXPECT_EQ(ZincManagerGetCount(), 0);
  for (int k = 0; k < kBrowsers; ++k) {
    EXPECT_EQ(ZincManagerQueryActor(s.windows[k]), nullptr) << k;
    EXPECT_EQ(
        browser_fixture::CallsFor(ZINC_SLOT_INDEX(OnBeforeClose), s.ids[k])
            .size(),
        1u)
        << "slot 11 of browser " << k;
  }
  // A browser's close never reaches the host's own window.
  EXPECT_EQ(browser_fixture::CloseMessagesOf(s.parent), 0);
  // The run only means something if evaluations met the registry's
  // browsers in both modes.
  EXPECT_GE(values, static_cast<size_t>(kBrowsers));
  EXPECT_GT(empties, 0u);
  EXPECT_GT(sync_count, 0u);
  EXPECT_LT(sync_count, all.size());
  EXPECT_GT(s.walks.load(), kBrowsers);
  printf("stress: %d registry walks, %zu evaluations (%zu sync), %zu values, "
         "%zu empty results, seed %u\n",
         s.walks.load(), all.size(), sync_count, values, empties, seed);
}

}  // namespace

int main(int argc, char** argv) {
  return browser_fixture::BrowserMain(argc, argv);
}
