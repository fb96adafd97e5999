// The records of browser creation behind the ZincWindow, ZincTypeBs,
// ZincTypeRcs and ZincTypePf handles: CEF's own record classes
// (CefWindowInfo, CefBrowserSettings, CefRequestContextSettings,
// CefPopupFeatures), reached and made through runtime/handles.h, so the same
// setters edit records the host created and the records CEF lends while it
// asks about a popup. This file holds the layouts hosts rely on.
#ifndef ZINC_SRC_BROWSER_RECORDS_H_
#define ZINC_SRC_BROWSER_RECORDS_H_

#include <stddef.h>

#include "include/internal/cef_types_wrappers.h"
#include "include/internal/cef_win.h"
#include "src/runtime/handles.h"

// Hosts reach into these records by address; the layouts are CEF's i386 ones.
static_assert(sizeof(cef_window_info_t) == 56, "cef_window_info_t");
// The size alone can't show two fields of equal width trading places, so the offsets are checked
// one by one. Swapping x and y, for instance, would still give 56 bytes, but the build would stop
// at their offsets.
static_assert(offsetof(cef_window_info_t, ex_style) == 0, "layout");
// A CEF string takes 12 bytes on i386: a character pointer, a length and a destructor pointer, 4
// bytes apiece. The name therefore covers offsets 4 to 15 and style follows at 16.
static_assert(offsetof(cef_window_info_t, window_name) == 4, "layout");
static_assert(offsetof(cef_window_info_t, style) == 16, "layout");
static_assert(offsetof(cef_window_info_t, x) == 20, "layout");
static_assert(offsetof(cef_window_info_t, y) == 24, "layout");
static_assert(offsetof(cef_window_info_t, width) == 28, "layout");
static_assert(offsetof(cef_window_info_t, height) == 32, "layout");
// Window and menu handles are 4 bytes wide in a 32-bit build. A 64-bit build would widen them and
// the string's members, and these checks would then refuse to compile.
static_assert(offsetof(cef_window_info_t, parent_window) == 36, "layout");
static_assert(offsetof(cef_window_info_t, menu) == 40, "layout");
static_assert(offsetof(cef_window_info_t, windowless_rendering_enabled) == 44,
              "layout");
static_assert(offsetof(cef_window_info_t, transparent_painting_enabled) == 48,
              "layout");
// The last field: 52 plus a 4-byte handle gives the 56 bytes checked above.
static_assert(offsetof(cef_window_info_t, window) == 52, "layout");

// The structure opens with its own 4-byte size field, so the first setting checked below sits at
// 4, not 0.
static_assert(sizeof(cef_browser_settings_t) == 200, "cef_browser_settings_t");
static_assert(offsetof(cef_browser_settings_t, windowless_frame_rate) == 4,
              "layout");
// Six font family strings of 12 bytes run from here: 8 + 6 * 12 = 80, where the font sizes begin.
static_assert(offsetof(cef_browser_settings_t, standard_font_family) == 8,
              "layout");
static_assert(offsetof(cef_browser_settings_t, fixed_font_family) == 20,
              "layout");
static_assert(offsetof(cef_browser_settings_t, serif_font_family) == 32,
              "layout");
static_assert(offsetof(cef_browser_settings_t, sans_serif_font_family) == 44,
              "layout");
static_assert(offsetof(cef_browser_settings_t, cursive_font_family) == 56,
              "layout");
static_assert(offsetof(cef_browser_settings_t, fantasy_font_family) == 68,
              "layout");
// Four 4-byte integers fill 80 to 95, which puts the encoding string at 96; its 12 bytes end at
// 108.
static_assert(offsetof(cef_browser_settings_t, default_font_size) == 80,
              "layout");
static_assert(offsetof(cef_browser_settings_t, default_fixed_font_size) == 84,
              "layout");
static_assert(offsetof(cef_browser_settings_t, minimum_font_size) == 88,
              "layout");
static_assert(offsetof(cef_browser_settings_t, minimum_logical_font_size) == 92,
              "layout");
static_assert(offsetof(cef_browser_settings_t, default_encoding) == 96,
              "layout");
// From here to webgl come 19 switches of 4 bytes apiece: 108 + 19 * 4 = 184, the offset of the
// background colour. They share one width, so a reordering among them would leave the total at 200
// and show up only in these offsets.
static_assert(offsetof(cef_browser_settings_t, remote_fonts) == 108, "layout");
static_assert(offsetof(cef_browser_settings_t, javascript) == 112, "layout");
static_assert(offsetof(cef_browser_settings_t, javascript_open_windows) == 116,
              "layout");
static_assert(offsetof(cef_browser_settings_t, javascript_close_windows) == 120,
              "layout");
static_assert(offsetof(cef_browser_settings_t, javascript_access_clipboard) ==
                  124,
              "layout");
static_assert(offsetof(cef_browser_settings_t, javascript_dom_paste) == 128,
              "layout");
static_assert(offsetof(cef_browser_settings_t, caret_browsing) == 132,
              "layout");
static_assert(offsetof(cef_browser_settings_t, plugins) == 136, "layout");
static_assert(offsetof(cef_browser_settings_t,
                       universal_access_from_file_urls) == 140,
              "layout");
static_assert(offsetof(cef_browser_settings_t, file_access_from_file_urls) ==
                  144,
              "layout");
static_assert(offsetof(cef_browser_settings_t, web_security) == 148, "layout");
static_assert(offsetof(cef_browser_settings_t, image_loading) == 152, "layout");
static_assert(offsetof(cef_browser_settings_t,
                       image_shrink_standalone_to_fit) == 156,
              "layout");
static_assert(offsetof(cef_browser_settings_t, text_area_resize) == 160,
              "layout");
static_assert(offsetof(cef_browser_settings_t, tab_to_links) == 164, "layout");
static_assert(offsetof(cef_browser_settings_t, local_storage) == 168, "layout");
static_assert(offsetof(cef_browser_settings_t, databases) == 172, "layout");
static_assert(offsetof(cef_browser_settings_t, application_cache) == 176,
              "layout");
static_assert(offsetof(cef_browser_settings_t, webgl) == 180, "layout");
static_assert(offsetof(cef_browser_settings_t, background_color) == 184,
              "layout");
// The closing string ends the structure: 188 + 12 = 200.
static_assert(offsetof(cef_browser_settings_t, accept_language_list) == 188,
              "layout");

// This structure also begins with a 4-byte size field, so the cache path starts at 4 and its 12
// bytes lead to 16.
static_assert(sizeof(cef_request_context_settings_t) == 40,
              "cef_request_context_settings_t");
static_assert(offsetof(cef_request_context_settings_t, cache_path) == 4,
              "layout");
static_assert(offsetof(cef_request_context_settings_t,
                       persist_session_cookies) == 16,
              "layout");
static_assert(offsetof(cef_request_context_settings_t,
                       persist_user_preferences) == 20,
              "layout");
static_assert(offsetof(cef_request_context_settings_t,
                       ignore_certificate_errors) == 24,
              "layout");
// Three 4-byte flags at 16, 20 and 24 come before this string, and 28 + 12 = 40 matches the size.
static_assert(offsetof(cef_request_context_settings_t, accept_language_list) ==
                  28,
              "layout");

// There is no leading size field here: x, y, width and height, with a 4-byte "set" flag after
// each, take 8 * 4 = 32 bytes, so the menu bar flag lands at 32.
static_assert(sizeof(cef_popup_features_t) == 68, "cef_popup_features_t");
static_assert(offsetof(cef_popup_features_t, menuBarVisible) == 32, "layout");
// The status bar and tool bar flags fill 36 and 40 without a check of their own. The location bar
// comes next, ahead of the scroll bars, so the field order differs from the parameter order of
// ZincTypePfSetFeatures, which leaves the location bar out.
static_assert(offsetof(cef_popup_features_t, locationBarVisible) == 44,
              "layout");
static_assert(offsetof(cef_popup_features_t, scrollbarsVisible) == 48,
              "layout");
// A 4-byte string list handle, the only member here that isn't a plain integer; 64 + 4 = 68.
static_assert(offsetof(cef_popup_features_t, additionalFeatures) == 64,
              "layout");

// The record classes: the virtual destructor's table pointer, the plain
// structure at offset 4, the attachment marker behind it.
static_assert(sizeof(CefWindowInfo) == 4 + 56 + 4, "CefWindowInfo");
// Through the record class a field lies 4 bytes further on than in the plain structure:
// default_encoding, at 96 above, is at 100 from the start of the object, and the marker is at 204.
static_assert(sizeof(CefBrowserSettings) == 4 + 200 + 4, "CefBrowserSettings");
static_assert(sizeof(CefRequestContextSettings) == 4 + 40 + 4,
              "CefRequestContextSettings");
static_assert(sizeof(CefPopupFeatures) == 4 + 68 + 4, "CefPopupFeatures");

#endif  // ZINC_SRC_BROWSER_RECORDS_H_
