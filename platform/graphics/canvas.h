#pragma once
// Drawing on a bitmap's own memory. Coordinates are pixels of the bitmap; everything is
// clipped to it, and coordinates far outside it cost no more than the visible part. On a
// 1-bit bitmap a colour selects the nearer of its two table colours.
//
// Pixel rules: an area (FillRect, the inside of Rectangle and Polygon) takes the pixels
// whose positions lie inside it, those on a left or top boundary included and those on a
// right or bottom boundary not, so corners (10, 10) and (20, 20) give pixels 10..19 each
// way. A one-pixel line steps from pixel to pixel and leaves out its end pixel; it always
// touches the fill it outlines. A pen w >= 2 pixels wide covers the pixels within w / 2 of
// the path, with round ends and joins: a straight stroke is w pixels thick and reaches
// w / 2 beyond its ends and corners.
#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/colors.h"
#include "platform/graphics/geometry.h"

struct Pen {
  TColor color = clBlack;
  // 0 and 1 draw one-pixel lines; wider pens have round ends and joins, so a stroke
  // reaches half a pen width beyond its path.
  int32_t width = 1;
};

enum class BrushStyle { Solid, Clear, DiagCross };

struct Brush {
  TColor color = clWhite;
  // Clear fills nothing; DiagCross draws only its hatch lines and leaves the pixels
  // between them untouched.
  BrushStyle style = BrushStyle::Solid;
};

struct Font {
  std::string name = "Sans Serif";  // an empty name is the desktop's default face
  // Points, turned into pixels at 96 per inch (50 points give a 67-pixel-high text); a
  // size of 0 or less draws at the default 8 points.
  int32_t size = 8;
  TColor color = clBlack;
  bool bold = false;
};

// The character height in pixels of a font size in points: Round(points * 96 / 72), halves
// away from zero, so 50 points give 67 pixels and 48 points 64.
int32_t FontPixelHeight(int32_t points);

// Text is set with Qt's font engine and so needs a Qt GUI application. When none exists
// (the logic tests, a batch tool), the first text call creates one QGuiApplication on the
// offscreen platform and keeps it for the life of the process; a program with windows
// creates its own application first, and that one is used.
class Canvas {
 public:
  explicit Canvas(Bitmap& target);

  Pen pen;
  Brush brush;
  Font font;

  Bitmap& Target() { return *target_; }

  // The brush over the rectangle, right and bottom edges excluded.
  void FillRect(const Rect& r);
  // Inside filled with the brush, then the outline drawn with the pen through the
  // rectangle's outermost pixels (a one-pixel pen draws exactly its border).
  void Rectangle(const Rect& r);
  // Closed to the first point; the inside (alternate / even-odd rule) filled with the
  // brush, then the outline drawn with the pen over the fill.
  void Polygon(std::span<const Point> points);
  // The inside of the closed outline filled as Polygon fills it, no outline drawn.
  void FillPolygon(std::span<const Point> points);
  // Open line through the points with the pen.
  void Polyline(std::span<const Point> points);
  void MoveTo(int32_t x, int32_t y);
  void LineTo(int32_t x, int32_t y);  // the end pixel itself is not drawn for 1-pixel pens

  // Text with the top-left corner of its cell (TextWidth x TextHeight) at (x, y), in the
  // font, on an opaque background of the brush colour when the brush is Solid (otherwise
  // the pixels between the letters stay). On a 1-bit bitmap the letters are set in grey
  // levels and each pixel then takes the nearer table colour.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  int32_t TextWidth(const std::string& text);
  int32_t TextHeight(const std::string& text);

  // Unscaled copy of `source` with its top-left corner at (x, y) (clipped, offsets may be
  // negative).
  void Draw(int32_t x, int32_t y, const Bitmap& source);
  // `source` stretched onto `dest`. Along each axis destination pixel i of n takes source
  // pixel floor((2i + 1) * m / (2n)) of m, the one under its centre: on a 24-bit target
  // pixels are repeated or dropped, never blended. On a 1-bit target black takes
  // precedence: a pixel is black when any source pixel mapping onto it is black (source
  // pixel s maps onto floor((2s + 1) * n / (2m)) when shrinking); when enlarging that is
  // the nearest pixel again. "Black" is the darker table entry; colours of a source of the
  // other depth take the nearer table colour first.
  void StretchDraw(const Rect& dest, const Bitmap& source);
  // The `sourceRect` part of `source` onto `dest`, by the same rules; destination pixels
  // whose source pixel lies outside `source` stay as they are. Empty or reversed
  // rectangles copy nothing.
  void CopyRect(const Rect& dest, const Bitmap& source, const Rect& sourceRect);

 private:
  Bitmap* target_;
  Point penPos_{};
};
