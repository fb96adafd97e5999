#include "libcef/net/download_item.h"

namespace engine {

namespace {

LiveCounter g_item_counter("CefDownloadItem");

}  // namespace

int DownloadState::PercentComplete() const {
  if (total_bytes <= 0)
    return -1;
  return static_cast<int>(static_cast<double>(received_bytes) * 100.0 /
                          static_cast<double>(total_bytes));
}

DownloadItemImpl::DownloadItemImpl(const DownloadState& state)
    : state_(state), live_(g_item_counter) {}

bool DownloadItemImpl::IsValid() { return valid(); }

bool DownloadItemImpl::IsInProgress() {
  return valid() && state_.in_progress;
}

bool DownloadItemImpl::IsComplete() { return valid() && state_.complete; }

bool DownloadItemImpl::IsCanceled() { return valid() && state_.canceled; }

int64 DownloadItemImpl::GetCurrentSpeed() {
  return valid() ? state_.current_speed : 0;
}

int DownloadItemImpl::GetPercentComplete() {
  return valid() ? state_.PercentComplete() : 0;
}

int64 DownloadItemImpl::GetTotalBytes() {
  return valid() ? state_.total_bytes : 0;
}

int64 DownloadItemImpl::GetReceivedBytes() {
  return valid() ? state_.received_bytes : 0;
}

CefTime DownloadItemImpl::GetStartTime() {
  return valid() ? state_.start_time : CefTime();
}

CefTime DownloadItemImpl::GetEndTime() {
  return valid() ? state_.end_time : CefTime();
}

CefString DownloadItemImpl::GetFullPath() {
  return valid() ? state_.full_path : CefString();
}

uint32 DownloadItemImpl::GetId() { return valid() ? state_.id : 0; }

CefString DownloadItemImpl::GetURL() {
  return valid() ? state_.url : CefString();
}

CefString DownloadItemImpl::GetOriginalUrl() {
  return valid() ? state_.original_url : CefString();
}

CefString DownloadItemImpl::GetSuggestedFileName() {
  return valid() ? state_.suggested_file_name : CefString();
}

CefString DownloadItemImpl::GetContentDisposition() {
  return valid() ? state_.content_disposition : CefString();
}

CefString DownloadItemImpl::GetMimeType() {
  return valid() ? state_.mime_type : CefString();
}

}  // namespace engine
