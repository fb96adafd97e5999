// The runtime's log: what base/cef_logging.h writes through.
#ifndef CEF_INCLUDE_INTERNAL_CEF_LOGGING_INTERNAL_H_
#define CEF_INCLUDE_INTERNAL_CEF_LOGGING_INTERNAL_H_
#pragma once

#include <stddef.h>

#include "include/internal/cef_export.h"

#ifdef __cplusplus
extern "C" {
#endif

// The lowest severity that is written; messages below it are dropped.
CEF_EXPORT int cef_get_min_log_level();

// The verbose level of `file` (its first `N` characters).
CEF_EXPORT int cef_get_vlog_level(const char* file_start, size_t N);

// Writes one message. A fatal message ends the process.
CEF_EXPORT void cef_log(const char* file,
                        int line,
                        int severity,
                        const char* message);

#ifdef __cplusplus
}
#endif

#endif
