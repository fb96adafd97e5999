// C++ record classes around the plain C records.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#pragma once

#include <string.h>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"
#include "include/internal/cef_string_list.h"
#include "include/internal/cef_time.h"

// Wraps plain C records in C++ classes that manage their memory. CefStructBase inherits from the
// record named by its traits and calls their init, clear and set for whatever differs between
// records. An object either owns its strings, with attached_to_ null, or borrows those of another
// record after AttachTo; the destructor releases them in the first case alone. Assignment goes
// through Set with copying on, while AttachTo and DetachTo move raw bytes. The traits that follow
// cover settings, input, geometry, cookie, time and URL records, and small derived classes add
// constructors and comparisons to some of them.
template <class traits>
class CefStructBase : public traits::struct_type {
 public:
  typedef typename traits::struct_type struct_type;

  CefStructBase() : attached_to_(NULL) { Init(); }
  // An attached object shares its string pointers with the source record, and freeing them here
  // would leave that record pointing at released memory. The destructor is virtual, so deleting a
  // derived object through this base is well defined.
  virtual ~CefStructBase() {
    if (!attached_to_)
      Clear(this);
  }

  // Init has to come first: set releases whatever the target fields hold, and uninitialised
  // pointers would be freed. The new object owns its copies even when r is attached to something.
  CefStructBase(const CefStructBase& r) {
    Init();
    *this = r;
  }
  // Takes a bare C record and leaves it untouched; the new object gets its own strings.
  CefStructBase(const struct_type& r) {
    Init();
    *this = r;
  }

  // Clear may leave stale pointers behind, as CefPopupFeaturesTraits does, so Init must follow to
  // zero them and restore the defaults.
  void Reset() {
    Clear(this);
    Init();
  }

  // Borrows the contents of a C record. The source and its strings must stay alive while attached,
  // and fields changed here do not show in the source until DetachTo writes them back.
  void AttachTo(struct_type& source) {
    // Owned strings would leak once the memcpy overwrites their pointers; those borrowed through
    // an earlier attachment still belong to that record and are left alone.
    if (!attached_to_)
      Clear(this);

    attached_to_ = &source;

    // A shallow copy: both records now hold the same string pointers.
    memcpy(static_cast<struct_type*>(this), &source, sizeof(struct_type));
  }

  // Hands the contents, and with them the duty to free the strings, to target. target must be
  // zeroed or validly filled, because its old contents may be cleared first.
  void DetachTo(struct_type& target) {
    // When target is the record this object is attached to, the two share pointers, so clearing it
    // would destroy the strings about to be handed back. Any other target has contents of its own
    // that the memcpy would leak.
    if (attached_to_ != &target) {
      Clear(&target);
    }

    memcpy(&target, static_cast<struct_type*>(this), sizeof(struct_type));

    // Forgets the pointers just given away; otherwise the destructor could free strings that
    // target now owns.
    Init();
  }

  // With copy false, string fields refer to the source's characters instead of duplicating them,
  // so the source must then outlive this object. Traits without strings ignore the flag.
  void Set(const struct_type& source, bool copy) {
    traits::set(&source, this, copy);
  }

  // The implicit copy assignment would copy attached_to_ and the raw string pointers, so two
  // objects could free the same text. The cast picks the record overload below; without it this
  // operator would call itself.
  CefStructBase& operator=(const CefStructBase& s) {
    return operator=(static_cast<const struct_type&>(s));
  }

  CefStructBase& operator=(const struct_type& s) {
    Set(s, true);
    return *this;
  }

 protected:
  // Leaves an unattached record with the traits' defaults. Previous contents are dropped without
  // being freed, which is why Reset clears them and DetachTo hands them over first.
  void Init() {
    // The cast and sizeof(struct_type) keep the memset to the C record; covering the whole object
    // would wipe the virtual table pointer.
    memset(static_cast<struct_type*>(this), 0, sizeof(struct_type));
    attached_to_ = NULL;
    // Comes after the memset, which would otherwise erase the size and flags that init writes.
    traits::init(this);
  }

  // Static so that it works on any record, such as the target passed to DetachTo, and not just on
  // this object.
  static void Clear(struct_type* s) { traits::clear(s); }

  // Null while this object owns its strings, otherwise the address given to AttachTo. It is tested
  // and compared but never dereferenced.
  struct_type* attached_to_;
};

struct CefSettingsTraits {
  typedef cef_settings_t struct_type;

  // Stores the compiled struct size over the zero left by the memset. set skips this field, so
  // assigning from a record with another size value leaves it intact.
  static inline void init(struct_type* s) { s->size = sizeof(struct_type); }

  // Eleven strings, matching the eleven that set copies; the other fields are held by value and
  // need no release.
  static inline void clear(struct_type* s) {
    cef_string_clear(&s->browser_subprocess_path);
    cef_string_clear(&s->cache_path);
    cef_string_clear(&s->user_data_path);
    cef_string_clear(&s->user_agent);
    cef_string_clear(&s->product_version);
    cef_string_clear(&s->locale);
    cef_string_clear(&s->log_file);
    cef_string_clear(&s->javascript_flags);
    cef_string_clear(&s->resources_dir_path);
    cef_string_clear(&s->locales_dir_path);
    cef_string_clear(&s->accept_language_list);
  }

  // Each field needs its own line here. A new field that is missed still travels through AttachTo
  // and DetachTo, which copy raw bytes, but is lost on assignment and copy construction.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->single_process = src->single_process;
    target->no_sandbox = src->no_sandbox;
    // The length is passed with the pointer, so no terminator has to be searched for. Any earlier
    // text that the target owns is released by the call.
    cef_string_set(src->browser_subprocess_path.str,
                   src->browser_subprocess_path.length,
                   &target->browser_subprocess_path, copy);
    target->multi_threaded_message_loop = src->multi_threaded_message_loop;
    target->windowless_rendering_enabled = src->windowless_rendering_enabled;
    target->command_line_args_disabled = src->command_line_args_disabled;

    cef_string_set(src->cache_path.str, src->cache_path.length,
                   &target->cache_path, copy);
    cef_string_set(src->user_data_path.str, src->user_data_path.length,
                   &target->user_data_path, copy);
    target->persist_session_cookies = src->persist_session_cookies;
    target->persist_user_preferences = src->persist_user_preferences;

    cef_string_set(src->user_agent.str, src->user_agent.length,
                   &target->user_agent, copy);
    cef_string_set(src->product_version.str, src->product_version.length,
                   &target->product_version, copy);
    cef_string_set(src->locale.str, src->locale.length, &target->locale,
                   copy);

    cef_string_set(src->log_file.str, src->log_file.length, &target->log_file,
                   copy);
    target->log_severity = src->log_severity;
    cef_string_set(src->javascript_flags.str, src->javascript_flags.length,
                   &target->javascript_flags, copy);

    cef_string_set(src->resources_dir_path.str,
                   src->resources_dir_path.length,
                   &target->resources_dir_path, copy);
    cef_string_set(src->locales_dir_path.str, src->locales_dir_path.length,
                   &target->locales_dir_path, copy);
    target->pack_loading_disabled = src->pack_loading_disabled;
    target->remote_debugging_port = src->remote_debugging_port;
    target->uncaught_exception_stack_size = src->uncaught_exception_stack_size;
    target->context_safety_implementation = src->context_safety_implementation;
    target->ignore_certificate_errors = src->ignore_certificate_errors;
    target->background_color = src->background_color;

    cef_string_set(src->accept_language_list.str,
                   src->accept_language_list.length,
                   &target->accept_language_list, copy);
  }
};

typedef CefStructBase<CefSettingsTraits> CefSettings;

// Copies one string field, as every record's set() does.
#define CEF_COPY_STRING_FIELD(name) \
  cef_string_set(src->name.str, src->name.length, &target->name, copy)

struct CefRequestContextSettingsTraits {
  typedef cef_request_context_settings_t struct_type;

  static inline void init(struct_type* s) { s->size = sizeof(struct_type); }

  static inline void clear(struct_type* s) {
    cef_string_clear(&s->cache_path);
    cef_string_clear(&s->accept_language_list);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    // The macro expands to cef_string_set with src, target and copy taken from the surrounding
    // function, so set must keep exactly these parameter names.
    CEF_COPY_STRING_FIELD(cache_path);
    target->persist_session_cookies = src->persist_session_cookies;
    target->persist_user_preferences = src->persist_user_preferences;
    target->ignore_certificate_errors = src->ignore_certificate_errors;
    CEF_COPY_STRING_FIELD(accept_language_list);
  }
};

typedef CefStructBase<CefRequestContextSettingsTraits>
    CefRequestContextSettings;

struct CefBrowserSettingsTraits {
  typedef cef_browser_settings_t struct_type;

  static inline void init(struct_type* s) { s->size = sizeof(struct_type); }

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

    // The cef_state_t switches are copied as they are: none is resolved to a concrete setting, so
    // a value left at zero in the source is still zero in the copy.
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

typedef CefStructBase<CefBrowserSettingsTraits> CefBrowserSettings;

struct CefPopupFeaturesTraits {
  typedef cef_popup_features_t struct_type;

  // Runs after the memset, so only the features that start switched on are named; fullscreen,
  // dialog and the Set flags remain 0.
  static inline void init(struct_type* s) {
    s->menuBarVisible = true;
    s->statusBarVisible = true;
    s->toolBarVisible = true;
    s->locationBarVisible = true;
    s->scrollbarsVisible = true;
    s->resizable = true;
  }

  static inline void clear(struct_type* s) {
    if (s->additionalFeatures)
      cef_string_list_free(s->additionalFeatures);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    // set can run on an object that already has a list, for instance on a second assignment. That
    // list is freed here, since the pointer is about to be replaced.
    if (target->additionalFeatures)
      cef_string_list_free(target->additionalFeatures);
    // Sharing the pointer would have both records free the same list, so it is duplicated even
    // when copy is false.
    target->additionalFeatures = src->additionalFeatures
                                     ? cef_string_list_copy(
                                           src->additionalFeatures)
                                     : NULL;

    // Each value moves with its Set flag: x 0 with xSet 1 and x 0 with xSet 0 remain two different
    // states in the copy.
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

typedef CefStructBase<CefPopupFeaturesTraits> CefPopupFeatures;

struct CefPdfPrintSettingsTraits {
  typedef cef_pdf_print_settings_t struct_type;

  // An all-zero record is a usable default, since margin_type 0 is PDF_PRINT_MARGIN_DEFAULT.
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
    // The four margins are copied for every margin_type, not just PDF_PRINT_MARGIN_CUSTOM, so
    // changing the type later finds the numbers still there.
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

typedef CefStructBase<CefPdfPrintSettingsTraits> CefPdfPrintSettings;

#undef CEF_COPY_STRING_FIELD

// CefStructBase is declared by cef_types_wrappers.h, which includes this file
// at its end.

struct CefPointTraits {
  typedef cef_point_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  // A plain struct assignment suffices because the record owns no memory; copy has no effect.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

class CefPoint : public CefStructBase<CefPointTraits> {
 public:
  typedef CefStructBase<CefPointTraits> parent;

  CefPoint() : parent() {}
  CefPoint(const cef_point_t& r) : parent(r) {}
  CefPoint(const CefPoint& r) : parent(r) {}
  CefPoint(int x, int y) : parent() { Set(x, y); }

  // Needs both coordinates to be non-positive, so (-1, 4) is not empty although one of them is
  // negative.
  bool IsEmpty() const { return x <= 0 && y <= 0; }
  void Set(int x_val, int y_val) { x = x_val, y = y_val; }
};

inline bool operator==(const CefPoint& a, const CefPoint& b) {
  return a.x == b.x && a.y == b.y;
}

// Written as the negation of ==, so a change to what counts as equal is made in one operator only.
inline bool operator!=(const CefPoint& a, const CefPoint& b) {
  return !(a == b);
}

struct CefRectTraits {
  typedef cef_rect_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

class CefRect : public CefStructBase<CefRectTraits> {
 public:
  typedef CefStructBase<CefRectTraits> parent;

  CefRect() : parent() {}
  CefRect(const cef_rect_t& r) : parent(r) {}
  CefRect(const CefRect& r) : parent(r) {}
  CefRect(int x, int y, int width, int height) : parent() {
    Set(x, y, width, height);
  }

  // One non-positive side is enough: width 0 with height 20 is empty.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  void Set(int x_val, int y_val, int width_val, int height_val) {
    x = x_val, y = y_val, width = width_val, height = height_val;
  }

  // Returns true if the point identified by point_x and point_y falls inside
  // this rectangle.  The point (x, y) is inside the rectangle, but the
  // point (x + width, y + height) is not.
  bool Contains(int point_x, int point_y) const {
    // The far edges are excluded. For x 0 and width 100, 99 is inside while 100 belongs to a
    // neighbour starting there; with width 0 no point_x satisfies both tests.
    return (point_x >= x) && (point_x < x + width) && (point_y >= y) &&
           (point_y < y + height);
  }
  bool Contains(const CefPoint& point) const {
    return Contains(point.x, point.y);
  }
};

inline bool operator==(const CefRect& a, const CefRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

inline bool operator!=(const CefRect& a, const CefRect& b) {
  return !(a == b);
}

struct CefSizeTraits {
  typedef cef_size_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

class CefSize : public CefStructBase<CefSizeTraits> {
 public:
  typedef CefStructBase<CefSizeTraits> parent;

  CefSize() : parent() {}
  CefSize(const cef_size_t& r) : parent(r) {}
  CefSize(const CefSize& r) : parent(r) {}
  CefSize(int width, int height) : parent() { Set(width, height); }

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  void Set(int width_val, int height_val) {
    width = width_val, height = height_val;
  }
};

inline bool operator==(const CefSize& a, const CefSize& b) {
  return a.width == b.width && a.height == b.height;
}

inline bool operator!=(const CefSize& a, const CefSize& b) {
  return !(a == b);
}

struct CefDraggableRegionTraits {
  typedef cef_draggable_region_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

class CefDraggableRegion : public CefStructBase<CefDraggableRegionTraits> {
 public:
  typedef CefStructBase<CefDraggableRegionTraits> parent;

  CefDraggableRegion() : parent() {}
  CefDraggableRegion(const cef_draggable_region_t& r)  // NOLINT
      : parent(r) {}
  CefDraggableRegion(const CefDraggableRegion& r)  // NOLINT
      : parent(r) {}
  CefDraggableRegion(const CefRect& bounds, bool draggable) : parent() {
    Set(bounds, draggable);
  }

  void Set(const CefRect& bounds, bool draggable) {
    // The comma operator makes this two assignments in one statement. The first reduces the
    // CefRect to its C fields.
    this->bounds = bounds, this->draggable = draggable;
  }
};

inline bool operator==(const CefDraggableRegion& a,
                       const CefDraggableRegion& b) {
  // Comparing bounds goes through CefRect's operator==, as each C rectangle converts implicitly to
  // a temporary CefRect.
  return a.bounds == b.bounds && a.draggable == b.draggable;
}

inline bool operator!=(const CefDraggableRegion& a,
                       const CefDraggableRegion& b) {
  return !(a == b);
}

struct CefScreenInfoTraits {
  typedef cef_screen_info_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->device_scale_factor = src->device_scale_factor;
    target->depth = src->depth;
    target->depth_per_component = src->depth_per_component;
    target->is_monochrome = src->is_monochrome;
    target->rect = src->rect;
    target->available_rect = src->available_rect;
  }
};

class CefScreenInfo : public CefStructBase<CefScreenInfoTraits> {
 public:
  typedef CefStructBase<CefScreenInfoTraits> parent;

  CefScreenInfo() : parent() {}
  CefScreenInfo(const cef_screen_info_t& r) : parent(r) {}  // NOLINT
  CefScreenInfo(const CefScreenInfo& r) : parent(r) {}      // NOLINT
  CefScreenInfo(float device_scale_factor,
                int depth,
                int depth_per_component,
                bool is_monochrome,
                const CefRect& rect,
                const CefRect& available_rect)
      : parent() {
    Set(device_scale_factor, depth, depth_per_component, is_monochrome, rect,
        available_rect);
  }

  // Rewrites the same six fields that the traits' set copies, so no value from an earlier Set
  // survives.
  void Set(float device_scale_factor,
           int depth,
           int depth_per_component,
           bool is_monochrome,
           const CefRect& rect,
           const CefRect& available_rect) {
    this->device_scale_factor = device_scale_factor;
    this->depth = depth;
    this->depth_per_component = depth_per_component;
    this->is_monochrome = is_monochrome;
    this->rect = rect;
    this->available_rect = available_rect;
  }
};

struct CefKeyEventTraits {
  typedef cef_key_event_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->type = src->type;
    target->modifiers = src->modifiers;
    target->windows_key_code = src->windows_key_code;
    target->native_key_code = src->native_key_code;
    target->is_system_key = src->is_system_key;
    target->character = src->character;
    target->unmodified_character = src->unmodified_character;
    target->focus_on_editable_field = src->focus_on_editable_field;
  }
};

typedef CefStructBase<CefKeyEventTraits> CefKeyEvent;

struct CefMouseEventTraits {
  typedef cef_mouse_event_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->x = src->x;
    target->y = src->y;
    target->modifiers = src->modifiers;
  }
};

typedef CefStructBase<CefMouseEventTraits> CefMouseEvent;

struct CefCookieTraits {
  typedef cef_cookie_t struct_type;

  static inline void init(struct_type* s) {}

  static inline void clear(struct_type* s) {
    cef_string_clear(&s->name);
    cef_string_clear(&s->value);
    cef_string_clear(&s->domain);
    cef_string_clear(&s->path);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    cef_string_set(src->name.str, src->name.length, &target->name, copy);
    cef_string_set(src->value.str, src->value.length, &target->value, copy);
    cef_string_set(src->domain.str, src->domain.length, &target->domain, copy);
    cef_string_set(src->path.str, src->path.length, &target->path, copy);
    target->secure = src->secure;
    target->httponly = src->httponly;
    target->creation = src->creation;
    target->last_access = src->last_access;
    target->has_expires = src->has_expires;
    target->expires = src->expires;
  }
};

typedef CefStructBase<CefCookieTraits> CefCookie;

struct CefCursorInfoTraits {
  typedef cef_cursor_info_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->hotspot = src->hotspot;
    target->image_scale_factor = src->image_scale_factor;
    // The address is copied, not the data behind it, and clear leaves it alone. Whoever owns that
    // memory has to outlast each CefCursorInfo that refers to it.
    target->buffer = src->buffer;
    target->size = src->size;
  }
};

typedef CefStructBase<CefCursorInfoTraits> CefCursorInfo;

struct CefTimeTraits {
  typedef cef_time_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

struct CefPageRangeTraits {
  typedef cef_page_range_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

///
// A range of printed pages.
///
class CefPageRange : public CefStructBase<CefPageRangeTraits> {
 public:
  typedef CefStructBase<CefPageRangeTraits> parent;

  CefPageRange() : parent() {}
  CefPageRange(const cef_page_range_t& r)
      : parent(r) {}
  CefPageRange(const CefPageRange& r)
      : parent(r) {}
  // The order is not checked: from 5 and to 2 are stored as given. The default constructor yields
  // 0 to 0.
  CefPageRange(int from, int to) : parent() { Set(from, to); }

  void Set(int from_val, int to_val) { from = from_val, to = to_val; }
};

inline bool operator==(const CefPageRange& a, const CefPageRange& b) {
  return a.from == b.from && a.to == b.to;
}

inline bool operator!=(const CefPageRange& a, const CefPageRange& b) {
  return !(a == b);
}

struct CefGeopositionTraits {
  typedef cef_geoposition_t struct_type;

  static inline void init(struct_type* s) {}

  // error_message is the one string in the record; it is released whatever error_code holds.
  static inline void clear(struct_type* s) {
    cef_string_clear(&s->error_message);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->latitude = src->latitude;
    target->longitude = src->longitude;
    target->altitude = src->altitude;
    target->accuracy = src->accuracy;
    target->altitude_accuracy = src->altitude_accuracy;
    target->heading = src->heading;
    target->speed = src->speed;
    target->timestamp = src->timestamp;
    target->error_code = src->error_code;
    cef_string_set(src->error_message.str, src->error_message.length,
                   &target->error_message, copy);
  }
};

///
// A geographic position.
///
typedef CefStructBase<CefGeopositionTraits> CefGeoposition;

// Every field of cef_urlparts_t is a cef_string_t, so its traits walk
// them as one array.
struct CefURLPartsTraits {
  typedef cef_urlparts_t struct_type;
  // The field count falls out of the sizes: with 24-byte strings, a 240-byte record gives 10.
  // clear and set then adapt by themselves when a string field is added.
  static const size_t kFields = sizeof(struct_type) / sizeof(cef_string_t);
  // Integer division drops a remainder, so a record that is no exact multiple breaks the equality:
  // 248 bytes still gives 10, but 10 * 24 is 240, and the build stops. Without the check, the
  // loops below would pass over the trailing bytes.
  static_assert(sizeof(struct_type) == kFields * sizeof(cef_string_t),
                "cef_urlparts_t holds cef_string_t fields only");

  static inline void init(struct_type* s) {}

  static inline void clear(struct_type* s) {
    cef_string_t* fields = reinterpret_cast<cef_string_t*>(s);
    for (size_t i = 0; i < kFields; ++i)
      cef_string_clear(&fields[i]);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    // Both views have the same layout, so index i names the same URL part on each side.
    const cef_string_t* from = reinterpret_cast<const cef_string_t*>(src);
    cef_string_t* to = reinterpret_cast<cef_string_t*>(target);
    for (size_t i = 0; i < kFields; ++i)
      cef_string_set(from[i].str, from[i].length, &to[i], copy);
  }
};

///
// The parts of a URL.
///
typedef CefStructBase<CefURLPartsTraits> CefURLParts;

#endif
