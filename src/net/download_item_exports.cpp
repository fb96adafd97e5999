// The ZincDownloadItem exports: one CefDownloadItem getter each, called
// with a reference held on the item for the call. An item is a snapshot
// lent to callback slots 27 and 28; it is valid during that call only.
#include "include/cef_download_item.h"
#include "include/zincaro.h"
#include "src/runtime/handles.h"
#include "src/runtime/text.h"

namespace {

// Copies CEF's time into the host's record field by field.
void CopyTime(const CefTime& from, ZincTime* to) {
  // Assigning by name keeps this independent of how the two records are laid out. The caller has
  // already ruled out a null target.
  to->year = from.year;
  to->month = from.month;
  to->day_of_week = from.day_of_week;
  to->day_of_month = from.day_of_month;
  to->hour = from.hour;
  to->minute = from.minute;
  to->second = from.second;
  to->millisecond = from.millisecond;
}

template <typename Getter>
void GetTime(ZincDownloadItem* item, ZincTime* time, Getter getter) {
  if (!time)
    return;
  zinc::WithHandle(item,
                   [&](CefDownloadItem& i) { CopyTime(getter(i), time); });
}

template <typename Getter>
int GetText(ZincDownloadItem* item, char* buffer, int size, Getter getter) {
  return zinc::WithHandle(item, 0, [&](CefDownloadItem& i) {
    return zinc::CopyOutAnsi(getter(i), buffer, size);
  });
}

}  // namespace

extern "C" {

int ZINC_API ZincDownloadIsValid(ZincDownloadItem* item) {
  return zinc::WithHandle(
      item, 0, [](CefDownloadItem& i) { return i.IsValid() ? 1 : 0; });
}

int ZINC_API ZincDownloadIsInProgress(ZincDownloadItem* item) {
  return zinc::WithHandle(
      item, 0, [](CefDownloadItem& i) { return i.IsInProgress() ? 1 : 0; });
}

int ZINC_API ZincDownloadIsComplete(ZincDownloadItem* item) {
  return zinc::WithHandle(
      item, 0, [](CefDownloadItem& i) { return i.IsComplete() ? 1 : 0; });
}

int ZINC_API ZincDownloadIsCanceled(ZincDownloadItem* item) {
  return zinc::WithHandle(
      item, 0, [](CefDownloadItem& i) { return i.IsCanceled() ? 1 : 0; });
}

long long ZINC_API ZincDownloadGetCurrentSpeed(ZincDownloadItem* item) {
  return zinc::WithHandle(item, 0LL, [](CefDownloadItem& i) {
    return static_cast<long long>(i.GetCurrentSpeed());
  });
}

int ZINC_API ZincDownloadGetPercentComplete(ZincDownloadItem* item) {
  return zinc::WithHandle(
      item, 0, [](CefDownloadItem& i) { return i.GetPercentComplete(); });
}

long long ZINC_API ZincDownloadGetTotalBytes(ZincDownloadItem* item) {
  return zinc::WithHandle(item, 0LL, [](CefDownloadItem& i) {
    return static_cast<long long>(i.GetTotalBytes());
  });
}

long long ZINC_API ZincDownloadGetReceivedBytes(ZincDownloadItem* item) {
  return zinc::WithHandle(item, 0LL, [](CefDownloadItem& i) {
    return static_cast<long long>(i.GetReceivedBytes());
  });
}

void ZINC_API ZincDownloadGetStartTime(ZincDownloadItem* item,
                                       ZincTime* time) {
  GetTime(item, time, [](CefDownloadItem& i) { return i.GetStartTime(); });
}

// Goes through GetTime like the start time, so a null record is ignored here too.
void ZINC_API ZincDownloadGetEndTime(ZincDownloadItem* item, ZincTime* time) {
  GetTime(item, time, [](CefDownloadItem& i) { return i.GetEndTime(); });
}

// The path is ANSI, so a file name with characters outside the code page does not survive the
// conversion unchanged.
int ZINC_API ZincDownloadGetFullPath(ZincDownloadItem* item, char* buffer,
                                     int size) {
  return GetText(item, buffer, size,
                 [](CefDownloadItem& i) { return i.GetFullPath(); });
}

unsigned int ZINC_API ZincDownloadGetId(ZincDownloadItem* item) {
  return zinc::WithHandle(item, 0u, [](CefDownloadItem& i) {
    return static_cast<unsigned int>(i.GetId());
  });
}

int ZINC_API ZincDownloadGetURL(ZincDownloadItem* item, char* buffer,
                                int size) {
  return GetText(item, buffer, size,
                 [](CefDownloadItem& i) { return i.GetURL(); });
}

// The address before redirects, where ZincDownloadGetURL gives the one the download ended up at.
int ZINC_API ZincDownloadGetOriginalUrl(ZincDownloadItem* item, char* buffer,
                                        int size) {
  return GetText(item, buffer, size,
                 [](CefDownloadItem& i) { return i.GetOriginalUrl(); });
}

int ZINC_API ZincDownloadGetSuggestedFileName(ZincDownloadItem* item,
                                              char* buffer, int size) {
  return GetText(item, buffer, size,
                 [](CefDownloadItem& i) { return i.GetSuggestedFileName(); });
}

int ZINC_API ZincDownloadGetContentDisposition(ZincDownloadItem* item,
                                               char* buffer, int size) {
  return GetText(item, buffer, size,
                 [](CefDownloadItem& i) { return i.GetContentDisposition(); });
}

int ZINC_API ZincDownloadGetMimeType(ZincDownloadItem* item, char* buffer,
                                     int size) {
  return GetText(item, buffer, size,
                 [](CefDownloadItem& i) { return i.GetMimeType(); });
}

}  // extern "C"
