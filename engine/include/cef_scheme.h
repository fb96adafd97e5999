/*
 * Lets client code answer requests: a factory registered for a scheme and domain creates the
 * CefResourceHandler that serves a matching request. Non-built-in schemes are declared through
 * CefSchemeRegistrar first.
 */
#ifndef CEF_INCLUDE_CEF_SCHEME_H_
#define CEF_INCLUDE_CEF_SCHEME_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/cef_resource_handler.h"
#include "include/cef_response.h"

class CefSchemeHandlerFactory;

/* An empty `domain_name` matches all domains. */
bool CefRegisterSchemeHandlerFactory(
    const CefString& scheme_name,
    const CefString& domain_name,
    CefRefPtr<CefSchemeHandlerFactory> factory);

bool CefClearSchemeHandlerFactories();

class CefSchemeRegistrar : public virtual CefBase {
 public:
  /* Each process must declare the same custom schemes, or they will parse URLs differently. */
  virtual bool AddCustomScheme(const CefString& scheme_name,
                               bool is_standard,
                               bool is_local,
                               bool is_display_isolated) = 0;
};

class CefSchemeHandlerFactory : public virtual CefBase {
 public:
  /* Returning null leaves the request to default handling. */
  virtual CefRefPtr<CefResourceHandler> Create(
      CefRefPtr<CefBrowser> browser,
      CefRefPtr<CefFrame> frame,
      const CefString& scheme_name,
      CefRefPtr<CefRequest> request) = 0;
};

#endif
