/*
 * Keeps a fixed table of named threads, each a Win32 thread with its own TaskQueue. StartThreads()
 * fills the table and waits for each thread's start event before it raises |g_running|. Posting
 * and id lookups test that flag before they touch the table. StopThreads() lowers the flag, stops
 * the queues and then joins the threads.
 */
#include "libcef/threads/threads.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "libcef/threads/lock.h"
#include "libcef/threads/sync.h"
#include "libcef/threads/task_queue.h"

namespace engine {

namespace {

struct NamedThread {
  CefThreadId id;
  std::unique_ptr<TaskQueue> queue;
  HANDLE handle = NULL;
  std::atomic<DWORD> win32_id{0};
  OneShotEvent started;
};

// Which named thread the current one is, kept as id + 1 in a Win32 TLS
// slot: it is asked on every engine call, and a compiler thread_local goes
// through several library calls here.
const DWORD g_thread_slot = TlsAlloc();

void SetCurrentThreadId(int id) {
  TlsSetValue(g_thread_slot, reinterpret_cast<void*>(
                                 static_cast<intptr_t>(id + 1)));
}

Lock g_lifecycle_lock;  // Serialises start and stop.
std::atomic<bool> g_running{false};
NamedThread g_threads[kThreadCount];

DWORD WINAPI ThreadMain(LPVOID param) {
  NamedThread* thread = static_cast<NamedThread*>(param);
  // The slot and the Win32 id are set before the event, so both are in place when StartThreads()
  // returns.
  SetCurrentThreadId(thread->id);
  thread->win32_id.store(GetCurrentThreadId());
  thread->started.Set();
  thread->queue->Run();
  SetCurrentThreadId(-1);
  return 0;
}

}  // namespace

void StartThreads() {
  std::lock_guard<Lock> guard(g_lifecycle_lock);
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
  g_running.store(true);
}

void StopThreads() {
  std::lock_guard<Lock> guard(g_lifecycle_lock);
  if (!g_running.load())
    return;
  g_running.store(false);
  // All queues are told to stop before the first wait, so the threads wind down side by side.
  for (int i = 0; i < kThreadCount; ++i)
    g_threads[i].queue->Stop();
  for (int i = 0; i < kThreadCount; ++i) {
    NamedThread& t = g_threads[i];
    // A named thread that calls this must not wait for its own handle, which is signalled only
    // when it ends.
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

int CurrentThreadId() {
  // A slot never set reads as null, so a foreign thread gets 0 - 1 = -1; thread 0 is stored as 1.
  return static_cast<int>(
             reinterpret_cast<intptr_t>(TlsGetValue(g_thread_slot))) -
         1;
}

DWORD Win32ThreadIdOf(CefThreadId id) {
  if (id < 0 || id >= kThreadCount || !g_running.load())
    return 0;
  return g_threads[id].win32_id.load();
}

}  // namespace engine
