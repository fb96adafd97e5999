#ifndef CEF_INCLUDE_CEF_REQUEST_CONTEXT_H_
#define CEF_INCLUDE_CEF_REQUEST_CONTEXT_H_
#pragma once

#include <vector>

#include "include/cef_callback.h"
#include "include/cef_cookie.h"
#include "include/cef_request_context_handler.h"
#include "include/cef_values.h"

class CefDictionaryValue;
class CefSchemeHandlerFactory;
class CefValue;

///
// Receives the addresses CefRequestContext::ResolveHost found, on the UI
// thread.
///
class CefResolveCallback : public virtual CefBase {
 public:
  virtual void OnResolveCompleted(
      cef_errorcode_t result,
      const std::vector<CefString>& resolved_ips) = 0;
};

class CefRequestContext : public virtual CefBase {
 public:
  static CefRefPtr<CefRequestContext> GetGlobalContext();

  static CefRefPtr<CefRequestContext> CreateContext(
      const CefRequestContextSettings& settings,
      CefRefPtr<CefRequestContextHandler> handler);

  static CefRefPtr<CefRequestContext> CreateContext(
      CefRefPtr<CefRequestContext> other,
      CefRefPtr<CefRequestContextHandler> handler);

  virtual bool IsSame(CefRefPtr<CefRequestContext> other) = 0;

  virtual bool IsSharingWith(CefRefPtr<CefRequestContext> other) = 0;

  virtual bool IsGlobal() = 0;

  virtual CefRefPtr<CefRequestContextHandler> GetHandler() = 0;

  virtual CefString GetCachePath() = 0;

  virtual CefRefPtr<CefCookieManager> GetDefaultCookieManager(
      CefRefPtr<CefCompletionCallback> callback) = 0;

  virtual bool RegisterSchemeHandlerFactory(
      const CefString& scheme_name,
      const CefString& domain_name,
      CefRefPtr<CefSchemeHandlerFactory> factory) = 0;

  virtual bool ClearSchemeHandlerFactories() = 0;

  virtual void PurgePluginListCache(bool reload_pages) = 0;

  virtual bool HasPreference(const CefString& name) = 0;

  virtual CefRefPtr<CefValue> GetPreference(const CefString& name) = 0;

  virtual CefRefPtr<CefDictionaryValue> GetAllPreferences(
      bool include_defaults) = 0;

  virtual bool CanSetPreference(const CefString& name) = 0;

  virtual bool SetPreference(const CefString& name,
                             CefRefPtr<CefValue> value,
                             CefString& error) = 0;

  // Forgets the certificate errors the user chose to accept. `callback`, if
  // any, runs on the UI thread when done.
  virtual void ClearCertificateExceptions(
      CefRefPtr<CefCompletionCallback> callback) = 0;

  // Closes every idle connection. `callback`, if any, runs on the UI thread
  // when done.
  virtual void CloseAllConnections(
      CefRefPtr<CefCompletionCallback> callback) = 0;

  // Looks up the host of `origin` and tells `callback`, on the UI thread.
  virtual void ResolveHost(const CefString& origin,
                           CefRefPtr<CefResolveCallback> callback) = 0;

  // The addresses of the host of `origin` already known, without a lookup;
  // ERR_NONE when `resolved_ips` was filled. IO thread.
  virtual cef_errorcode_t ResolveHostCached(
      const CefString& origin,
      std::vector<CefString>& resolved_ips) = 0;
};

#endif
