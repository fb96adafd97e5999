// C++ record classes around the input, geometry and cookie records.
#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_MORE_WRAPPERS_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_MORE_WRAPPERS_H_
#pragma once

#include "include/internal/cef_string.h"
#include "include/internal/cef_time.h"
#include "include/internal/cef_types_more.h"

// CefStructBase is declared by cef_types_wrappers.h, which includes this file
// at its end.

struct CefPointTraits {
  // CefStructBase inherits from this type, which is how x and y become direct members of CefPoint.
  typedef cef_point_t struct_type;

  // The zeroed record is already a valid point and owns no memory, so init and clear have nothing
  // to do; they must exist because CefStructBase calls both.
  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  // copy is ignored: with no strings in the record, a whole-struct assignment is already a full
  // copy.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

///
// Class representing a point.
///
class CefPoint : public CefStructBase<CefPointTraits> {
 public:
  typedef CefStructBase<CefPointTraits> parent;

  CefPoint() : parent() {}
  // Being implicit, this lets a plain cef_point_t be passed where a CefPoint is expected, for
  // example to the comparison operators below.
  CefPoint(const cef_point_t& r) : parent(r) {}  // NOLINT(runtime/explicit)
  CefPoint(const CefPoint& r) : parent(r) {}     // NOLINT(runtime/explicit)
  CefPoint(int x, int y) : parent() { Set(x, y); }

  // Both coordinates must be zero or less: (0, 0) and (-3, -1) are empty, while (0, 5) is not.
  // CefRect and CefSize differ, as one non-positive dimension is enough there.
  bool IsEmpty() const { return x <= 0 && y <= 0; }
  void Set(int x_val, int y_val) { x = x_val, y = y_val; }
};

inline bool operator==(const CefPoint& a, const CefPoint& b) {
  return a.x == b.x && a.y == b.y;
}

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

///
// Class representing a rectangle.
///
class CefRect : public CefStructBase<CefRectTraits> {
 public:
  typedef CefStructBase<CefRectTraits> parent;

  CefRect() : parent() {}
  CefRect(const cef_rect_t& r) : parent(r) {}  // NOLINT(runtime/explicit)
  CefRect(const CefRect& r) : parent(r) {}     // NOLINT(runtime/explicit)
  // The parameters hide the inherited fields of the same names, so the values go through Set,
  // whose _val names avoid that clash.
  CefRect(int x, int y, int width, int height) : parent() {
    Set(x, y, width, height);
  }

  // A 10 x 0 rectangle is empty, and so is one of negative width. The position plays no part.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  void Set(int x_val, int y_val, int width_val, int height_val) {
    x = x_val, y = y_val, width = width_val, height = height_val;
  }

  // Returns true if the point identified by point_x and point_y falls inside
  // this rectangle.  The point (x, y) is inside the rectangle, but the
  // point (x + width, y + height) is not.
  bool Contains(int point_x, int point_y) const {
    // With x 10 and width 5, point_x 10 to 14 is inside and 15 is not, so two rectangles that
    // merely share an edge do not both claim a point on it. A zero or negative width or height
    // leaves no value that passes, so an empty rectangle contains nothing.
    return (point_x >= x) && (point_x < x + width) && (point_y >= y) &&
           (point_y < y + height);
  }
  bool Contains(const CefPoint& point) const {
    return Contains(point.x, point.y);
  }
};

// Compares the fields exactly, so two empty rectangles at different positions are unequal.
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

///
// Class representing a size.
///
class CefSize : public CefStructBase<CefSizeTraits> {
 public:
  typedef CefStructBase<CefSizeTraits> parent;

  CefSize() : parent() {}
  CefSize(const cef_size_t& r) : parent(r) {}  // NOLINT(runtime/explicit)
  CefSize(const CefSize& r) : parent(r) {}     // NOLINT(runtime/explicit)
  CefSize(int width, int height) : parent() { Set(width, height); }

  // Follows the CefRect rule: 0 x 20 has no area and is empty.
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

  // bounds sits inside the record by value, so the one assignment carries it along with draggable.
  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    *target = *src;
  }
};

///
// Class representing a draggable region.
///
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

  // Assigning a CefRect to the record's plain rectangle keeps just its C fields; this-> is needed
  // because the parameters hide the members.
  void Set(const CefRect& bounds, bool draggable) {
    this->bounds = bounds, this->draggable = draggable;
  }
};

inline bool operator==(const CefDraggableRegion& a,
                       const CefDraggableRegion& b) {
  // bounds is a plain C rectangle here, so each side is converted to a temporary CefRect to reach
  // its operator==.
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
    // Copied field by field, so a member added to cef_screen_info_t has to be added here too,
    // unlike with the whole-struct assignments above.
    target->device_scale_factor = src->device_scale_factor;
    target->depth = src->depth;
    target->depth_per_component = src->depth_per_component;
    target->is_monochrome = src->is_monochrome;
    target->rect = src->rect;
    target->available_rect = src->available_rect;
  }
};

///
// Class representing the virtual screen information for use when window
// rendering is disabled.
///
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
    // Both rectangles are copied by value, so the caller's CefRect objects may go away afterwards.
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
    // The two key codes are carried side by side; neither is derived from the other here.
    target->windows_key_code = src->windows_key_code;
    target->native_key_code = src->native_key_code;
    target->is_system_key = src->is_system_key;
    target->character = src->character;
    target->unmodified_character = src->unmodified_character;
    target->focus_on_editable_field = src->focus_on_editable_field;
  }
};

///
// Class representing a a keyboard event.
///
typedef CefStructBase<CefKeyEventTraits> CefKeyEvent;

// CefMouseEvent is a bare typedef with no field constructor: callers start from a zeroed event and
// assign x, y and modifiers directly.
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

///
// Class representing a mouse event.
///
typedef CefStructBase<CefMouseEventTraits> CefMouseEvent;

struct CefCookieTraits {
  typedef cef_cookie_t struct_type;

  static inline void init(struct_type* s) {}

  // The four strings are what the cookie has to release; the times are held by value.
  static inline void clear(struct_type* s) {
    cef_string_clear(&s->name);
    cef_string_clear(&s->value);
    cef_string_clear(&s->domain);
    cef_string_clear(&s->path);
  }

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    // Each call replaces any text the target held, so the target must be initialised first. With
    // copy false the strings point into src, which must then outlive target.
    cef_string_set(src->name.str, src->name.length, &target->name, copy);
    cef_string_set(src->value.str, src->value.length, &target->value, copy);
    cef_string_set(src->domain.str, src->domain.length, &target->domain, copy);
    cef_string_set(src->path.str, src->path.length, &target->path, copy);
    target->secure = src->secure;
    target->httponly = src->httponly;
    target->creation = src->creation;
    target->last_access = src->last_access;
    target->has_expires = src->has_expires;
    // Copied even when has_expires is 0, so readers must test has_expires before relying on
    // expires.
    target->expires = src->expires;
  }
};

///
// Class representing a cookie.
///
typedef CefStructBase<CefCookieTraits> CefCookie;

struct CefCursorInfoTraits {
  typedef cef_cursor_info_t struct_type;

  static inline void init(struct_type* s) {}
  static inline void clear(struct_type* s) {}

  static inline void set(const struct_type* src, struct_type* target,
                         bool copy) {
    target->hotspot = src->hotspot;
    target->image_scale_factor = src->image_scale_factor;
    // Only the address is assigned. The memory behind it is not duplicated and clear frees
    // nothing, so its owner must keep it alive for every copy of this record.
    target->buffer = src->buffer;
    target->size = src->size;
  }
};

///
// Class representing cursor information.
///
typedef CefStructBase<CefCursorInfoTraits> CefCursorInfo;

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_MORE_WRAPPERS_H_
