// The control API for tests that reach the engine only through CEF's C
// interface: its functions that take or give CEF objects. Each converts
// them with the wrapper's own CToCpp classes and calls the matching
// engine_control_* function of the engine's libcef.dll (control_bridge.cc),
// looked up in the loaded DLL. The other functions are the engine's own,
// imported from it as they are.
#include <windows.h>

#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/internal/cef_string_list.h"
#include "libcef_dll/ctocpp/browser_ctocpp.h"
#include "libcef_dll/ctocpp/frame_ctocpp.h"

namespace cef_control {

namespace {

// The libcef.dll function |name|, as type |Function|. A libcef.dll without
// the control API is a broken test set-up, so it stops the test program.
template <typename Function>
Function Bridge(const char* name) {
  // GetModuleHandleW neither loads the DLL nor adds a reference, so libcef.dll must already be in
  // the process when this runs. A missing DLL and a missing export both leave the address null and
  // end in the same message.
  HMODULE cef = GetModuleHandleW(L"libcef.dll");
  FARPROC address = cef ? GetProcAddress(cef, name) : nullptr;
  if (!address) {
    fprintf(stderr, "libcef.dll has no %s: not the engine's test build\n",
            name);
    abort();
  }
  // Nothing checks the export against |Function|, so the caller must spell out its exact
  // signature; a wrong one would misread arguments at run time. The step through void* avoids
  // GCC's warning about casts between unrelated function types.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(address));
}

// Declares a static local with the export's own name; #name turns that identifier into the string
// that is looked up. The lookup runs once, on the first call of the enclosing function, so an
// absent export aborts there and not at program start. Commas in |type| must stand inside
// parentheses, or the preprocessor splits it.
#define ZINC_BRIDGE(name, type) \
  static const auto name = Bridge<type>(#name)

// Unwrap gives null for a null browser; otherwise it adds a reference that the receiving side of
// the call takes over. Each result must therefore go to exactly one engine call, or the count goes
// wrong.
cef_browser_t* StructOf(CefRefPtr<CefBrowser> browser) {
  return CefBrowserCToCpp::Unwrap(browser);
}

cef_frame_t* StructOf(CefRefPtr<CefFrame> frame) {
  return CefFrameCToCpp::Unwrap(frame);
}

// Takes ownership of |text|: AttachToUserFree adopts the characters without copying them and frees
// the struct, so the caller must not free it again. Null becomes an empty string.
CefString TakeText(cef_string_userfree_t text) {
  CefString result;
  if (text)
    result.AttachToUserFree(text);
  return result;
}

// Runs |fill| on a new string list and returns its contents as UTF-8.
template <typename Fill>
std::vector<std::string> Lines(Fill fill) {
  // The list belongs to this function: |fill| may add to it but must not free or keep it.
  cef_string_list_t list = cef_string_list_alloc();
  fill(list);
  std::vector<std::string> lines;
  for (size_t i = 0, n = cef_string_list_size(list); i < n; ++i) {
    CefString line;
    // Copies the entry into |line|, which frees that copy at the end of each pass; the UTF-8 text
    // in |lines| does not depend on the list.
    cef_string_list_value(list, i, line.GetWritableStruct());
    lines.push_back(line.ToString());
  }
  cef_string_list_free(list);
  return lines;
}

}  // namespace

CefString RaiseTooltip(CefRefPtr<CefBrowser> browser, const CefString& text,
                       bool* handled) {
  ZINC_BRIDGE(engine_control_raise_tooltip,
              cef_string_userfree_t (*)(cef_browser_t*, const cef_string_t*,
                                        int*));
  // The handler's answer crosses the C interface as an int. Starting at 0 makes it false if the
  // engine leaves it alone.
  int result = 0;
  CefString out = TakeText(
      engine_control_raise_tooltip(StructOf(browser), text.GetStruct(),
                                   &result));
  if (handled)
    *handled = result != 0;
  return out;
}

void RaiseStatusMessage(CefRefPtr<CefBrowser> browser, const CefString& text) {
  ZINC_BRIDGE(engine_control_raise_status_message,
              void (*)(cef_browser_t*, const cef_string_t*));
  // GetStruct lends the string for the call without giving it away. A default-constructed
  // CefString has no struct yet and so passes null.
  engine_control_raise_status_message(StructOf(browser), text.GetStruct());
}

void RaiseFullscreenModeChange(CefRefPtr<CefBrowser> browser,
                               bool fullscreen) {
  ZINC_BRIDGE(engine_control_raise_fullscreen_mode_change,
              void (*)(cef_browser_t*, int));
  engine_control_raise_fullscreen_mode_change(StructOf(browser), fullscreen);
}

bool RaiseConsoleMessage(CefRefPtr<CefBrowser> browser,
                         const CefString& message, const CefString& source,
                         int line) {
  ZINC_BRIDGE(engine_control_raise_console_message,
              int (*)(cef_browser_t*, const cef_string_t*, const cef_string_t*,
                      int));
  return engine_control_raise_console_message(
             StructOf(browser), message.GetStruct(), source.GetStruct(),
             line) != 0;
}

void RaiseAddressChange(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefFrame> frame, const CefString& url) {
  ZINC_BRIDGE(engine_control_raise_address_change,
              void (*)(cef_browser_t*, cef_frame_t*, const cef_string_t*));
  engine_control_raise_address_change(StructOf(browser), StructOf(frame),
                                      url.GetStruct());
}

void RaiseTitleChange(CefRefPtr<CefBrowser> browser, const CefString& title) {
  ZINC_BRIDGE(engine_control_raise_title_change,
              void (*)(cef_browser_t*, const cef_string_t*));
  engine_control_raise_title_change(StructOf(browser), title.GetStruct());
}

void RaiseFaviconURLChange(CefRefPtr<CefBrowser> browser,
                           const std::vector<CefString>& icon_urls) {
  ZINC_BRIDGE(engine_control_raise_favicon_url_change,
              void (*)(cef_browser_t*, cef_string_list_t));
  // An empty |icon_urls| gives an empty list, not a null one. The list stays owned here and is
  // freed once the call returns, so the pointer is good only during the call.
  cef_string_list_t list = cef_string_list_alloc();
  for (const CefString& url : icon_urls)
    cef_string_list_append(list, url.GetStruct());
  engine_control_raise_favicon_url_change(StructOf(browser), list);
  cef_string_list_free(list);
}

void RaiseLoadError(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                    cef_errorcode_t error_code, const CefString& error_text,
                    const CefString& failed_url) {
  ZINC_BRIDGE(engine_control_raise_load_error,
              void (*)(cef_browser_t*, cef_frame_t*, cef_errorcode_t,
                       const cef_string_t*, const cef_string_t*));
  engine_control_raise_load_error(StructOf(browser), StructOf(frame),
                                  error_code, error_text.GetStruct(),
                                  failed_url.GetStruct());
}

bool OpenPopup(CefRefPtr<CefFrame> frame, const CefString& url,
               const CefString& target, const CefString& features) {
  ZINC_BRIDGE(engine_control_open_popup,
              int (*)(cef_frame_t*, const cef_string_t*, const cef_string_t*,
                      const cef_string_t*));
  return engine_control_open_popup(StructOf(frame), url.GetStruct(),
                                   target.GetStruct(),
                                   features.GetStruct()) != 0;
}

std::vector<std::string> HostCallLog(CefRefPtr<CefBrowser> browser) {
  ZINC_BRIDGE(engine_control_host_call_log,
              void (*)(cef_browser_t*, cef_string_list_t));
  // Capturing by reference works because Lines runs the lambda once, before it returns.
  return Lines([&](cef_string_list_t out) {
    engine_control_host_call_log(StructOf(browser), out);
  });
}

std::vector<std::string> FrameCommandLog(CefRefPtr<CefFrame> frame) {
  ZINC_BRIDGE(engine_control_frame_command_log,
              void (*)(cef_frame_t*, cef_string_list_t));
  return Lines([&](cef_string_list_t out) {
    engine_control_frame_command_log(StructOf(frame), out);
  });
}

CefString PaintedText(CefRefPtr<CefBrowser> browser) {
  ZINC_BRIDGE(engine_control_painted_text,
              cef_string_userfree_t (*)(cef_browser_t*));
  return TakeText(engine_control_painted_text(StructOf(browser)));
}

int PaintedFontHeight(CefRefPtr<CefBrowser> browser) {
  ZINC_BRIDGE(engine_control_painted_font_height, int (*)(cef_browser_t*));
  return engine_control_painted_font_height(StructOf(browser));
}

CefRefPtr<CefBrowser> DevToolsBrowser(CefRefPtr<CefBrowser> browser) {
  ZINC_BRIDGE(engine_control_dev_tools_browser,
              cef_browser_t* (*)(cef_browser_t*));
  // Wrap takes over the reference that came with the returned struct and turns null into a null
  // pointer. It makes a new wrapper on each call, so compare browsers with IsSame and not by
  // pointer.
  return CefBrowserCToCpp::Wrap(
      engine_control_dev_tools_browser(StructOf(browser)));
}

}  // namespace cef_control
