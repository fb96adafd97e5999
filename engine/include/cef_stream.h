/*
 * Byte streams in the style of C stdio, for passing data between client and runtime. A reader or
 * writer is backed by a file, or by a handler the client implements with the same methods; a
 * reader can also wrap a memory block.
 */
#ifndef CEF_INCLUDE_CEF_STREAM_H_
#define CEF_INCLUDE_CEF_STREAM_H_
#pragma once

#include "include/cef_base.h"

class CefReadHandler : public virtual CefBase {
 public:
  /* Counts whole items, not bytes: with 10 bytes left, `size` 4 and `n` 3, the result is 2. */
  virtual size_t Read(void* ptr, size_t size, size_t n) = 0;

  /* `whence` is SEEK_SET, SEEK_CUR or SEEK_END; zero means success, as with fseek. */
  virtual int Seek(int64 offset, int whence) = 0;

  virtual int64 Tell() = 0;

  virtual int Eof() = 0;

  /* A hint for choosing the thread: return true if calls may wait on something slow, such as a
     disk. */
  virtual bool MayBlock() = 0;
};

class CefStreamReader : public virtual CefBase {
 public:
  static CefRefPtr<CefStreamReader> CreateForFile(const CefString& fileName);

  static CefRefPtr<CefStreamReader> CreateForData(void* data, size_t size);

  static CefRefPtr<CefStreamReader> CreateForHandler(
      CefRefPtr<CefReadHandler> handler);

  virtual size_t Read(void* ptr, size_t size, size_t n) = 0;

  virtual int Seek(int64 offset, int whence) = 0;

  virtual int64 Tell() = 0;

  virtual int Eof() = 0;

  virtual bool MayBlock() = 0;
};

class CefWriteHandler : public virtual CefBase {
 public:
  virtual size_t Write(const void* ptr, size_t size, size_t n) = 0;

  virtual int Seek(int64 offset, int whence) = 0;

  virtual int64 Tell() = 0;

  virtual int Flush() = 0;

  virtual bool MayBlock() = 0;
};

class CefStreamWriter : public virtual CefBase {
 public:
  static CefRefPtr<CefStreamWriter> CreateForFile(const CefString& fileName);

  static CefRefPtr<CefStreamWriter> CreateForHandler(
      CefRefPtr<CefWriteHandler> handler);

  virtual size_t Write(const void* ptr, size_t size, size_t n) = 0;

  virtual int Seek(int64 offset, int whence) = 0;

  virtual int64 Tell() = 0;

  virtual int Flush() = 0;

  virtual bool MayBlock() = 0;
};

#endif
