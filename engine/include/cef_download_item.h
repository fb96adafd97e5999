/*
 * Read-only view of one download, covering its state, progress, times and naming. Download handler
 * methods receive it and must not keep it after they return.
 */
#ifndef CEF_INCLUDE_CEF_DOWNLOAD_ITEM_H_
#define CEF_INCLUDE_CEF_DOWNLOAD_ITEM_H_
#pragma once

#include "include/cef_base.h"

class CefDownloadItem : public virtual CefBase {
 public:
  /* Check this first; when it is false, the other methods should not be called. */
  virtual bool IsValid() = 0;

  virtual bool IsInProgress() = 0;

  virtual bool IsComplete() = 0;

  virtual bool IsCanceled() = 0;

  virtual int64 GetCurrentSpeed() = 0;

  virtual int GetPercentComplete() = 0;

  virtual int64 GetTotalBytes() = 0;

  virtual int64 GetReceivedBytes() = 0;

  virtual CefTime GetStartTime() = 0;

  virtual CefTime GetEndTime() = 0;

  virtual CefString GetFullPath() = 0;

  virtual uint32 GetId() = 0;

  virtual CefString GetURL() = 0;

  virtual CefString GetOriginalUrl() = 0;

  virtual CefString GetSuggestedFileName() = 0;

  virtual CefString GetContentDisposition() = 0;

  virtual CefString GetMimeType() = 0;
};

#endif
