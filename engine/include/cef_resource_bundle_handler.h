#ifndef CEF_INCLUDE_CEF_RESOURCE_BUNDLE_HANDLER_H_
#define CEF_INCLUDE_CEF_RESOURCE_BUNDLE_HANDLER_H_
#pragma once

#include "include/cef_base.h"

///
// Class used to implement a custom resource bundle interface. See CefSettings
// for additional options related to resource bundle loading. The methods of
// this class may be called on multiple threads.
///
/*--cef(source=client)--*/
class CefResourceBundleHandler : public virtual CefBase {
 public:
  typedef cef_scale_factor_t ScaleFactor;

  ///
  // Called to retrieve a localized translation for the specified |string_id|.
  // To provide the translation set |string| to the translation string and
  // return true. To use the default translation return false.
  ///
  /*--cef()--*/
  virtual bool GetLocalizedString(int string_id, CefString& string) = 0;

  ///
  // Called to retrieve data for the specified scale independent |resource_id|.
  ///
  /*--cef()--*/
  virtual bool GetDataResource(int resource_id, void*& data,
                               size_t& data_size) = 0;

  ///
  // Called to retrieve data for the specified |resource_id| nearest the scale
  // factor |scale_factor|.
  ///
  /*--cef()--*/
  virtual bool GetDataResourceForScale(int resource_id,
                                       ScaleFactor scale_factor, void*& data,
                                       size_t& data_size) = 0;
};

#endif  // CEF_INCLUDE_CEF_RESOURCE_BUNDLE_HANDLER_H_
