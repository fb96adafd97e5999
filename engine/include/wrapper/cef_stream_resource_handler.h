// A resource handler that serves a response from a CefStreamReader. A
// stream that may block is read on the file thread, a chunk at a time, and
// the response continues from there; any other stream is read at once.
// Client-side code, as in CEF: the class is built into the client from
// engine/wrapper/ (the cef_wrapper library), never exported by libcef.dll.
#ifndef CEF_INCLUDE_WRAPPER_CEF_STREAM_RESOURCE_HANDLER_H_
#define CEF_INCLUDE_WRAPPER_CEF_STREAM_RESOURCE_HANDLER_H_
#pragma once

#include "include/base/cef_macros.h"
#include "include/base/cef_scoped_ptr.h"
#include "include/cef_base.h"
#include "include/cef_resource_handler.h"
#include "include/cef_response.h"

class CefStreamReader;

class CefStreamResourceHandler : public CefResourceHandler {
 public:
  // A "200 OK" response of `mime_type`.
  CefStreamResourceHandler(const CefString& mime_type,
                           CefRefPtr<CefStreamReader> stream);
  // A response with its own status and headers.
  CefStreamResourceHandler(int status_code,
                           const CefString& status_text,
                           const CefString& mime_type,
                           CefResponse::HeaderMap header_map,
                           CefRefPtr<CefStreamReader> stream);
  virtual ~CefStreamResourceHandler();

  virtual bool ProcessRequest(CefRefPtr<CefRequest> request,
                              CefRefPtr<CefCallback> callback) OVERRIDE;
  virtual void GetResponseHeaders(CefRefPtr<CefResponse> response,
                                  int64& response_length,
                                  CefString& redirectUrl) OVERRIDE;
  virtual bool ReadResponse(void* data_out,
                            int bytes_to_read,
                            int& bytes_read,
                            CefRefPtr<CefCallback> callback) OVERRIDE;
  virtual void Cancel() OVERRIDE;

 private:
  // Fills the buffer from the stream (file thread), then lets the response
  // continue.
  void ReadOnFileThread(int bytes_to_read, CefRefPtr<CefCallback> callback);

  const int status_code_;
  const CefString status_text_;
  const CefString mime_type_;
  const CefResponse::HeaderMap header_map_;
  const CefRefPtr<CefStreamReader> stream_;
  bool read_on_file_thread_;

  // What the file thread read and the IO thread has not yet handed on.
  class Buffer;
  scoped_ptr<Buffer> buffer_;
#ifndef NDEBUG
  bool buffer_owned_by_file_thread_;
#endif

  IMPLEMENT_REFCOUNTING(CefStreamResourceHandler);
  DISALLOW_COPY_AND_ASSIGN(CefStreamResourceHandler);
};

#endif
