#ifndef CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#define CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"

///
// Callback interface used for asynchronous continuation of geolocation
// permission requests.
///
/*--cef(source=library)--*/
class CefGeolocationCallback : public virtual CefBase {
 public:
  ///
  // Call to allow or deny geolocation access.
  ///
  /*--cef(capi_name=cont)--*/
  virtual void Continue(bool allow) = 0;
};

///
// Implement this interface to handle events related to geolocation permission
// requests. The methods of this class will be called on the browser process UI
// thread.
///
/*--cef(source=client)--*/
class CefGeolocationHandler : public virtual CefBase {
 public:
  ///
  // Called when a page requests permission to access geolocation information.
  // |requesting_url| is the URL requesting permission and |request_id| is the
  // unique ID for the permission request. Return true and call
  // CefGeolocationCallback::Continue() either in this method or at a later
  // time to continue or cancel the request. Return false to cancel the request
  // immediately.
  ///
  /*--cef()--*/
  virtual bool OnRequestGeolocationPermission(
      CefRefPtr<CefBrowser> browser,
      const CefString& requesting_url,
      int request_id,
      CefRefPtr<CefGeolocationCallback> callback) {
    return false;
  }

  ///
  // Called when a geolocation access request is canceled. |request_id| is the
  // unique ID for the permission request.
  ///
  /*--cef()--*/
  virtual void OnCancelGeolocationPermission(CefRefPtr<CefBrowser> browser,
                                             int request_id) {}
};

#endif  // CEF_INCLUDE_CEF_GEOLOCATION_HANDLER_H_
