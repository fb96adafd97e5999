// Process start-up: the application object, sub-process execution,
// initialisation and shutdown.
#ifndef CEF_INCLUDE_CEF_APP_H_
#define CEF_INCLUDE_CEF_APP_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_command_line.h"
#include "include/cef_render_process_handler.h"
#include "include/cef_resource_bundle_handler.h"
#include "include/cef_scheme.h"

class CefApp;
class CefSchemeRegistrar;

/*--cef(api_hash_check,optional_param=application,
        optional_param=windows_sandbox_info)--*/
int CefExecuteProcess(const CefMainArgs& args, CefRefPtr<CefApp> application,
                      void* windows_sandbox_info);

/*--cef(api_hash_check,optional_param=application,
        optional_param=windows_sandbox_info)--*/
bool CefInitialize(const CefMainArgs& args, const CefSettings& settings,
                   CefRefPtr<CefApp> application, void* windows_sandbox_info);

// Ends what CefInitialize began. Close the browsers and drop references to CEF objects first.
void CefShutdown();

// Does one round of work for programs that run their own message loop. It replaces
// CefRunMessageLoop and must be called regularly.
void CefDoMessageLoopWork();

void CefRunMessageLoop();

// Makes CefRunMessageLoop return; it has no use with CefDoMessageLoopWork.
void CefQuitMessageLoop();

void CefSetOSModalLoop(bool osModalLoop);

void CefEnableHighDPISupport();

// Inherits CefBase virtually so that one class can implement this and several handler interfaces
// with a single base and a single reference count. The getters return NULL by default, meaning no
// handler.
class CefApp : public virtual CefBase {
 public:
  virtual void OnBeforeCommandLineProcessing(
      const CefString& process_type,
      CefRefPtr<CefCommandLine> command_line) {}

  // Runs in each process, and the schemes registered should be the same in all of them.
  virtual void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) {}

  virtual CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() {
    return NULL;
  }

  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() {
    return NULL;
  }

  virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() {
    return NULL;
  }
};

#endif
