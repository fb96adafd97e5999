// CEF's named threads. Each is a real Win32 thread running a TaskQueue; the
// UI thread is a GUI thread that also pumps the messages of the windows it
// owns.
#ifndef CEF_LIBCEF_THREADS_THREADS_H_
#define CEF_LIBCEF_THREADS_THREADS_H_

#include <windows.h>

#include "include/cef_task.h"

namespace engine {

const int kThreadCount = TID_RENDERER + 1;

// Starts every named thread and returns once each one runs its loop.
void StartThreads();

// Stops every named thread and waits for it to end. Queued tasks are
// released without running.
void StopThreads();

bool ThreadsRunning();

// Posts to a named thread; false when the id is unknown or the thread is
// not running.
bool PostToThread(CefThreadId id, CefRefPtr<CefTask> task, int64 delay_ms);

// The named thread the caller runs on, or -1.
int CurrentThreadId();

// The Win32 id of a named thread, 0 when it is not running.
DWORD Win32ThreadIdOf(CefThreadId id);

}  // namespace engine

#endif  // CEF_LIBCEF_THREADS_THREADS_H_
