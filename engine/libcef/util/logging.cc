// The runtime's log, behind base/cef_logging.h: messages at or above the
// severity CefSettings chose go to the debugger output; a fatal message ends
// the process.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "include/base/cef_logging.h"
#include "libcef/core/context.h"

int cef_get_min_log_level() {
  engine::Context* context = engine::GetContext();
  if (!context)
    return cef::logging::LOG_INFO;
  switch (context->settings.log_severity) {
    case LOGSEVERITY_VERBOSE: return cef::logging::LOG_VERBOSE;
    case LOGSEVERITY_WARNING: return cef::logging::LOG_WARNING;
    case LOGSEVERITY_ERROR: return cef::logging::LOG_ERROR;
    case LOGSEVERITY_DISABLE: return cef::logging::LOG_NUM_SEVERITIES;
    default: return cef::logging::LOG_INFO;
  }
}

// Verbose messages are written only when the severity is VERBOSE, and then
// at every level.
int cef_get_vlog_level(const char* file_start, size_t N) {
  return cef_get_min_log_level() == cef::logging::LOG_VERBOSE ? 1000 : 0;
}

void cef_log(const char* file, int line, int severity, const char* message) {
  const bool fatal = severity >= cef::logging::LOG_FATAL;
  if (fatal || severity >= cef_get_min_log_level()) {
    static const char* const kNames[] = {"INFO", "WARNING", "ERROR", "FATAL"};
    const char* name = severity < 0 ? "VERBOSE" : kNames[severity > 3 ? 3 : severity];
    char prefix[64];
    snprintf(prefix, sizeof(prefix), "[%s:", name);
    std::string text = std::string(prefix) + (file ? file : "") + "(" +
                       std::to_string(line) + ")] " + (message ? message : "") +
                       "\n";
    OutputDebugStringA(text.c_str());
  }
  if (fatal)
    abort();
}
