/*
 * Lets a client follow a browser from popup request through creation to closing; each method has a
 * default body, so a handler overrides just what it needs.
 */
#ifndef CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
#define CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"

class CefClient;

class CefLifeSpanHandler : public virtual CefBase {
 public:
  typedef cef_window_open_disposition_t WindowOpenDisposition;

  /* `windowInfo`, `client` and `settings` are non-const references, so an override can change them
     in place for the new popup; returning true cancels it. */
  virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser,
                             CefRefPtr<CefFrame> frame,
                             const CefString& target_url,
                             const CefString& target_frame_name,
                             WindowOpenDisposition target_disposition,
                             bool user_gesture,
                             const CefPopupFeatures& popupFeatures,
                             CefWindowInfo& windowInfo,
                             CefRefPtr<CefClient>& client,
                             CefBrowserSettings& settings,
                             bool* no_javascript_access) {
    return false;
  }

  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) {}

  virtual bool RunModal(CefRefPtr<CefBrowser> browser) { return false; }

  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { return false; }

  /* Release any kept reference to `browser` here, since it must not be used after this returns. */
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) {}
};

#endif
