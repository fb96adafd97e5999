// Starting other programs from the browser process.
#ifndef CEF_INCLUDE_CEF_PROCESS_UTIL_H_
#define CEF_INCLUDE_CEF_PROCESS_UTIL_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_command_line.h"

// Starts the program of `command_line` with its arguments and does not wait
// for it. Only on the TID_PROCESS_LAUNCHER thread; false elsewhere, and when
// the program cannot be started.
bool CefLaunchProcess(CefRefPtr<CefCommandLine> command_line);

#endif
