/*
 * Client-side source of a response: ProcessRequest starts the work, GetResponseHeaders describes
 * the result, ReadResponse is called repeatedly for the body, and Cancel ends it early.
 */
#ifndef CEF_INCLUDE_CEF_RESOURCE_HANDLER_H_
#define CEF_INCLUDE_CEF_RESOURCE_HANDLER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_callback.h"
#include "include/cef_cookie.h"
#include "include/cef_request.h"
#include "include/cef_response.h"

class CefResourceHandler : public virtual CefBase {
 public:
  /* Return true and run `callback` once headers are ready, now or later; false cancels the
     request. */
  virtual bool ProcessRequest(CefRefPtr<CefRequest> request,
                              CefRefPtr<CefCallback> callback) = 0;

  /* A `response_length` of -1 means unknown, so reading goes on until ReadResponse returns false. */
  virtual void GetResponseHeaders(CefRefPtr<CefResponse> response,
                                  int64& response_length,
                                  CefString& redirectUrl) = 0;

  /* To wait for data, set `bytes_read` to 0, return true and run `callback` later. */
  virtual bool ReadResponse(void* data_out,
                            int bytes_to_read,
                            int& bytes_read,
                            CefRefPtr<CefCallback> callback) = 0;

  virtual bool CanGetCookie(const CefCookie& cookie) { return true; }

  virtual bool CanSetCookie(const CefCookie& cookie) { return true; }

  virtual void Cancel() = 0;
};

#endif
