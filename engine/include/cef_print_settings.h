// Print settings. This runtime does not print: CefPrintSettings::Create()
// returns null.
#ifndef CEF_INCLUDE_CEF_PRINT_SETTINGS_H_
#define CEF_INCLUDE_CEF_PRINT_SETTINGS_H_
#pragma once

#include <vector>

#include "include/cef_base.h"

///
// The settings of one print job. Any thread.
///
class CefPrintSettings : public virtual CefBase {
 public:
  typedef cef_color_model_t ColorModel;
  typedef cef_duplex_mode_t DuplexMode;
  typedef std::vector<CefPageRange> PageRangeList;

  // New, empty settings; null where printing is not available.
  static CefRefPtr<CefPrintSettings> Create();

  // False once the settings have been handed on and may no longer be used.
  virtual bool IsValid() = 0;
  // True for settings the caller may read but not change.
  virtual bool IsReadOnly() = 0;
  virtual CefRefPtr<CefPrintSettings> Copy() = 0;

  virtual void SetOrientation(bool landscape) = 0;
  virtual bool IsLandscape() = 0;
  // The page in device units, and the part of it a printer can print on.
  virtual void SetPrinterPrintableArea(
      const CefSize& physical_size_device_units,
      const CefRect& printable_area_device_units,
      bool landscape_needs_flip) = 0;
  virtual void SetDeviceName(const CefString& name) = 0;
  virtual CefString GetDeviceName() = 0;
  virtual void SetDPI(int dpi) = 0;
  virtual int GetDPI() = 0;
  virtual void SetPageRanges(const PageRangeList& ranges) = 0;
  virtual size_t GetPageRangesCount() = 0;
  virtual void GetPageRanges(PageRangeList& ranges) = 0;
  virtual void SetSelectionOnly(bool selection_only) = 0;
  virtual bool IsSelectionOnly() = 0;
  virtual void SetCollate(bool collate) = 0;
  virtual bool WillCollate() = 0;
  virtual void SetColorModel(ColorModel model) = 0;
  virtual ColorModel GetColorModel() = 0;
  virtual void SetCopies(int copies) = 0;
  virtual int GetCopies() = 0;
  virtual void SetDuplexMode(DuplexMode mode) = 0;
  virtual DuplexMode GetDuplexMode() = 0;
};

#endif
