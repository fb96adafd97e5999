// Stand-in for Chromium's ui/gfx/geometry/rect.h (with gfx::Point): the
// integer geometry CEF's tests scale.
#ifndef CEFUT_UI_GFX_GEOMETRY_RECT_H_
#define CEFUT_UI_GFX_GEOMETRY_RECT_H_

namespace gfx {

// Plain integer value types whose coordinates are set by the constructors and read through
// getters; Rect holds a corner and a size, not two corners.
class Point {
 public:
  Point() : x_(0), y_(0) {}
  Point(int x, int y) : x_(x), y_(y) {}
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  int x_, y_;
};

class Rect {
 public:
  Rect() : x_(0), y_(0), width_(0), height_(0) {}
  // Negative sizes become 0: Rect(5, 5, -3, 4) is 0 wide and 4 high.
  Rect(int x, int y, int width, int height)
      : x_(x), y_(y), width_(width < 0 ? 0 : width),
        height_(height < 0 ? 0 : height) {}
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int x_, y_, width_, height_;
};

}  // namespace gfx

#endif
