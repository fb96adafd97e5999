// The library's worker threads: they run the work that must not happen on
// the host's thread or on a CEF thread, such as delivering an asynchronous
// result to a host callback.
#ifndef ZINC_SRC_RUNTIME_WORKERS_H_
#define ZINC_SRC_RUNTIME_WORKERS_H_

#include <functional>

namespace zinc {

// Runs |task| soon on a library worker thread. Tasks may block (a host
// callback may wait for another result): a task posted while every worker
// is busy gets a new worker, however many are busy. Anything a
// task throws is dropped. Any thread.
void RunOnWorker(std::function<void()> task);

// True on a library worker thread.
bool OnWorkerThread();

}  // namespace zinc

#endif  // ZINC_SRC_RUNTIME_WORKERS_H_
