// ZincCallRenderer: the one application object of the process. The browser
// side forwards command-line processing and context initialisation to the
// host; the render side runs in the same process (single-process mode).
#ifndef ZINC_SRC_RUNTIME_APPLICATION_H_
#define ZINC_SRC_RUNTIME_APPLICATION_H_

#include "include/cef_app.h"

class ZincCallRenderer : public CefApp,
                         public CefBrowserProcessHandler,
                         public CefRenderProcessHandler {
 public:
  ZincCallRenderer();
  ~ZincCallRenderer() OVERRIDE;

  // The process's application object, or null. Any thread.
  static CefRefPtr<ZincCallRenderer> Current();

  // CefApp methods. Called on the thread that starts CEF.
  void OnBeforeCommandLineProcessing(
      const CefString& process_type,
      CefRefPtr<CefCommandLine> command_line) OVERRIDE;
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) OVERRIDE {}
  CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() OVERRIDE {
    return NULL;
  }
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() OVERRIDE {
    return this;
  }
  CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() OVERRIDE {
    return this;
  }

  // CefBrowserProcessHandler methods. Called on CEF's UI thread.
  void OnContextInitialized() OVERRIDE;
  void OnBeforeChildProcessLaunch(
      CefRefPtr<CefCommandLine> command_line) OVERRIDE {}
  void OnRenderProcessThreadCreated(
      CefRefPtr<CefListValue> extra_info) OVERRIDE {}
  CefRefPtr<CefPrintHandler> GetPrintHandler() OVERRIDE { return NULL; }

  // CefRenderProcessHandler methods: CEF's defaults until the render side
  // forwards its events.

  IMPLEMENT_REFCOUNTING(ZincCallRenderer);
};

#endif  // ZINC_SRC_RUNTIME_APPLICATION_H_
