// Web plugins. This runtime loads no plugins: the visit finds none and the
// other functions change nothing.
#ifndef CEF_INCLUDE_CEF_WEB_PLUGIN_H_
#define CEF_INCLUDE_CEF_WEB_PLUGIN_H_
#pragma once

#include "include/cef_base.h"

class CefBrowser;

///
// What is known of one plugin.
///
class CefWebPluginInfo : public virtual CefBase {
 public:
  virtual CefString GetName() = 0;
  virtual CefString GetPath() = 0;
  virtual CefString GetVersion() = 0;
  virtual CefString GetDescription() = 0;
};

///
// Sees each installed plugin in turn, on the UI thread; false stops the walk.
///
class CefWebPluginInfoVisitor : public virtual CefBase {
 public:
  virtual bool Visit(CefRefPtr<CefWebPluginInfo> info, int count,
                     int total) = 0;
};

void CefVisitWebPluginInfo(CefRefPtr<CefWebPluginInfoVisitor> visitor);
void CefRefreshWebPlugins();
void CefAddWebPluginPath(const CefString& path);
void CefAddWebPluginDirectory(const CefString& dir);
void CefRemoveWebPluginPath(const CefString& path);
void CefUnregisterInternalWebPlugin(const CefString& path);
void CefForceWebPluginShutdown(const CefString& path);
void CefRegisterWebPluginCrash(const CefString& path);

///
// Told whether the plugin at `path` has been crashing.
///
class CefWebPluginUnstableCallback : public virtual CefBase {
 public:
  virtual void IsUnstable(const CefString& path, bool unstable) = 0;
};

void CefIsWebPluginUnstable(const CefString& path,
                            CefRefPtr<CefWebPluginUnstableCallback> callback);

#endif
