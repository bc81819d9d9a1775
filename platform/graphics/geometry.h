#pragma once
#include <cstdint>

// A pixel position; also the point type of the program's outlines.
struct Point {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle whose right and bottom edges are excluded, as rectangle operations of the
// canvas take them: pixels left <= x < right, top <= y < bottom.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline bool IsEmpty(const Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

// The pixels both rectangles cover; Rect{} when they share none.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
               a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  return IsEmpty(r) ? Rect{} : r;
}
