// The client's part in printing. This runtime does not print, so it never
// calls these.
#ifndef CEF_INCLUDE_CEF_PRINT_HANDLER_H_
#define CEF_INCLUDE_CEF_PRINT_HANDLER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_print_settings.h"

///
// Answers a print dialog: with the settings chosen, or not at all.
///
class CefPrintDialogCallback : public virtual CefBase {
 public:
  virtual void Continue(CefRefPtr<CefPrintSettings> settings) = 0;
  virtual void Cancel() = 0;
};

///
// Tells the runtime a print job has been taken care of.
///
class CefPrintJobCallback : public virtual CefBase {
 public:
  virtual void Continue() = 0;
};

///
// Printing where the platform has no print system of its own. UI thread.
///
class CefPrintHandler : public virtual CefBase {
 public:
  // Printing of `browser` begins.
  virtual void OnPrintStart(CefRefPtr<CefBrowser> browser) = 0;

  // Fill `settings` with the defaults (`get_defaults`) or the current ones.
  virtual void OnPrintSettings(CefRefPtr<CefPrintSettings> settings,
                               bool get_defaults) = 0;

  // Show a print dialog; true when `callback` will be answered.
  virtual bool OnPrintDialog(bool has_selection,
                             CefRefPtr<CefPrintDialogCallback> callback) = 0;

  // Send the PDF at `pdf_file_path` to the printer; true when `callback` will
  // be answered.
  virtual bool OnPrintJob(const CefString& document_name,
                          const CefString& pdf_file_path,
                          CefRefPtr<CefPrintJobCallback> callback) = 0;

  // Forget the state of the last print job.
  virtual void OnPrintReset() = 0;

  // The paper size, in device units, for printing to PDF.
  virtual CefSize GetPdfPaperSize(int device_units_per_inch) {
    return CefSize();
  }
};

#endif
