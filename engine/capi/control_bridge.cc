// The control API behind CEF's C interface: the libcef.dll side of its
// functions that take or give CEF objects. A CEF object crosses as its C
// structure, so each function here takes and gives what crosses the
// interface (C structures, cef_string_t, string lists), turns the
// structures back into the engine's objects through the translation
// layer's own Unwrap/Wrap, and calls the control API; control_client.cc is
// the other side. The control API's other functions cross as they are
// (control_exports.cmake). A new control function with a CefRefPtr needs a
// pair here and in control_client.cc. Test-only, like the control API.
#include "control/cef_control.h"
#include "control/cef_control_browser.h"
#include "include/internal/cef_string_list.h"
#include "libcef_dll/cpptoc/browser_cpptoc.h"
#include "libcef_dll/cpptoc/frame_cpptoc.h"

// CMakeLists.txt exports every function whose line starts with this.
#define ZINC_CONTROL_EXPORT extern "C"

namespace {

void FillList(cef_string_list_t out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    CefString text(line);  // UTF-8 in, as the control API gives it
    cef_string_list_append(out, text.GetStruct());
  }
}

cef_string_userfree_t DetachText(const CefString& text) {
  CefString copy(text);
  return copy.DetachToUserFree();
}

CefRefPtr<CefBrowser> BrowserOf(cef_browser_t* browser) {
  return CefBrowserCppToC::Unwrap(browser);
}

CefRefPtr<CefFrame> FrameOf(cef_frame_t* frame) {
  return CefFrameCppToC::Unwrap(frame);
}

}  // namespace

ZINC_CONTROL_EXPORT cef_string_userfree_t engine_control_raise_tooltip(
    cef_browser_t* browser, const cef_string_t* text, int* handled) {
  bool result = false;
  CefString out = cef_control::RaiseTooltip(BrowserOf(browser), CefString(text),
                                            &result);
  if (handled)
    *handled = result;
  return DetachText(out);
}

ZINC_CONTROL_EXPORT void engine_control_raise_status_message(cef_browser_t* browser,
                                                 const cef_string_t* text) {
  cef_control::RaiseStatusMessage(BrowserOf(browser), CefString(text));
}

ZINC_CONTROL_EXPORT void engine_control_raise_fullscreen_mode_change(
    cef_browser_t* browser, int fullscreen) {
  cef_control::RaiseFullscreenModeChange(BrowserOf(browser), fullscreen != 0);
}

ZINC_CONTROL_EXPORT int engine_control_raise_console_message(cef_browser_t* browser,
                                                 const cef_string_t* message,
                                                 const cef_string_t* source,
                                                 int line) {
  return cef_control::RaiseConsoleMessage(BrowserOf(browser),
                                          CefString(message),
                                          CefString(source), line);
}

ZINC_CONTROL_EXPORT void engine_control_raise_address_change(cef_browser_t* browser,
                                                 cef_frame_t* frame,
                                                 const cef_string_t* url) {
  cef_control::RaiseAddressChange(BrowserOf(browser), FrameOf(frame),
                                  CefString(url));
}

ZINC_CONTROL_EXPORT void engine_control_raise_title_change(cef_browser_t* browser,
                                               const cef_string_t* title) {
  cef_control::RaiseTitleChange(BrowserOf(browser), CefString(title));
}

ZINC_CONTROL_EXPORT void engine_control_raise_favicon_url_change(
    cef_browser_t* browser, cef_string_list_t icon_urls) {
  std::vector<CefString> urls;
  size_t count = icon_urls ? cef_string_list_size(icon_urls) : 0;
  for (size_t i = 0; i < count; ++i) {
    CefString url;
    cef_string_list_value(icon_urls, i, url.GetWritableStruct());
    urls.push_back(url);
  }
  cef_control::RaiseFaviconURLChange(BrowserOf(browser), urls);
}

ZINC_CONTROL_EXPORT void engine_control_raise_load_error(
    cef_browser_t* browser, cef_frame_t* frame, cef_errorcode_t error_code,
    const cef_string_t* error_text, const cef_string_t* failed_url) {
  cef_control::RaiseLoadError(BrowserOf(browser), FrameOf(frame), error_code,
                              CefString(error_text), CefString(failed_url));
}

ZINC_CONTROL_EXPORT int engine_control_open_popup(cef_frame_t* frame, const cef_string_t* url,
                                      const cef_string_t* target,
                                      const cef_string_t* features) {
  return cef_control::OpenPopup(FrameOf(frame), CefString(url),
                                CefString(target), CefString(features));
}

ZINC_CONTROL_EXPORT void engine_control_host_call_log(cef_browser_t* browser,
                                          cef_string_list_t out) {
  FillList(out, cef_control::HostCallLog(BrowserOf(browser)));
}

ZINC_CONTROL_EXPORT void engine_control_frame_command_log(cef_frame_t* frame,
                                              cef_string_list_t out) {
  FillList(out, cef_control::FrameCommandLog(FrameOf(frame)));
}

ZINC_CONTROL_EXPORT cef_string_userfree_t engine_control_painted_text(cef_browser_t* browser) {
  return DetachText(cef_control::PaintedText(BrowserOf(browser)));
}

ZINC_CONTROL_EXPORT int engine_control_painted_font_height(cef_browser_t* browser) {
  return cef_control::PaintedFontHeight(BrowserOf(browser));
}

ZINC_CONTROL_EXPORT cef_browser_t* engine_control_dev_tools_browser(cef_browser_t* browser) {
  return CefBrowserCppToC::Wrap(
      cef_control::DevToolsBrowser(BrowserOf(browser)));
}

