// Performance tracing: what the client's trace macros report between
// CefBeginTracing and CefEndTracing is written to a trace file.
#ifndef CEF_INCLUDE_CEF_TRACE_H_
#define CEF_INCLUDE_CEF_TRACE_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_callback.h"

///
// Told where the collected trace was written.
///
class CefEndTracingCallback : public virtual CefBase {
 public:
  virtual void OnEndTracingComplete(const CefString& tracing_file) = 0;
};

// Starts collecting the trace `categories`; false when it cannot.
bool CefBeginTracing(const CefString& categories,
                     CefRefPtr<CefCompletionCallback> callback);

// Stops collecting and writes the trace to `tracing_file`; false when no
// trace is being collected.
bool CefEndTracing(const CefString& tracing_file,
                   CefRefPtr<CefEndTracingCallback> callback);

// The trace clock, in microseconds.
int64 CefNowFromSystemTraceTime();

#endif
