/*
 * Lets an application decide whether a page may read the device's position. The request_id ties a
 * later cancellation to the permission request it ends.
 */
#ifndef CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#define CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"

class CefGeolocationCallback : public virtual CefBase {
 public:
  virtual void Continue(bool allow) = 0;
};

class CefGeolocationHandler : public virtual CefBase {
 public:
  virtual bool OnRequestGeolocationPermission(
      CefRefPtr<CefBrowser> browser,
      const CefString& requesting_url,
      int request_id,
      CefRefPtr<CefGeolocationCallback> callback) {
    /* False denies the request at once. Return true to answer it through Continue, either here or
       later. */
    return false;
  }

  virtual void OnCancelGeolocationPermission(CefRefPtr<CefBrowser> browser,
                                             int request_id) {}
};

#endif
