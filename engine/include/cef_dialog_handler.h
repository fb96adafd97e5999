/*
 * Lets an application show its own file chooser in place of the built-in one. OnFileDialog
 * receives the dialog's settings and a callback, and the answer goes back through that callback,
 * either at once or after the method has returned.
 */
#ifndef CEF_INCLUDE_CEF_DIALOG_HANDLER_H_
#define CEF_INCLUDE_CEF_DIALOG_HANDLER_H_
#pragma once

#include <vector>

#include "include/cef_base.h"
#include "include/cef_browser.h"

class CefFileDialogCallback : public virtual CefBase {
 public:
  /*--cef(capi_name=cont,index_param=selected_accept_filter,
          optional_param=file_paths)--*/
  virtual void Continue(int selected_accept_filter,
                        const std::vector<CefString>& file_paths) = 0;

  virtual void Cancel() = 0;
};

class CefDialogHandler : public virtual CefBase {
 public:
  typedef cef_file_dialog_mode_t FileDialogMode;

  /*--cef(optional_param=title,optional_param=default_file_path,
          optional_param=accept_filters,index_param=selected_accept_filter)--*/
  virtual bool OnFileDialog(CefRefPtr<CefBrowser> browser,
                            FileDialogMode mode,
                            const CefString& title,
                            const CefString& default_file_path,
                            const std::vector<CefString>& accept_filters,
                            int selected_accept_filter,
                            CefRefPtr<CefFileDialogCallback> callback) {
    /* False brings up the default dialog. An override that returns true owns the request and must
       later call Continue or Cancel on the callback. */
    return false;
  }
};

#endif
