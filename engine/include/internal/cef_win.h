// Windows-specific record classes.
#ifndef CEF_INCLUDE_INTERNAL_CEF_WIN_H_
#define CEF_INCLUDE_INTERNAL_CEF_WIN_H_
#pragma once

#include "include/internal/cef_types_win.h"
#include "include/internal/cef_types_wrappers.h"

#define CefCursorHandle cef_cursor_handle_t
#define CefEventHandle cef_event_handle_t
#define CefWindowHandle cef_window_handle_t
#define CefTextInputContext cef_text_input_context_t

struct CefMainArgsTraits {
  typedef cef_main_args_t struct_type;

  // CefStructBase zeroes the structure before calling this, so there is nothing left to set.
  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  // The instance handle is a plain value with no storage of its own, so `copy` makes no difference
  // here and clear() has nothing to release.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->instance = src->instance;
  }
};

class CefMainArgs : public CefStructBase<CefMainArgsTraits> {
 public:
  typedef CefStructBase<CefMainArgsTraits> parent;

  CefMainArgs() : parent() {}
  explicit CefMainArgs(const cef_main_args_t& r) : parent(r) {}
  explicit CefMainArgs(const CefMainArgs& r) : parent(r) {}
  explicit CefMainArgs(HINSTANCE hInstance) : parent() {
    instance = hInstance;
  }
};

struct CefWindowInfoTraits {
  typedef cef_window_info_t struct_type;

  static inline void init(struct_type* s) {}

  // The window name is the one member that can own memory; the handles and numbers need no
  // release.
  static inline void clear(struct_type* s) {
    cef_string_clear(&s->window_name);
  }

  // Copies member by member, so a field added to the structure is lost on assignment unless it is
  // added here too.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->ex_style = src->ex_style;
    // With `copy` true the target gets its own buffer; with false it only points at the source's
    // characters, which must then outlive it.
    cef_string_set(src->window_name.str, src->window_name.length,
                   &target->window_name, copy);
    target->style = src->style;
    target->x = src->x;
    target->y = src->y;
    target->width = src->width;
    target->height = src->height;
    target->parent_window = src->parent_window;
    target->menu = src->menu;
    target->windowless_rendering_enabled = src->windowless_rendering_enabled;
    target->transparent_painting_enabled = src->transparent_painting_enabled;
    target->window = src->window;
  }
};

class CefWindowInfo : public CefStructBase<CefWindowInfoTraits> {
 public:
  typedef CefStructBase<CefWindowInfoTraits> parent;

  CefWindowInfo() : parent() {}
  explicit CefWindowInfo(const cef_window_info_t& r) : parent(r) {}
  explicit CefWindowInfo(const CefWindowInfo& r) : parent(r) {}

  // The parameter `parent` hides the typedef of the same name inside this method.
  void SetAsChild(CefWindowHandle parent, RECT windowRect) {
    style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_TABSTOP |
            WS_VISIBLE;
    parent_window = parent;
    x = windowRect.left;
    y = windowRect.top;
    // RECT holds edges while the structure wants a size: left 10, top 20, right 810, bottom 620
    // gives x 10, y 20, width 800, height 600.
    width = windowRect.right - windowRect.left;
    height = windowRect.bottom - windowRect.top;
  }

  void SetAsPopup(CefWindowHandle parent, const CefString& windowName) {
    style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
            WS_VISIBLE;
    parent_window = parent;
    // CW_USEDEFAULT lets Windows choose position and size, which it does only for overlapped
    // windows, hence the WS_OVERLAPPEDWINDOW style above.
    x = CW_USEDEFAULT;
    y = CW_USEDEFAULT;
    width = CW_USEDEFAULT;
    height = CW_USEDEFAULT;

    cef_string_copy(windowName.c_str(), windowName.length(), &window_name);
  }

  // Style, position and size keep their earlier values, since only the rendering flags and the
  // parent are set.
  void SetAsWindowless(CefWindowHandle parent, bool transparent) {
    windowless_rendering_enabled = TRUE;
    parent_window = parent;
    transparent_painting_enabled = transparent;
  }
};

#endif
