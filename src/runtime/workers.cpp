#include "src/runtime/workers.h"

#include <stdint.h>
#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>

#include "src/runtime/address_wait.h"
#include "src/runtime/guard.h"
#include "src/runtime/slim_lock.h"

namespace zinc {

namespace {

thread_local bool t_on_worker = false;

// Workers wait on |wake_seq_|, which every post bumps. The pool keeps at
// least one idle worker for every queued task, however many tasks block at
// once (host callbacks may wait for each other), so a task never waits
// behind one that blocks. Only a thread the system refuses to start leaves
// a task queued until a worker comes free. Workers are never stopped: the
// pool lives as long as the process (it is never destroyed, so no thread
// outlives its state); idle ones cost a waiting thread each.
class WorkerPool {
 public:
  void Post(std::function<void()> task) {
    bool start = false;
    {
      std::lock_guard<SlimLock> guard(lock_);
      tasks_.push_back(std::move(task));
      if (threads_ < running_ + static_cast<int>(tasks_.size())) {
        ++threads_;
        start = true;
      }
    }
    wake_seq_.fetch_add(1, std::memory_order_release);
    WakeOneWaiter(wake_seq_);
    if (start)
      StartThread();
  }

 private:
  void StartThread() {
    HANDLE thread = CreateThread(NULL, 0, &WorkerPool::ThreadMain, this, 0,
                                 NULL);
    if (thread) {
      CloseHandle(thread);
      return;
    }
    std::lock_guard<SlimLock> guard(lock_);
    --threads_;
  }

  static DWORD WINAPI ThreadMain(void* pool) {
    t_on_worker = true;
    static_cast<WorkerPool*>(pool)->Run();
    return 0;
  }

  void Run() {
    for (;;) {
      std::function<void()> task;
      uint32_t seen = 0;
      {
        std::lock_guard<SlimLock> guard(lock_);
        if (!tasks_.empty()) {
          task = std::move(tasks_.front());
          tasks_.pop_front();
          ++running_;
        } else {
          seen = wake_seq_.load(std::memory_order_acquire);
        }
      }
      if (!task) {
        WaitWhileEqual(wake_seq_, seen, INFINITE);
        continue;
      }
      Guarded([&] { task(); });
      task = nullptr;  // whatever the task held goes before the next one
      std::lock_guard<SlimLock> guard(lock_);
      --running_;
    }
  }

  SlimLock lock_;
  std::deque<std::function<void()>> tasks_;  // guarded by lock_
  int threads_ = 0;                          // guarded by lock_
  int running_ = 0;  // workers inside a task; guarded by lock_
  std::atomic<uint32_t> wake_seq_{0};
};

WorkerPool& Pool() {
  static WorkerPool* pool = new WorkerPool();
  return *pool;
}

}  // namespace

void RunOnWorker(std::function<void()> task) {
  if (task)
    Pool().Post(std::move(task));
}

bool OnWorkerThread() { return t_on_worker; }

}  // namespace zinc
