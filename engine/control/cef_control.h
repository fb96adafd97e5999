// The runtime's control API, for tests only: it reads back what the runtime
// was given, counts its live objects and names its threads. The library
// never calls it.
#ifndef ENGINE_CONTROL_CEF_CONTROL_H_
#define ENGINE_CONTROL_CEF_CONTROL_H_

#include <windows.h>

#include "include/cef_base.h"
#include "include/cef_task.h"

namespace cef_control {

// Copies the settings CefInitialize last accepted into |out|. False (and
// |out| untouched) when CefInitialize has not succeeded.
bool GetInitializeSettings(CefSettings* out);

// How many times CefInitialize has been called in this process.
int InitializeCallCount();

// The Win32 thread id of a named CEF thread; 0 when it is not running.
DWORD ThreadIdOf(CefThreadId id);

// The number of live runtime objects of a type ("CefCommandLine",
// "CefTaskRunner", ...); 0 for a type that never existed.
int LiveObjectCount(const char* type_name);

// Makes the runtime report another API hash, so that a client built for
// these headers sees a mismatching runtime. Null restores the real one.
void SetApiHashForTesting(const char* hash);

}  // namespace cef_control

#endif  // ENGINE_CONTROL_CEF_CONTROL_H_
