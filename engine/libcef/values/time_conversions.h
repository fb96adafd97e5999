// Conversions between cef_time_t (UTC fields) and script time values
// (milliseconds since 1970-01-01 UTC).
#ifndef CEF_LIBCEF_VALUES_TIME_CONVERSIONS_H_
#define CEF_LIBCEF_VALUES_TIME_CONVERSIONS_H_

#include "include/internal/cef_time.h"

namespace engine {

// False for fields out of range.
bool JsTimeFromCefTime(const cef_time_t& time, double* ms);
// False for values that are not finite.
bool CefTimeFromJsTime(double ms, cef_time_t* time);

}  // namespace engine

#endif  // CEF_LIBCEF_VALUES_TIME_CONVERSIONS_H_
