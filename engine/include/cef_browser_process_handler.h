/*
 * Defines optional hooks for the browser process, obtained through
 * CefApp::GetBrowserProcessHandler; each does nothing or returns NULL unless overridden.
 */
#ifndef CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#pragma once

#include "include/cef_base.h"
#include "include/cef_command_line.h"
#include "include/cef_print_handler.h"
#include "include/cef_values.h"

class CefListValue;

class CefBrowserProcessHandler : public virtual CefBase {
 public:
  virtual void OnContextInitialized() {}

  /* The command line can still be changed here, before the child process starts. */
  virtual void OnBeforeChildProcessLaunch(
      CefRefPtr<CefCommandLine> command_line) {}

  virtual void OnRenderProcessThreadCreated(
      CefRefPtr<CefListValue> extra_info) {}

  virtual CefRefPtr<CefPrintHandler> GetPrintHandler() { return NULL; }
};

#endif
