/*
 * Runs a fixed set of named threads, each draining its own TaskQueue, kept in a table indexed by
 * CefThreadId. StartThreads returns once each thread has reported in, and PostToThread accepts
 * tasks from then until StopThreads clears g_running, stops the queues and waits for the threads.
 * A thread-local id tells running code which named thread it is on.
 */
#include "src/threads.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "src/sync.h"
#include "src/task_queue.h"

namespace engine {

namespace {

struct NamedThread {
  CefThreadId id;
  std::unique_ptr<TaskQueue> queue;
  HANDLE handle = NULL;
  std::atomic<DWORD> win32_id{0};
  OneShotEvent started;
};

// -1 on threads that are not in the table.
thread_local int t_current_thread = -1;

std::mutex g_lifecycle_lock;  // Serialises start and stop.
std::atomic<bool> g_running{false};
NamedThread g_threads[kThreadCount];

DWORD WINAPI ThreadMain(LPVOID param) {
  NamedThread* thread = static_cast<NamedThread*>(param);
  t_current_thread = thread->id;
  // Stored before Set(), so the id is known once StartThreads returns.
  thread->win32_id.store(GetCurrentThreadId());
  thread->started.Set();
  thread->queue->Run();
  t_current_thread = -1;
  return 0;
}

}  // namespace

void StartThreads() {
  std::lock_guard<std::mutex> guard(g_lifecycle_lock);
  if (g_running.load())
    return;
  for (int i = 0; i < kThreadCount; ++i) {
    NamedThread& t = g_threads[i];
    t.id = static_cast<CefThreadId>(i);
    t.queue.reset(new TaskQueue(i == TID_UI));
    t.started.Reset();
    t.handle = CreateThread(NULL, 0, ThreadMain, &t, 0, NULL);
  }
  for (int i = 0; i < kThreadCount; ++i)
    g_threads[i].started.Wait();
  // Set last, so posts are refused until every queue exists.
  g_running.store(true);
}

void StopThreads() {
  std::lock_guard<std::mutex> guard(g_lifecycle_lock);
  if (!g_running.load())
    return;
  g_running.store(false);
  // Every queue is told to stop before the first wait.
  for (int i = 0; i < kThreadCount; ++i)
    g_threads[i].queue->Stop();
  for (int i = 0; i < kThreadCount; ++i) {
    NamedThread& t = g_threads[i];
    // A named thread may call this itself; waiting for its own handle would never end.
    if (t.handle && GetCurrentThreadId() != t.win32_id.load())
      WaitForSingleObject(t.handle, INFINITE);
    if (t.handle)
      CloseHandle(t.handle);
    t.handle = NULL;
    t.win32_id.store(0);
  }
}

bool ThreadsRunning() { return g_running.load(); }

bool PostToThread(CefThreadId id, CefRefPtr<CefTask> task, int64 delay_ms) {
  if (id < 0 || id >= kThreadCount || !g_running.load())
    return false;
  return g_threads[id].queue->Post(task, delay_ms);
}

int CurrentThreadId() { return t_current_thread; }

DWORD Win32ThreadIdOf(CefThreadId id) {
  if (id < 0 || id >= kThreadCount || !g_running.load())
    return 0;
  return g_threads[id].win32_id.load();
}

}  // namespace engine
