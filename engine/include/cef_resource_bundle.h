// The runtime's resources: localized strings and data packed with it. Any
// thread.
#ifndef CEF_INCLUDE_CEF_RESOURCE_BUNDLE_H_
#define CEF_INCLUDE_CEF_RESOURCE_BUNDLE_H_
#pragma once

#include "include/cef_base.h"

class CefResourceBundle : public virtual CefBase {
 public:
  typedef cef_scale_factor_t ScaleFactor;

  // The bundle of the running process; null before CefInitialize.
  static CefRefPtr<CefResourceBundle> GetGlobal();

  // The text of `string_id`, or empty when there is none.
  virtual CefString GetLocalizedString(int string_id) = 0;

  // Points `data` at the bytes of `resource_id`, which stay owned by the
  // bundle; false when there are none.
  virtual bool GetDataResource(int resource_id, void*& data,
                               size_t& data_size) = 0;

  // As GetDataResource, for one scale factor.
  virtual bool GetDataResourceForScale(int resource_id,
                                       ScaleFactor scale_factor, void*& data,
                                       size_t& data_size) = 0;
};

#endif
