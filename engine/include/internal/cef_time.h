// Time records shared by V8 dates, cookies and downloads.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TIME_H_
#define CEF_INCLUDE_INTERNAL_CEF_TIME_H_
#pragma once

#include <time.h>

#include "include/internal/cef_export.h"

#ifdef __cplusplus
extern "C" {
#endif

///
// Time information. Values should always be in UTC.
///
typedef struct _cef_time_t {
  int year;          // Four digit year "2007"
  int month;         // 1-based month (values 1 = January, etc.)
  int day_of_week;   // 0-based day of week (0 = Sunday, etc.)
  int day_of_month;  // 1-based day of month (1-31)
  int hour;          // Hour within the current day (0-23)
  int minute;        // Minute within the current hour (0-59)
  int second;        // Second within the current minute (0-59 plus leap
                     //   seconds which may take it up to 60).
  int millisecond;   // Milliseconds within the current second (0-999)
} cef_time_t;

///
// Converts cef_time_t to/from time_t. Returns true (1) on success and false
// (0) on failure.
///
CEF_EXPORT int cef_time_to_timet(const cef_time_t* cef_time, time_t* time);
CEF_EXPORT int cef_time_from_timet(time_t time, cef_time_t* cef_time);

///
// Converts cef_time_t to/from a double which is the number of seconds since
// epoch (Jan 1, 1970). Webkit uses this format to represent time. A value of 0
// means "not initialized". Returns true (1) on success and false (0) on
// failure.
///
CEF_EXPORT int cef_time_to_doublet(const cef_time_t* cef_time, double* time);
CEF_EXPORT int cef_time_from_doublet(double time, cef_time_t* cef_time);

///
// Retrieve the current system time.
///
CEF_EXPORT int cef_time_now(cef_time_t* cef_time);

///
// Retrieve the delta in milliseconds between two time values.
///
CEF_EXPORT int cef_time_delta(const cef_time_t* cef_time1,
                              const cef_time_t* cef_time2,
                              long long* delta);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
#include <string.h>

///
// Class representing a time. A plain value: it holds no resources, so it is
// kept free of the record-wrapper machinery and can be included from any of
// the type headers.
///
class CefTime : public cef_time_t {
 public:
  CefTime() { Reset(); }
  CefTime(const cef_time_t& r) : cef_time_t(r) {}  // NOLINT(runtime/explicit)
  CefTime(const CefTime& r) : cef_time_t(r) {}     // NOLINT(runtime/explicit)
  explicit CefTime(time_t r) {
    Reset();
    SetTimeT(r);
  }

  CefTime& operator=(const CefTime& r) {
    *static_cast<cef_time_t*>(this) = r;
    return *this;
  }
  CefTime& operator=(const cef_time_t& r) {
    *static_cast<cef_time_t*>(this) = r;
    return *this;
  }

  // Clear this object's values.
  void Reset() { memset(static_cast<cef_time_t*>(this), 0, sizeof(cef_time_t)); }

  // Converts to/from time_t.
  void SetTimeT(time_t r) { cef_time_from_timet(r, this); }
  time_t GetTimeT() const {
    time_t time = 0;
    cef_time_to_timet(this, &time);
    return time;
  }

  // Converts to/from a double which is the number of seconds since epoch
  // (Jan 1, 1970). Webkit uses this format to represent time. A value of 0
  // means "not initialized".
  void SetDoubleT(double r) { cef_time_from_doublet(r, this); }
  double GetDoubleT() const {
    double time = 0;
    cef_time_to_doublet(this, &time);
    return time;
  }

  // Set this object to now.
  void Now() { cef_time_now(this); }

  // Return the delta between this object and |other| in milliseconds.
  long long Delta(const CefTime& other) {
    long long delta = 0;
    cef_time_delta(this, &other, &delta);
    return delta;
  }
};
#endif  // __cplusplus

#endif  // CEF_INCLUDE_INTERNAL_CEF_TIME_H_
