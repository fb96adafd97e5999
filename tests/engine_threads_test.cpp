// The runtime's named threads: real threads, tasks run on the thread they
// were posted to, in order, delayed ones after their delay.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

#include "control/cef_control.h"
#include "include/cef_app.h"
#include "include/cef_task.h"
#include "support/engine_start.h"
#include "support/function_task.h"
#include "support/test_support.h"

namespace {

using test_support::FunctionTask;

// The ids that the first two tests walk. An id listed twice would break the first test, which
// compares the number of entries with the number of different Win32 ids.
const CefThreadId kNamedThreads[] = {TID_UI,   TID_DB,
                                     TID_FILE, TID_FILE_USER_BLOCKING,
                                     TID_PROCESS_LAUNCHER, TID_CACHE,
                                     TID_IO,   TID_RENDERER};

TEST(EngineThreads, EachNamedThreadIsItsOwnRealThread) {
  std::set<DWORD> ids;
  for (CefThreadId id : kNamedThreads) {
    DWORD win32 = cef_control::ThreadIdOf(id);
    EXPECT_NE(win32, 0u) << id;
    EXPECT_NE(win32, GetCurrentThreadId()) << id;
    // A set drops duplicates, so two names backed by one thread would leave 7 ids for the 8 names
    // and fail the size check below.
    ids.insert(win32);
  }
  EXPECT_EQ(ids.size(), sizeof(kNamedThreads) / sizeof(kNamedThreads[0]));
}

TEST(EngineThreads, TasksRunOnTheirThreadAndSeeCurrentlyOn) {
  for (CefThreadId id : kNamedThreads) {
    std::atomic<DWORD> ran_on{0};
    std::atomic<bool> currently_on{false};
    // The flags are captured by reference, which holds because the wait below keeps this loop pass
    // alive until the task has written them.
    ASSERT_TRUE(CefPostTask(id, new FunctionTask([&, id] {
      // Stored before ran_on, because the wait ends as soon as ran_on is set and currently_on is
      // read after it.
      currently_on = CefCurrentlyOn(id);
      ran_on = GetCurrentThreadId();
    })));
    ASSERT_TRUE(test_support::WaitUntil([&] { return ran_on != 0; }));
    EXPECT_EQ(ran_on.load(), cef_control::ThreadIdOf(id)) << id;
    EXPECT_TRUE(currently_on) << id;
  }
  // The thread running the test is not one of the engine's, so it must not pass for the UI thread.
  EXPECT_FALSE(CefCurrentlyOn(TID_UI));
}

TEST(EngineThreads, TasksKeepPostingOrderAndDelayedOnesWait) {
  std::mutex lock;
  std::vector<int> order;
  auto record = [&](int n) {
    return new FunctionTask([&, n] {
      std::lock_guard<std::mutex> g(lock);
      order.push_back(n);
    });
  };
  const ULONGLONG start = GetTickCount64();
  std::atomic<ULONGLONG> delayed_at{0};
  // Posted before the 50 plain tasks yet expected after them, so the delay has to outweigh the
  // posting order.
  CefPostDelayedTask(TID_IO, new FunctionTask([&] {
    delayed_at = GetTickCount64();
    std::lock_guard<std::mutex> g(lock);
    order.push_back(99);
  }), 200);
  for (int i = 0; i < 50; ++i)
    CefPostTask(TID_IO, record(i));
  ASSERT_TRUE(test_support::WaitUntil([&] { return delayed_at != 0; }));
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i)
    expected.push_back(i);
  expected.push_back(99);
  EXPECT_EQ(order, expected);
  // 190 instead of 200 leaves room for GetTickCount64, which moves in steps of several
  // milliseconds.
  EXPECT_GE(delayed_at - start, 190u);
}

TEST(EngineThreads, TaskRunnersNameTheirThread) {
  CefRefPtr<CefTaskRunner> io = CefTaskRunner::GetForThread(TID_IO);
  ASSERT_TRUE(io.get());
  EXPECT_TRUE(io->BelongsToThread(TID_IO));
  EXPECT_FALSE(io->BelongsToCurrentThread());
  EXPECT_TRUE(io->IsSame(CefTaskRunner::GetForThread(TID_IO)));
  EXPECT_FALSE(io->IsSame(CefTaskRunner::GetForThread(TID_UI)));
  EXPECT_FALSE(CefTaskRunner::GetForCurrentThread().get());

  std::atomic<bool> same{false};
  std::atomic<bool> done{false};
  io->PostTask(new FunctionTask([&] {
    CefRefPtr<CefTaskRunner> current = CefTaskRunner::GetForCurrentThread();
    // Written before done, since the wait ends on done and same is read straight after it.
    same = current.get() && current->BelongsToThread(TID_IO);
    done = true;
  }));
  ASSERT_TRUE(test_support::WaitUntil([&] { return done.load(); }));
  EXPECT_TRUE(same);
}

TEST(EngineThreads, UnknownThreadRefusesTasks) {
  // Refusal takes two forms: posting returns false, while asking for a runner gives a null
  // pointer.
  EXPECT_FALSE(CefPostTask(static_cast<CefThreadId>(42),
                           new FunctionTask([] {})));
  EXPECT_FALSE(CefTaskRunner::GetForThread(static_cast<CefThreadId>(-1)).get());
}

TEST(EngineThreads, SecondInitializeIsRefused) {
  CefSettings settings;
  settings.multi_threaded_message_loop = 1;
  EXPECT_FALSE(CefInitialize(CefMainArgs(GetModuleHandleW(NULL)), settings,
                             NULL, NULL));
}

}  // namespace

int main(int argc, char** argv) {
  test_support::EngineSuite suite;
  // Nothing can be posted before the runtime starts.
  suite.before_start = [] {
    // Refusal is the success case here, so a false result from CefPostTask lets the suite go on.
    if (!CefPostTask(TID_UI, new FunctionTask([] {})))
      return true;
    fprintf(stderr, "a task was accepted before CefInitialize\n");
    return false;
  };
  return test_support::RunEngineSuite(argc, argv, suite);
}
