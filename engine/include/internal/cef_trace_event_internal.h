// The C functions behind the trace macros of include/base/cef_trace_event.h:
// each adds an event to the recording CefBeginTracing started, if any.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TRACE_EVENT_INTERNAL_H_
#define CEF_INCLUDE_INTERNAL_CEF_TRACE_EVENT_INTERNAL_H_
#pragma once

#include "include/internal/cef_export.h"
#include "include/internal/cef_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// The argument slots are fixed: a call with fewer than two arguments still has to pass something
// for each name and value, since functions with C linkage cannot be overloaded. Values travel as
// plain uint64, so a caller must first turn any other type into 64 bits, and the type itself is
// not passed on.
CEF_EXPORT void cef_trace_event_instant(const char* category,
                                        const char* name,
                                        const char* arg1_name,
                                        uint64 arg1_val,
                                        const char* arg2_name,
                                        uint64 arg2_val,
                                        int copy);
// Opens a span that cef_trace_event_end closes. Neither call takes an id, so category and name are
// what ties the two together; work that overlaps or moves between threads belongs to the async
// functions below.
CEF_EXPORT void cef_trace_event_begin(const char* category,
                                      const char* name,
                                      const char* arg1_name,
                                      uint64 arg1_val,
                                      const char* arg2_name,
                                      uint64 arg2_val,
                                      int copy);
// Pass the same category and name as the matching begin.
CEF_EXPORT void cef_trace_event_end(const char* category,
                                    const char* name,
                                    const char* arg1_name,
                                    uint64 arg1_val,
                                    const char* arg2_name,
                                    uint64 arg2_val,
                                    int copy);
// Samples up to two values under one counter name. The values are unsigned: a negative number
// wraps, so -1 arrives as 18446744073709551615.
CEF_EXPORT void cef_trace_counter(const char* category,
                                  const char* name,
                                  const char* value1_name,
                                  uint64 value1_val,
                                  const char* value2_name,
                                  uint64 value2_val,
                                  int copy);
// The id keeps apart counters that share a category and name, for instance one per object.
CEF_EXPORT void cef_trace_counter_id(const char* category,
                                     const char* name,
                                     uint64 id,
                                     const char* value1_name,
                                     uint64 value1_val,
                                     const char* value2_name,
                                     uint64 value2_val,
                                     int copy);
// The id joins this event to its later steps and its end, so several operations of the same name
// can be open at once.
CEF_EXPORT void cef_trace_event_async_begin(const char* category,
                                            const char* name,
                                            uint64 id,
                                            const char* arg1_name,
                                            uint64 arg1_val,
                                            const char* arg2_name,
                                            uint64 arg2_val,
                                            int copy);
// Marks the start of a step within an open async operation. The step takes the place of the second
// argument pair. Since id and step are both uint64, swapping them compiles without complaint.
CEF_EXPORT void cef_trace_event_async_step_into(const char* category,
                                                const char* name,
                                                uint64 id,
                                                uint64 step,
                                                const char* arg1_name,
                                                uint64 arg1_val,
                                                int copy);
// Marks the end of a step, where step_into marks its start. The signatures are identical, so the
// compiler will not notice if one is used for the other.
CEF_EXPORT void cef_trace_event_async_step_past(const char* category,
                                                const char* name,
                                                uint64 id,
                                                uint64 step,
                                                const char* arg1_name,
                                                uint64 arg1_val,
                                                int copy);
// Closes the operation begun with the same category, name and id.
CEF_EXPORT void cef_trace_event_async_end(const char* category,
                                          const char* name,
                                          uint64 id,
                                          const char* arg1_name,
                                          uint64 arg1_val,
                                          const char* arg2_name,
                                          uint64 arg2_val,
                                          int copy);

#ifdef __cplusplus
}
#endif

#endif
