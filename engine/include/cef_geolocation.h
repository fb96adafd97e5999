// The device's position. This runtime has no position source:
// CefGetGeolocation returns false and calls nothing back.
#ifndef CEF_INCLUDE_CEF_GEOLOCATION_H_
#define CEF_INCLUDE_CEF_GEOLOCATION_H_
#pragma once

#include "include/cef_base.h"

///
// Receives the position CefGetGeolocation asked for, on the thread that
// asked.
///
class CefGetGeolocationCallback : public virtual CefBase {
 public:
  virtual void OnLocationUpdate(const CefGeoposition& position) = 0;
};

// Asks once for the current position; false when it cannot be asked.
bool CefGetGeolocation(CefRefPtr<CefGetGeolocationCallback> callback);

#endif
