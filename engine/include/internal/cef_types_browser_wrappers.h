// Record classes of browser creation.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_BROWSER_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_BROWSER_WRAPPERS_H_
#pragma once

#include "include/internal/cef_string_list.h"

// Copies one string field, as every record's set() does.
#define CEF_COPY_STRING_FIELD(name) \
  cef_string_set(src->name.str, src->name.length, &target->name, copy)

// Gives the browser-creation C records C++ lifetimes: each traits struct supplies init, clear and
// set for one record, and a CefStructBase typedef turns it into a class. CefStructBase has to be
// declared before those typedefs. It zeroes the record before init runs, so init names just the
// non-zero defaults; clear releases owned memory, and set copies field by field, replacing strings
// the target already held. A field added to a record needs a line in set, and one in clear too if
// it owns memory.
struct CefRequestContextSettingsTraits {
  typedef cef_request_context_settings_t struct_type;

  // Records the compiled size of the struct. set leaves size out, so a target keeps the value its
  // own init gave it.
  static inline void init(struct_type* s) { s->size = sizeof(struct_type); }

  static inline void clear(struct_type* s) {
    cef_string_clear(&s->cache_path);
    cef_string_clear(&s->accept_language_list);
  }

  // copy picks between duplicating the text (true) and merely referring to the source's characters
  // (false); with false the source must outlive the target. The integer fields are assigned the
  // same way in both cases.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    CEF_COPY_STRING_FIELD(cache_path);
    target->persist_session_cookies = src->persist_session_cookies;
    target->persist_user_preferences = src->persist_user_preferences;
    target->ignore_certificate_errors = src->ignore_certificate_errors;
    CEF_COPY_STRING_FIELD(accept_language_list);
  }
};

///
// Class representing request context initialization settings.
///
typedef CefStructBase<CefRequestContextSettingsTraits>
    CefRequestContextSettings;

struct CefBrowserSettingsTraits {
  typedef cef_browser_settings_t struct_type;

  // All other fields stay zero, which the settings record defines as a request for the recommended
  // defaults.
  static inline void init(struct_type* s) { s->size = sizeof(struct_type); }

  // These eight strings are the same eight that set copies. One missing here would leak its text
  // when the object is destroyed or reset.
  static inline void clear(struct_type* s) {
    cef_string_clear(&s->standard_font_family);
    cef_string_clear(&s->fixed_font_family);
    cef_string_clear(&s->serif_font_family);
    cef_string_clear(&s->sans_serif_font_family);
    cef_string_clear(&s->cursive_font_family);
    cef_string_clear(&s->fantasy_font_family);
    cef_string_clear(&s->default_encoding);
    cef_string_clear(&s->accept_language_list);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->windowless_frame_rate = src->windowless_frame_rate;

    CEF_COPY_STRING_FIELD(standard_font_family);
    CEF_COPY_STRING_FIELD(fixed_font_family);
    CEF_COPY_STRING_FIELD(serif_font_family);
    CEF_COPY_STRING_FIELD(sans_serif_font_family);
    CEF_COPY_STRING_FIELD(cursive_font_family);
    CEF_COPY_STRING_FIELD(fantasy_font_family);

    target->default_font_size = src->default_font_size;
    target->default_fixed_font_size = src->default_fixed_font_size;
    target->minimum_font_size = src->minimum_font_size;
    target->minimum_logical_font_size = src->minimum_logical_font_size;

    CEF_COPY_STRING_FIELD(default_encoding);

    target->remote_fonts = src->remote_fonts;
    target->javascript = src->javascript;
    target->javascript_open_windows = src->javascript_open_windows;
    target->javascript_close_windows = src->javascript_close_windows;
    target->javascript_access_clipboard = src->javascript_access_clipboard;
    target->javascript_dom_paste = src->javascript_dom_paste;
    target->caret_browsing = src->caret_browsing;
    target->plugins = src->plugins;
    target->universal_access_from_file_urls =
        src->universal_access_from_file_urls;
    target->file_access_from_file_urls = src->file_access_from_file_urls;
    target->web_security = src->web_security;
    target->image_loading = src->image_loading;
    target->image_shrink_standalone_to_fit =
        src->image_shrink_standalone_to_fit;
    target->text_area_resize = src->text_area_resize;
    target->tab_to_links = src->tab_to_links;
    target->local_storage = src->local_storage;
    target->databases = src->databases;
    target->application_cache = src->application_cache;
    target->webgl = src->webgl;

    target->background_color = src->background_color;

    CEF_COPY_STRING_FIELD(accept_language_list);
  }
};

///
// Class representing browser initialization settings.
///
typedef CefStructBase<CefBrowserSettingsTraits> CefBrowserSettings;

struct CefPopupFeaturesTraits {
  typedef cef_popup_features_t struct_type;

  // Six features start switched on; position, size, their Set flags, fullscreen and dialog stay
  // zero from the earlier memset. A merely zeroed C record therefore differs from a
  // default-constructed CefPopupFeatures.
  static inline void init(struct_type* s) {
    s->menuBarVisible = true;
    s->statusBarVisible = true;
    s->toolBarVisible = true;
    s->locationBarVisible = true;
    s->scrollbarsVisible = true;
    s->resizable = true;
  }

  // Frees the list but leaves the pointer in place, so the caller must overwrite or drop the
  // record afterwards, as CefStructBase does with a memset, a memcpy or the end of the object.
  static inline void clear(struct_type* s) {
    if (s->additionalFeatures)
      cef_string_list_free(s->additionalFeatures);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    // The old list goes first because the next assignment overwrites this pointer to it. The test
    // reads the target, so the target must already be zeroed or filled; in raw memory a stray
    // value would be freed as a list.
    if (target->additionalFeatures)
      cef_string_list_free(target->additionalFeatures);
    // The list is duplicated whatever copy says, so source and target each free their own. A null
    // source list gives a null target list.
    target->additionalFeatures = src->additionalFeatures
                                     ? cef_string_list_copy(
                                           src->additionalFeatures)
                                     : NULL;

    target->x = src->x;
    target->xSet = src->xSet;
    target->y = src->y;
    target->ySet = src->ySet;
    target->width = src->width;
    target->widthSet = src->widthSet;
    target->height = src->height;
    target->heightSet = src->heightSet;
    target->menuBarVisible = src->menuBarVisible;
    target->statusBarVisible = src->statusBarVisible;
    target->toolBarVisible = src->toolBarVisible;
    target->locationBarVisible = src->locationBarVisible;
    target->scrollbarsVisible = src->scrollbarsVisible;
    target->resizable = src->resizable;
    target->fullscreen = src->fullscreen;
    target->dialog = src->dialog;
  }
};

///
// Class representing popup window features.
///
typedef CefStructBase<CefPopupFeaturesTraits> CefPopupFeatures;

struct CefPdfPrintSettingsTraits {
  typedef cef_pdf_print_settings_t struct_type;

  // Nothing to add to the zeroed record: margin_type 0 is PDF_PRINT_MARGIN_DEFAULT, and the
  // integer switches start at 0.
  static inline void init(struct_type* s) {}

  static inline void clear(struct_type* s) {
    cef_string_clear(&s->header_footer_title);
    cef_string_clear(&s->header_footer_url);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    CEF_COPY_STRING_FIELD(header_footer_title);
    CEF_COPY_STRING_FIELD(header_footer_url);
    target->page_width = src->page_width;
    target->page_height = src->page_height;
    target->margin_top = src->margin_top;
    target->margin_right = src->margin_right;
    target->margin_bottom = src->margin_bottom;
    target->margin_left = src->margin_left;
    target->margin_type = src->margin_type;
    target->header_footer_enabled = src->header_footer_enabled;
    target->selection_only = src->selection_only;
    target->landscape = src->landscape;
    target->backgrounds_enabled = src->backgrounds_enabled;
  }
};

///
// Class representing PDF print settings
///
typedef CefStructBase<CefPdfPrintSettingsTraits> CefPdfPrintSettings;

#undef CEF_COPY_STRING_FIELD

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_BROWSER_WRAPPERS_H_
