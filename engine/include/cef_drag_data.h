/*
 * Carries the content of a drag operation, which may be a link, a text or HTML fragment, or files.
 * An object comes from Create or Clone, is filled through the setters and is queried through the
 * matching getters.
 */
#ifndef CEF_INCLUDE_CEF_DRAG_DATA_H_
#define CEF_INCLUDE_CEF_DRAG_DATA_H_
#pragma once

#include <vector>

#include "include/cef_base.h"
#include "include/cef_stream.h"

class CefDragData : public virtual CefBase {
 public:
  static CefRefPtr<CefDragData> Create();

  virtual CefRefPtr<CefDragData> Clone() = 0;

  /* Check before using a setter, because a read-only object is not open to change; Clone gives a
     copy that can be edited. */
  virtual bool IsReadOnly() = 0;

  virtual bool IsLink() = 0;

  virtual bool IsFragment() = 0;

  virtual bool IsFile() = 0;

  virtual CefString GetLinkURL() = 0;

  virtual CefString GetLinkTitle() = 0;

  virtual CefString GetLinkMetadata() = 0;

  virtual CefString GetFragmentText() = 0;

  virtual CefString GetFragmentHtml() = 0;

  virtual CefString GetFragmentBaseURL() = 0;

  virtual CefString GetFileName() = 0;

  /* Streams the contents into the writer and returns the number of bytes written, so large data
     need not pass through a string. */
  virtual size_t GetFileContents(CefRefPtr<CefStreamWriter> writer) = 0;

  virtual bool GetFileNames(std::vector<CefString>& names) = 0;

  virtual void SetLinkURL(const CefString& url) = 0;

  virtual void SetLinkTitle(const CefString& title) = 0;

  virtual void SetLinkMetadata(const CefString& data) = 0;

  virtual void SetFragmentText(const CefString& text) = 0;

  virtual void SetFragmentHtml(const CefString& html) = 0;

  virtual void SetFragmentBaseURL(const CefString& base_url) = 0;

  virtual void ResetFileContents() = 0;

  virtual void AddFile(const CefString& path,
                       const CefString& display_name) = 0;
};

#endif
