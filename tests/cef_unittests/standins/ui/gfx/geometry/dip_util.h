// Stand-in for Chromium's ui/gfx/geometry/dip_util.h: device-independent
// pixels to device pixels, as Chromium rounds them (a rectangle to the
// smallest one enclosing the scaled one, a point down).
#ifndef CEFUT_UI_GFX_GEOMETRY_DIP_UTIL_H_
#define CEFUT_UI_GFX_GEOMETRY_DIP_UTIL_H_

#include <math.h>

#include "ui/gfx/geometry/rect.h"

namespace gfx {

inline Rect ConvertRectToPixel(float scale, const Rect& rect) {
  int left = static_cast<int>(floorf(rect.x() * scale));
  int top = static_cast<int>(floorf(rect.y() * scale));
  int right = static_cast<int>(ceilf((rect.x() + rect.width()) * scale));
  int bottom = static_cast<int>(ceilf((rect.y() + rect.height()) * scale));
  return Rect(left, top, right - left, bottom - top);
}

inline Point ConvertPointToPixel(float scale, const Point& point) {
  return Point(static_cast<int>(floorf(point.x() * scale)),
               static_cast<int>(floorf(point.y() * scale)));
}

}  // namespace gfx

#endif
