#include "libcef/threads/task_queue.h"

#include "libcef/threads/lock.h"
#include "libcef/threads/sync.h"

namespace engine {

namespace {
const int kSpinsBeforeSleep = 1000;
}  // namespace

TaskQueue::TaskQueue(bool pumps_messages)
    : pumps_messages_(pumps_messages),
      wake_event_(pumps_messages ? CreateEventW(NULL, FALSE, FALSE, NULL)
                                 : NULL) {}

TaskQueue::~TaskQueue() {
  if (wake_event_)
    CloseHandle(wake_event_);
}

bool TaskQueue::Post(CefRefPtr<CefTask> task, int64 delay_ms) {
  if (!task.get())
    return false;
  bool wake = false;
  {
    std::lock_guard<Lock> guard(lock_);
    if (stopped_)
      return false;
    if (delay_ms > 0)
      delayed_.insert(std::make_pair(GetTickCount64() + delay_ms, task));
    else
      ready_.push_back(task);
    if (sleeping_) {
      sleeping_ = false;
      wake_seq_.fetch_add(1, std::memory_order_release);
      wake = true;
    }
  }
  if (wake) {
    if (pumps_messages_)
      SetEvent(wake_event_);
    else
      WakeOne(wake_seq_);
  }
  return true;
}

bool TaskQueue::TakeNext(CefRefPtr<CefTask>* task, DWORD* timeout_ms,
                         uint32_t* wake_seq) {
  std::lock_guard<Lock> guard(lock_);
  if (stopped_)
    return false;
  const ULONGLONG now = delayed_.empty() ? 0 : GetTickCount64();
  while (!delayed_.empty() && delayed_.begin()->first <= now) {
    ready_.push_back(delayed_.begin()->second);
    delayed_.erase(delayed_.begin());
  }
  if (!ready_.empty()) {
    *task = ready_.front();
    ready_.pop_front();
    return true;
  }
  *timeout_ms = INFINITE;
  if (!delayed_.empty()) {
    // Measured from the same |now|: every delayed task left is due later.
    const ULONGLONG wait = delayed_.begin()->first - now;
    *timeout_ms = wait < INFINITE ? static_cast<DWORD>(wait) : INFINITE - 1;
  }
  sleeping_ = true;
  *wake_seq = wake_seq_.load(std::memory_order_relaxed);
  return true;
}

void TaskQueue::Sleep(DWORD timeout_ms, uint32_t wake_seq) {
  if (pumps_messages_) {
    MsgWaitForMultipleObjectsEx(1, &wake_event_, timeout_ms, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  } else {
    // Work often comes in bursts (a reply posted right after a request):
    // look again for a few microseconds before paying for a sleep and a
    // wake-up.
    for (int i = 0; i < kSpinsBeforeSleep; ++i) {
      if (wake_seq_.load(std::memory_order_acquire) != wake_seq)
        return;
      YieldProcessor();
    }
    WaitWhileEqual(wake_seq_, wake_seq, timeout_ms);
  }
  // A post that woke the thread has already cleared |sleeping_|; after a
  // time-out it stays set and costs the next post one needless wake.
}

void TaskQueue::PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TaskQueue::Run() {
  if (pumps_messages_) {
    // Make sure the thread has a message queue before anyone posts to it.
    MSG msg;
    PeekMessageW(&msg, NULL, 0, 0, PM_NOREMOVE);
  }
  for (;;) {
    if (pumps_messages_)
      PumpMessages();
    CefRefPtr<CefTask> task;
    DWORD timeout_ms = 0;
    uint32_t wake_seq = 0;
    if (!TakeNext(&task, &timeout_ms, &wake_seq))
      break;
    if (task.get()) {
      task->Execute();
      continue;  // |task| is released here, on the owning thread.
    }
    Sleep(timeout_ms, wake_seq);
  }
}

void TaskQueue::Stop() {
  std::deque<CefRefPtr<CefTask>> ready;
  std::multimap<ULONGLONG, CefRefPtr<CefTask>> delayed;
  {
    std::lock_guard<Lock> guard(lock_);
    stopped_ = true;
    ready.swap(ready_);
    delayed.swap(delayed_);
    wake_seq_.fetch_add(1, std::memory_order_release);
  }
  if (pumps_messages_)
    SetEvent(wake_event_);
  else
    WakeAll(wake_seq_);
}

}  // namespace engine
