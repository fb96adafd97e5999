// Time records shared by V8 dates, cookies and downloads.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TIME_H_
#define CEF_INCLUDE_INTERNAL_CEF_TIME_H_
#pragma once

#include <time.h>

#include "include/internal/cef_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _cef_time_t {
  int year;          // Four digit year "2007"
  int month;
  int day_of_week;
  int day_of_month;
  int hour;
  int minute;
  int second;
  int millisecond;
} cef_time_t;

CEF_EXPORT int cef_time_to_timet(const cef_time_t* cef_time, time_t* time);
CEF_EXPORT int cef_time_from_timet(time_t time, cef_time_t* cef_time);

CEF_EXPORT int cef_time_to_doublet(const cef_time_t* cef_time, double* time);
CEF_EXPORT int cef_time_from_doublet(double time, cef_time_t* cef_time);

CEF_EXPORT int cef_time_now(cef_time_t* cef_time);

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
  CefTime(const cef_time_t& r) : cef_time_t(r) {}
  CefTime(const CefTime& r) : cef_time_t(r) {}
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

  void Reset() { memset(static_cast<cef_time_t*>(this), 0, sizeof(cef_time_t)); }

  void SetTimeT(time_t r) { cef_time_from_timet(r, this); }
  time_t GetTimeT() const {
    time_t time = 0;
    cef_time_to_timet(this, &time);
    return time;
  }

  void SetDoubleT(double r) { cef_time_from_doublet(r, this); }
  double GetDoubleT() const {
    double time = 0;
    cef_time_to_doublet(this, &time);
    return time;
  }

  void Now() { cef_time_now(this); }

  long long Delta(const CefTime& other) {
    long long delta = 0;
    cef_time_delta(this, &other, &delta);
    return delta;
  }
};
#endif

#endif
