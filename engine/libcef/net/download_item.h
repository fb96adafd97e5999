// What a download handler sees of a download: a CefDownloadItem holding a
// copy of the download's state taken for one handler call. Once the call
// returns the item is detached: it reports itself invalid and every other
// getter answers as for an empty item, as CEF's items do.
#ifndef CEF_LIBCEF_NET_DOWNLOAD_ITEM_H_
#define CEF_LIBCEF_NET_DOWNLOAD_ITEM_H_

#include <atomic>

#include "include/cef_download_item.h"
#include "libcef/threads/live_objects.h"

namespace engine {

struct DownloadState {
  bool in_progress = false;
  bool complete = false;
  bool canceled = false;  // Cancelled or interrupted.
  int64 current_speed = 0;  // Bytes per second; 0 unless bytes are flowing.
  int64 total_bytes = 0;    // 0 when unknown.
  int64 received_bytes = 0;
  CefTime start_time;
  CefTime end_time;  // All zero until the download ends.
  CefString full_path;
  uint32 id = 0;
  CefString url;
  CefString original_url;
  CefString suggested_file_name;
  CefString content_disposition;
  CefString mime_type;

  // Rough percent complete, -1 while the total is unknown.
  int PercentComplete() const;
};

class DownloadItemImpl : public CefDownloadItem {
 public:
  explicit DownloadItemImpl(const DownloadState& state);

  // Any thread. Ends the item's validity.
  void Detach() { valid_.store(false, std::memory_order_release); }

  // CefDownloadItem methods.
  bool IsValid() OVERRIDE;
  bool IsInProgress() OVERRIDE;
  bool IsComplete() OVERRIDE;
  bool IsCanceled() OVERRIDE;
  int64 GetCurrentSpeed() OVERRIDE;
  int GetPercentComplete() OVERRIDE;
  int64 GetTotalBytes() OVERRIDE;
  int64 GetReceivedBytes() OVERRIDE;
  CefTime GetStartTime() OVERRIDE;
  CefTime GetEndTime() OVERRIDE;
  CefString GetFullPath() OVERRIDE;
  uint32 GetId() OVERRIDE;
  CefString GetURL() OVERRIDE;
  CefString GetOriginalUrl() OVERRIDE;
  CefString GetSuggestedFileName() OVERRIDE;
  CefString GetContentDisposition() OVERRIDE;
  CefString GetMimeType() OVERRIDE;

 private:
  bool valid() const { return valid_.load(std::memory_order_acquire); }

  const DownloadState state_;
  std::atomic<bool> valid_{true};
  LiveObject live_;

  IMPLEMENT_REFCOUNTING(DownloadItemImpl);
};

}  // namespace engine

#endif  // CEF_LIBCEF_NET_DOWNLOAD_ITEM_H_
