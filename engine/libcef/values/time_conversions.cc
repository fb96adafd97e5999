// cef_time_t: broken-down UTC time, converted with the proleptic Gregorian
// calendar (no time zone, no leap-second table).
#include "libcef/values/time_conversions.h"

#include <windows.h>

#include <math.h>

namespace engine {

namespace {

const long long kMsPerDay = 86400000LL;

long long DaysFromCivil(long long y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, int* year, int* month, int* day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(yoe + era * 400 + (m <= 2));
  *month = m;
  *day = d;
}

bool FieldsValid(const cef_time_t& t) {
  return t.month >= 1 && t.month <= 12 && t.day_of_month >= 1 &&
         t.day_of_month <= 31 && t.hour >= 0 && t.hour <= 23 &&
         t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
         t.second <= 60 && t.millisecond >= 0 && t.millisecond <= 999;
}

}  // namespace

bool JsTimeFromCefTime(const cef_time_t& t, double* ms) {
  if (!FieldsValid(t))
    return false;
  long long days = DaysFromCivil(t.year, t.month, t.day_of_month);
  *ms = static_cast<double>(days * kMsPerDay + t.hour * 3600000LL +
                            t.minute * 60000LL + t.second * 1000LL +
                            t.millisecond);
  return true;
}

bool CefTimeFromJsTime(double ms, cef_time_t* t) {
  if (!isfinite(ms) || fabs(ms) > 8.64e15 * 2)
    return false;
  long long total = static_cast<long long>(floor(ms));
  long long days = total / kMsPerDay;
  long long rest = total % kMsPerDay;
  if (rest < 0) {
    rest += kMsPerDay;
    --days;
  }
  CivilFromDays(days, &t->year, &t->month, &t->day_of_month);
  t->day_of_week = static_cast<int>(days >= -4 ? (days + 4) % 7
                                               : (days + 5) % 7 + 6);
  t->hour = static_cast<int>(rest / 3600000);
  t->minute = static_cast<int>(rest / 60000 % 60);
  t->second = static_cast<int>(rest / 1000 % 60);
  t->millisecond = static_cast<int>(rest % 1000);
  return true;
}

}  // namespace engine

int cef_time_to_timet(const cef_time_t* cef_time, time_t* time) {
  double ms = 0;
  if (!cef_time || !time || !engine::JsTimeFromCefTime(*cef_time, &ms))
    return 0;
  *time = static_cast<time_t>(floor(ms / 1000));
  return 1;
}

int cef_time_from_timet(time_t time, cef_time_t* cef_time) {
  if (!cef_time)
    return 0;
  return engine::CefTimeFromJsTime(static_cast<double>(time) * 1000,
                                   cef_time);
}

int cef_time_to_doublet(const cef_time_t* cef_time, double* time) {
  double ms = 0;
  if (!cef_time || !time || !engine::JsTimeFromCefTime(*cef_time, &ms))
    return 0;
  *time = ms / 1000;
  return 1;
}

int cef_time_from_doublet(double time, cef_time_t* cef_time) {
  if (!cef_time)
    return 0;
  // Rounded to whole milliseconds, the resolution of the record.
  return engine::CefTimeFromJsTime(floor(time * 1000 + 0.5), cef_time);
}

int cef_time_now(cef_time_t* cef_time) {
  if (!cef_time)
    return 0;
  SYSTEMTIME st;
  GetSystemTime(&st);
  cef_time->year = st.wYear;
  cef_time->month = st.wMonth;
  cef_time->day_of_week = st.wDayOfWeek;
  cef_time->day_of_month = st.wDay;
  cef_time->hour = st.wHour;
  cef_time->minute = st.wMinute;
  cef_time->second = st.wSecond;
  cef_time->millisecond = st.wMilliseconds;
  return 1;
}

int cef_time_delta(const cef_time_t* cef_time1, const cef_time_t* cef_time2,
                   long long* delta) {
  double a = 0, b = 0;
  if (!cef_time1 || !cef_time2 || !delta ||
      !engine::JsTimeFromCefTime(*cef_time1, &a) ||
      !engine::JsTimeFromCefTime(*cef_time2, &b))
    return 0;
  *delta = static_cast<long long>(b - a);
  return 1;
}
