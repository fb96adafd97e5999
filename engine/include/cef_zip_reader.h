// A reader of zip archives. This runtime has no zip reader:
// CefZipReader::Create() returns null.
#ifndef CEF_INCLUDE_CEF_ZIP_READER_H_
#define CEF_INCLUDE_CEF_ZIP_READER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_stream.h"

///
// Walks the files of a zip archive and reads them. Use it on the thread that
// made it.
///
class CefZipReader : public virtual CefBase {
 public:
  // A reader of `stream`; null where zip reading is not available.
  static CefRefPtr<CefZipReader> Create(CefRefPtr<CefStreamReader> stream);

  virtual bool MoveToFirstFile() = 0;
  virtual bool MoveToNextFile() = 0;
  virtual bool MoveToFile(const CefString& fileName, bool caseSensitive) = 0;
  virtual bool Close() = 0;

  // The current file.
  virtual CefString GetFileName() = 0;
  virtual int64 GetFileSize() = 0;
  virtual CefTime GetFileLastModified() = 0;
  virtual bool OpenFile(const CefString& password) = 0;
  virtual bool CloseFile() = 0;
  virtual int ReadFile(void* buffer, size_t bufferSize) = 0;
  virtual int64 Tell() = 0;
  virtual bool Eof() = 0;
};

#endif
