// What this libcef.dll offers through CEF's C interface but the engine
// does not implement: each answers as a CEF without the feature would, with
// null, false, an empty text or nothing at all. The C support functions the
// wrapper's base/ calls (thread ids, trace events) are here too,
// in their plainest working form.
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
#include "include/cef_urlrequest.h"
#include "include/cef_web_plugin.h"
#include "include/cef_xml_reader.h"
#include "include/cef_zip_reader.h"
#include "include/internal/cef_logging_internal.h"
#include "include/internal/cef_thread_internal.h"
#include "include/internal/cef_trace_event_internal.h"
#include "include/test/cef_translator_test.h"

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
// @absent CefTranslatorTest::Create
CefRefPtr<CefTranslatorTest> CefTranslatorTest::Create() { return NULL; }
// @absent CefTranslatorTestObject::Create
CefRefPtr<CefTranslatorTestObject> CefTranslatorTestObject::Create(int value) {
  return NULL;
}
// @absent CefTranslatorTestObjectChild::Create
CefRefPtr<CefTranslatorTestObjectChild> CefTranslatorTestObjectChild::Create(
    int value, int other_value) {
  return NULL;
}
// @absent CefTranslatorTestObjectChildChild::Create
CefRefPtr<CefTranslatorTestObjectChildChild>
CefTranslatorTestObjectChildChild::Create(int value, int other_value,
                                          int other_other_value) {
  return NULL;
}
// @absent CefURLRequest::Create
CefRefPtr<CefURLRequest> CefURLRequest::Create(
    CefRefPtr<CefRequest> request, CefRefPtr<CefURLRequestClient> client,
    CefRefPtr<CefRequestContext> request_context) {
  return NULL;
}
// @absent cef_get_current_platform_thread_id
cef_platform_thread_id_t cef_get_current_platform_thread_id() {
  return GetCurrentThreadId();
}
// @absent cef_get_current_platform_thread_handle
// On Windows CEF's thread handle is the thread's id.
cef_platform_thread_handle_t cef_get_current_platform_thread_handle() {
  return GetCurrentThreadId();
}
// @absent cef_trace_event_instant
void cef_trace_event_instant(const char* category, const char* name,
                             const char* arg1_name, uint64 arg1_val,
                             const char* arg2_name, uint64 arg2_val,
                             int copy) {}
// @absent cef_trace_event_begin
void cef_trace_event_begin(const char* category, const char* name,
                           const char* arg1_name, uint64 arg1_val,
                           const char* arg2_name, uint64 arg2_val, int copy) {}
// @absent cef_trace_event_end
void cef_trace_event_end(const char* category, const char* name,
                         const char* arg1_name, uint64 arg1_val,
                         const char* arg2_name, uint64 arg2_val, int copy) {}
// @absent cef_trace_counter
void cef_trace_counter(const char* category, const char* name,
                       const char* value1_name, uint64 value1_val,
                       const char* value2_name, uint64 value2_val, int copy) {}
// @absent cef_trace_counter_id
void cef_trace_counter_id(const char* category, const char* name, uint64 id,
                          const char* value1_name, uint64 value1_val,
                          const char* value2_name, uint64 value2_val,
                          int copy) {}
// @absent cef_trace_event_async_begin
void cef_trace_event_async_begin(const char* category, const char* name,
                                 uint64 id, const char* arg1_name,
                                 uint64 arg1_val, const char* arg2_name,
                                 uint64 arg2_val, int copy) {}
// @absent cef_trace_event_async_step_into
void cef_trace_event_async_step_into(const char* category, const char* name,
                                     uint64 id, uint64 step,
                                     const char* arg1_name, uint64 arg1_val,
                                     int copy) {}
// @absent cef_trace_event_async_step_past
void cef_trace_event_async_step_past(const char* category, const char* name,
                                     uint64 id, uint64 step,
                                     const char* arg1_name, uint64 arg1_val,
                                     int copy) {}
// @absent cef_trace_event_async_end
void cef_trace_event_async_end(const char* category, const char* name,
                               uint64 id, const char* arg1_name,
                               uint64 arg1_val, const char* arg2_name,
                               uint64 arg2_val, int copy) {}
