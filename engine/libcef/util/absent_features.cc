// What the runtime leaves out: printing, XML reading, geolocation and
// plugins. Each factory returns null and each function
// reports failure, as a build without the feature does, so clients that use
// them still link and see at run time that the feature is not there.
#include <windows.h>

#include "include/cef_geolocation.h"
#include "include/cef_print_settings.h"
#include "include/cef_web_plugin.h"
#include "include/cef_xml_reader.h"
#include "libcef/api/required_args.h"
#include "libcef/threads/closure_task.h"

CefRefPtr<CefPrintSettings> CefPrintSettings::Create() { return NULL; }

CefRefPtr<CefXmlReader> CefXmlReader::Create(CefRefPtr<CefStreamReader> stream,
                                             EncodingType encodingType,
                                             const CefString& URI) {
  return NULL;
}

bool CefGetGeolocation(CefRefPtr<CefGetGeolocationCallback> callback) {
  return false;
}

// No plugins: the visit finds none, the list has nothing to refresh or
// change.
void CefVisitWebPluginInfo(CefRefPtr<CefWebPluginInfoVisitor> visitor) {}
void CefRefreshWebPlugins() {}
void CefAddWebPluginPath(const CefString& path) {}
void CefAddWebPluginDirectory(const CefString& dir) {}
void CefRemoveWebPluginPath(const CefString& path) {}
void CefUnregisterInternalWebPlugin(const CefString& path) {}
void CefForceWebPluginShutdown(const CefString& path) {}
void CefRegisterWebPluginCrash(const CefString& path) {}

// A plugin that never ran has never crashed; the answer still comes, so a
// caller waiting for it is not left waiting.
void CefIsWebPluginUnstable(const CefString& path,
                            CefRefPtr<CefWebPluginUnstableCallback> callback) {
  if (engine::AnyMissing(path, callback))
    return;
  CefString copy = path;
  engine::PostClosure(TID_UI,
                      [copy, callback]() { callback->IsUnstable(copy, false); });
}
