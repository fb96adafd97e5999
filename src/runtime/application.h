// ZincCallRenderer: the one application object of the process. The browser
// side forwards command-line processing and context initialisation to the
// host; the render side runs in the same process (single-process mode).
#ifndef ZINC_SRC_RUNTIME_APPLICATION_H_
#define ZINC_SRC_RUNTIME_APPLICATION_H_

#include "include/cef_app.h"
#include "include/cef_v8.h"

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
  // Registers the custom schemes the host added (zincaro_ext.h).
  void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) OVERRIDE;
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

  // CefRenderProcessHandler methods. Called on CEF's render thread; the
  // ones not listed keep CEF's defaults (nothing, no handler, false).
  void OnContextCreated(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame,
                        CefRefPtr<CefV8Context> context) OVERRIDE;
  void OnContextReleased(CefRefPtr<CefBrowser> browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefV8Context> context) OVERRIDE;
  bool OnProcessMessageReceived(CefRefPtr<CefBrowser> browser,
                                CefProcessId source_process,
                                CefRefPtr<CefProcessMessage> message) OVERRIDE;

  // The context whose creation the host is being told of (callback slot
  // 16), or null outside that call and on every other thread. It belongs
  // to the process, not to one application object: a later ZincDoWinMain
  // makes a new object that CEF, already running, never calls, and the
  // host's bindings must still find the context CEF announced to the old
  // one.
  static CefRefPtr<CefV8Context> CurrentContext();

 private:
  IMPLEMENT_REFCOUNTING(ZincCallRenderer);
};

#endif  // ZINC_SRC_RUNTIME_APPLICATION_H_
