// The library's one-shot completion event and its worker threads: one
// completion wins, waiters wake, steps run once on a worker in order and
// recover from a throwing step, a waiting thread keeps answering the
// messages other threads send it, and a worker task that blocks does not
// hold up the next one.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "src/runtime/completion.h"
#include "src/runtime/workers.h"
#include "support/test_support.h"

namespace {

using zinc::Completion;
// One string type serves every event below, so a test can tell from the text alone which
// completion supplied the value.
typedef Completion<std::string> TextEvent;

TEST(Completion, TheFirstCompletionWins) {
  std::shared_ptr<TextEvent> event = TextEvent::Create();
  EXPECT_FALSE(event->IsCompleted());
  EXPECT_TRUE(event->Complete("first"));
  // The return value tells a caller whether its own completion won; a losing value is dropped,
  // which the waits below confirm.
  EXPECT_FALSE(event->Complete("second"));
  EXPECT_TRUE(event->IsCompleted());
  EXPECT_EQ(event->Wait(), "first");
  // Waiting does not consume the value, so a repeated wait returns the same text.
  EXPECT_EQ(event->Wait(), "first");
}

TEST(Completion, AWaitEndsWhenAnotherThreadCompletes) {
  for (int round = 0; round < 200; ++round) {
    std::shared_ptr<TextEvent> event = TextEvent::Create();
    std::thread completer([event, round] {
      // Odd rounds sleep for 1 ms, so the waiter is usually blocked already; even rounds complete
      // at once and may get there before the wait begins. Both orders must return the round's own
      // number.
      if (round % 2)
        Sleep(1);
      event->Complete(std::to_string(round));
    });
    EXPECT_EQ(event->Wait(), std::to_string(round));
    completer.join();
  }
}

TEST(Completion, StepsRunOnceOnAWorkerInOrder) {
  // The second pass attaches steps to an event that has already completed; they must still run,
  // with the stored value.
  for (bool attach_first : {true, false}) {
    std::shared_ptr<TextEvent> event = TextEvent::Create();
    // Observes the event's lifetime without extending it.
    std::weak_ptr<TextEvent> watch = event;
    std::mutex lock;
    std::vector<std::string> ran;
    std::vector<DWORD> threads;
    std::vector<bool> on_worker;
    std::atomic<int> done{0};
    auto step = [&](const char* name) {
      // The name is copied because the factory's parameter is gone when the step runs; the rest
      // are references to locals, which is why the test waits for both steps before going on.
      return [&, name](std::string& value) {
        std::lock_guard<std::mutex> guard(lock);
        ran.push_back(std::string(name) + "=" + value);
        threads.push_back(GetCurrentThreadId());
        on_worker.push_back(zinc::OnWorkerThread());
        // Counted last and under the lock, so a reader that sees 2 and then takes the lock finds
        // both entries in all three vectors.
        ++done;
      };
    };
    if (attach_first) {
      event->Then(step("a"));
      event->Then(step("b"));
      event->Complete("v");
    } else {
      event->Complete("v");
      event->Then(step("a"));
      event->Then(step("b"));
    }
    // This completion loses: a replaced value would show up as "a=late", and a second run would
    // add entries to the list.
    event->Complete("late");
    event.reset();  // the steps keep the event alive
    ASSERT_TRUE(test_support::WaitUntil([&] { return done.load() == 2; }));
    std::lock_guard<std::mutex> guard(lock);
    EXPECT_EQ(ran, (std::vector<std::string>{"a=v", "b=v"}));
    // Only steps attached before completion are expected to share a thread; for the others just
    // the order is checked.
    if (attach_first) {
      EXPECT_EQ(threads[0], threads[1]) << "one task runs them";
    }
    for (size_t i = 0; i < threads.size(); ++i) {
      EXPECT_NE(threads[i], GetCurrentThreadId());
      EXPECT_TRUE(on_worker[i]);
    }
    // Polled rather than checked at once, since the worker may still hold its reference just after
    // the last step has counted itself.
    EXPECT_TRUE(test_support::WaitUntil([&] { return watch.expired(); }))
        << "the event goes once its steps are done";
  }
}

TEST(Completion, AThrowingStepIsRecoveredAndTheNextStepRuns) {
  std::shared_ptr<TextEvent> event = TextEvent::Create();
  std::atomic<int> recovered{0}, later{0}, recovered_untouched{0};
  // The second function given to Then is the recovery: it receives the same value and runs only if
  // the step throws.
  event->Then([](std::string&) { throw std::runtime_error("step failed"); },
              [&](std::string& value) {
                if (value == "v")
                  ++recovered;
              });
  event->Then([&](std::string&) { ++later; },
              [&](std::string&) { ++recovered_untouched; });
  event->Complete("v");
  ASSERT_TRUE(test_support::WaitUntil([&] { return later.load() == 1; }));
  // No separate wait is needed: steps run in order, so the first one's recovery is over before the
  // second step counts itself.
  EXPECT_EQ(recovered.load(), 1);
  EXPECT_EQ(recovered_untouched.load(), 0);
}

// Counts WM_APP through the pointer kept in the window's user data, which therefore has to be set
// before the first send. The answer 7 lets the sender verify that its calls were really handled.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam) {
  if (message == WM_APP) {
    auto* count = reinterpret_cast<std::atomic<int>*>(
        GetWindowLongPtrW(window, GWLP_USERDATA));
    ++*count;
    return 7;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

TEST(Completion, AWaitServesMessagesOtherThreadsSendButKeepsPostedOnes) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"ZincCompletionTest";
  RegisterClassW(&wc);
  // A message-only window belongs to the thread that creates it, so a send from another thread
  // blocks until this thread serves it.
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 10, 10,
                                HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(window);
  std::atomic<int> handled{0};
  SetWindowLongPtrW(window, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(&handled));
  // Queued before the wait starts, so a wait that pumped the whole queue would remove it.
  PostMessageW(window, WM_APP + 1, 0, 0);

  std::shared_ptr<TextEvent> event = TextEvent::Create();
  LRESULT answers = 0;
  // The other thread completes only after this thread answered its sent
  // messages: a wait that does not serve them never ends.
  std::thread sender([&] {
    for (int i = 0; i < 3; ++i)
      answers += SendMessageW(window, WM_APP, 0, 0);
    event->Complete("after the sends");
  });
  EXPECT_EQ(event->Wait(), "after the sends");
  sender.join();
  EXPECT_EQ(handled.load(), 3);
  // Three sends answered with 7 each give 21. The plain variable is safe to read here because the
  // sender has been joined.
  EXPECT_EQ(answers, 21);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, window, WM_APP + 1, WM_APP + 1, PM_REMOVE))
      << "the posted message is still queued";
  DestroyWindow(window);
}

// The delivery rule: whatever fails on the way, the host's callback (here
// |deliver| or |deliver_empty|) runs exactly once, on the calling thread in
// synchronous mode and on a worker otherwise.
TEST(Completion, DeliverOnceCallsBackOnceWhateverFails) {
  enum class Fault { kNone, kStartThrows, kStartThrowsAfterAnswer,
                     kDeliverThrows };
  struct Case {
    const char* what;
    Fault fault;
    const char* expected;  // what the one call saw
  };
  const Case cases[] = {
      {"answered", Fault::kNone, "value"},
      {"request failed", Fault::kStartThrows, "empty"},
      {"request failed once answered", Fault::kStartThrowsAfterAnswer,
       "value"},
      {"delivery failed", Fault::kDeliverThrows, "empty"},
  };
  for (int async : {0, 1}) {
    for (const Case& c : cases) {
      std::mutex lock;
      std::vector<std::string> calls;
      std::vector<DWORD> threads;
      const auto record = [&](const std::string& what) {
        std::lock_guard<std::mutex> guard(lock);
        calls.push_back(what);
        threads.push_back(GetCurrentThreadId());
      };
      const DWORD caller = GetCurrentThreadId();
      std::thread answerer;
      // Once the event is gone, with the steps that hold the callbacks, no
      // further call can come.
      std::weak_ptr<TextEvent> watch;
      zinc::DeliverOnce<std::string>(
          async,
          [&](const std::shared_ptr<TextEvent>& event) {
            watch = event;
            if (c.fault == Fault::kStartThrowsAfterAnswer) {
              event->Complete("value");
              throw std::runtime_error("after the answer");
            }
            if (c.fault == Fault::kStartThrows)
              throw std::runtime_error("no request");
            answerer = std::thread([event] {
              Sleep(5);
              event->Complete("value");
            });
          },
          [&](std::string& value) {
            if (c.fault == Fault::kDeliverThrows)
              throw std::runtime_error("conversion");
            record(value.empty() ? "empty" : value);
          },
          [&] { record("empty"); });
      if (!async) {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(calls.size(), 1u) << c.what << ": before returning";
      }
      ASSERT_TRUE(test_support::WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return !calls.empty();
      })) << c.what;
      if (answerer.joinable())
        answerer.join();
      ASSERT_TRUE(test_support::WaitUntil([&] { return watch.expired(); }))
          << c.what << ": the event went";
      std::lock_guard<std::mutex> guard(lock);
      ASSERT_EQ(calls.size(), 1u) << c.what << " async " << async;
      EXPECT_EQ(calls[0], c.expected) << c.what << " async " << async;
      if (async) {
        EXPECT_NE(threads[0], caller) << c.what;
      } else {
        EXPECT_EQ(threads[0], caller) << c.what;
      }
    }
  }
}

// Host callbacks may wait for each other: every task posted gets a worker
// however many already block.
TEST(Workers, ManyTasksThatWaitForEachOtherAllMeet) {
  // Each task blocks until all 64 have arrived. With a cap of, say, 8 workers, the first 8 would
  // time out and the final count of met would fall short of 64.
  const int count = 64;
  std::atomic<int> arrived{0}, met{0}, left{0};
  for (int i = 0; i < count; ++i) {
    zinc::RunOnWorker([&] {
      ++arrived;
      if (test_support::WaitUntil([&] { return arrived.load() == count; },
                                  5000))
        ++met;
      // Counted after a timeout too, and as the task's last use of the captured locals, so the
      // test can wait for every task before those locals go away.
      ++left;
    });
  }
  ASSERT_TRUE(test_support::WaitUntil([&] { return left.load() == count; },
                                      20000));
  EXPECT_EQ(met.load(), count);
}

TEST(Workers, ABlockedTaskDoesNotHoldUpTheNext) {
  std::atomic<bool> second_ran{false}, first_done{false}, first_saw{false};
  zinc::RunOnWorker([&] {
    // Waits for a task posted after it: a worker that runs one task at a
    // time only gets to the second once this wait has given up.
    first_saw = test_support::WaitUntil([&] { return second_ran.load(); },
                                        5000);
    first_done = true;
  });
  zinc::RunOnWorker([&] { second_ran = true; });
  ASSERT_TRUE(test_support::WaitUntil([&] { return first_done.load(); }));
  EXPECT_TRUE(first_saw.load()) << "the second task ran only after the "
                                   "first had given up waiting for it";
  EXPECT_TRUE(second_ran.load());
}

TEST(Workers, WhatATaskThrowsStaysInTheWorker) {
  std::atomic<bool> after{false};
  // An exception that escapes a thread's function ends the process, so the worker has to catch it;
  // the next task shows that work still gets done.
  zinc::RunOnWorker([] { throw std::runtime_error("dropped"); });
  zinc::RunOnWorker([&] { after = true; });
  EXPECT_TRUE(test_support::WaitUntil([&] { return after.load(); }));
  EXPECT_FALSE(zinc::OnWorkerThread());
}

}  // namespace
