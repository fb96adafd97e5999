// What this libcef.dll offers through CEF's C interface but the engine
// does not implement: each answers as a CEF without the feature would, with
// null, false, an empty text or nothing at all. The C support functions the
// wrapper's base/ calls (thread ids) are here too, in their plainest
// working form.
//
// CMakeLists.txt cuts this file at each "// @absent NAME" line into one
// object per function, kept in a static library: the linker takes a
// function from here only while the engine lacks it, so an engine source
// that implements one simply wins.
#include "include/cef_app.h"
#include "include/cef_cookie.h"
#include "include/cef_drag_data.h"
#include "include/cef_geolocation.h"
#include "include/cef_origin_whitelist.h"
#include "include/cef_parser.h"
#include "include/cef_path_util.h"
#include "include/cef_print_settings.h"
#include "include/cef_process_util.h"
#include "include/cef_request.h"
#include "include/cef_resource_bundle.h"
#include "include/cef_response.h"
#include "include/cef_stream.h"
#include "include/cef_trace.h"
#include "include/cef_web_plugin.h"
#include "include/cef_xml_reader.h"
#include "include/cef_zip_reader.h"
#include "include/internal/cef_logging_internal.h"
#include "include/internal/cef_thread_internal.h"

// @absent CefCookieManager::GetGlobalManager
CefRefPtr<CefCookieManager> CefCookieManager::GetGlobalManager(
    CefRefPtr<CefCompletionCallback> callback) {
  return NULL;
}
// @absent CefCookieManager::CreateManager
CefRefPtr<CefCookieManager> CefCookieManager::CreateManager(
    const CefString& path, bool persist_session_cookies,
    CefRefPtr<CefCompletionCallback> callback) {
  return NULL;
}
// @absent CefDragData::Create
CefRefPtr<CefDragData> CefDragData::Create() { return NULL; }
// @absent CefPostData::Create
CefRefPtr<CefPostData> CefPostData::Create() { return NULL; }
// @absent CefPostDataElement::Create
CefRefPtr<CefPostDataElement> CefPostDataElement::Create() { return NULL; }
// @absent CefRequest::Create
CefRefPtr<CefRequest> CefRequest::Create() { return NULL; }
// @absent CefResponse::Create
CefRefPtr<CefResponse> CefResponse::Create() { return NULL; }
// @absent cef_get_current_platform_thread_id
cef_platform_thread_id_t cef_get_current_platform_thread_id() {
  return GetCurrentThreadId();
}
// @absent cef_get_current_platform_thread_handle
// On Windows CEF's thread handle is the thread's id.
cef_platform_thread_handle_t cef_get_current_platform_thread_handle() {
  return GetCurrentThreadId();
}
