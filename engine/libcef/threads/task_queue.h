// The task loop of one named thread: immediate tasks in posting order, then
// delayed tasks once they are due. A worker thread sleeps on an address; the
// UI thread sleeps in MsgWaitForMultipleObjectsEx so that its windows keep
// receiving messages.
#ifndef CEF_LIBCEF_THREADS_TASK_QUEUE_H_
#define CEF_LIBCEF_THREADS_TASK_QUEUE_H_

#include <windows.h>

#include <atomic>
#include <deque>
#include <map>
#include <mutex>

#include "include/cef_task.h"

#include "libcef/threads/lock.h"

namespace engine {

class TaskQueue {
 public:
  explicit TaskQueue(bool pumps_messages);
  ~TaskQueue();

  // Any thread. False once the queue has stopped; the task is then released
  // on the calling thread without running.
  bool Post(CefRefPtr<CefTask> task, int64 delay_ms);

  // The owning thread: runs tasks (and, for the UI thread, window messages)
  // until Stop().
  void Run();

  // Any thread. Tasks still queued are released without running.
  void Stop();

 private:
  bool TakeNext(CefRefPtr<CefTask>* task, DWORD* timeout_ms,
                uint32_t* wake_seq);
  void Sleep(DWORD timeout_ms, uint32_t wake_seq);
  void PumpMessages();

  const bool pumps_messages_;
  HANDLE wake_event_;  // UI thread only: set when a post must wake it.

  Lock lock_;  // Guards everything below.
  std::deque<CefRefPtr<CefTask>> ready_;
  std::multimap<ULONGLONG, CefRefPtr<CefTask>> delayed_;
  bool stopped_ = false;
  bool sleeping_ = false;
  std::atomic<uint32_t> wake_seq_{0};
};

}  // namespace engine

#endif  // CEF_LIBCEF_THREADS_TASK_QUEUE_H_
