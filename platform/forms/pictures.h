#pragma once
// Pictures and shapes: controls that show a bitmap or draw a rectangle.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/forms/controls.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

class QPainter;

// A picture control. It shows its own copy of a bitmap: unscaled at its top-left corner
// (or centred with Center), or with Stretch fitted to the control, the ratio kept with
// Proportional (Proportional alone also shrinks a picture larger than the control). With
// Transparent, the pixels of the transparent colour are not drawn and what lies beneath
// shows through. Canvas() draws on the picture it shows.
//
// What it paints is a fitted copy: the region of the picture inside the control, at the size
// it is shown, made by the canvas's stretch (colours take the nearest pixel, never blended;
// a shrunk 1-bit picture keeps every black pixel, black taking precedence). The copy is made
// when the control first paints after a change of the picture, of how it is fitted
// (Stretch, Proportional, Center, Transparent) or of the control's size, and kept; moving
// the control or painting it again makes nothing anew. So a picture of any size shows at
// the cost of the control's pixels, and no full-size copy of the picture is held beside the
// picture itself. A control zoomed far larger than any screen holds the copy of the region
// in view only, made anew as other regions come into view.
class Image : public Control {
 public:
  explicit Image(WinControl* parent);
  ~Image() override;

  const Bitmap& Picture() const { return picture_; }
  // Changes the shown picture in place: `edit` gets the picture, and once it has returned
  // (or thrown) the control shows the picture as edited. No reference to the picture
  // outlives the edit, so what is shown cannot miss a change.
  void EditPicture(const std::function<void(Bitmap&)>& edit);
  // A copy of `picture`; a picture of the same size and format is copied into the memory the
  // control already holds.
  void SetPicture(const Bitmap& picture);
  void SetPicture(Bitmap&& picture);
  // For pictures shown briefly and then replaced, such as the frames of an animation: the
  // control's picture becomes `picture` fitted to where the control would show it now, so
  // that no full-size copy is made. Picture() is then the fitted copy (the size of the
  // region of DestRect inside the control), which shows exactly as `picture` would; a later
  // change of the control's size shows that copy stretched.
  void SetPictureFitted(const Bitmap& picture);
  void ClearPicture();

  // A canvas on the shown picture. Its pen, brush, font and pen position stay from one use
  // to the next, also when the picture is replaced. When the control shows no picture, the
  // first use gives it a white 24-bit picture of the control's size. Each call counts as a
  // change of the picture, which is shown anew at the next paint: draw through a fresh call
  // in each handler, never through a reference kept across a wait for messages.
  ::Canvas& Canvas();

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // The colour left out when transparent; unless set, the colour of the picture's
  // bottom-left pixel.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);

  // Where the picture lies, in client pixels.
  Rect DestRect() const;
  // How many fitted copies the control has made, for tests and benchmarks.
  int64_t FittedCopiesMade() const { return fittedMade_; }

 private:
  struct Fitted;
  Rect DestRectFor(int64_t width, int64_t height) const;
  void Changed();
  void Paint(QPainter& p);
  void MakeFitted(const Rect& dest, const Rect& area);
  Bitmap picture_;
  std::unique_ptr<::Canvas> canvas_;
  std::unique_ptr<Fitted> fitted_;
  int64_t fittedMade_ = 0;
  // The bottom-left pixel of the picture SetPictureFitted was given.
  std::optional<TColor> fittedKey_;
  bool stretch_ = false;
  bool proportional_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool fixedTransparentColor_ = false;
  TColor transparentColor_ = clWhite;
};

enum class TShapeType { stRectangle };
enum class TPenStyle { psSolid, psClear };

// A rectangle drawn with a pen and filled with a brush, inside the control's bounds.
class Shape : public Control {
 public:
  explicit Shape(WinControl* parent);

  TShapeType ShapeType() const { return shape_; }
  void SetShapeType(TShapeType shape);
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor color);
  int32_t PenWidth() const { return penWidth_; }
  void SetPenWidth(int32_t width);
  TPenStyle PenStyle() const { return penStyle_; }
  void SetPenStyle(TPenStyle style);
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color);
  ::BrushStyle GetBrushStyle() const { return brushStyle_; }
  void SetBrushStyle(::BrushStyle style);

 private:
  void Paint(QPainter& p);
  TShapeType shape_ = TShapeType::stRectangle;
  TColor penColor_ = clBlack;
  int32_t penWidth_ = 1;
  TPenStyle penStyle_ = TPenStyle::psSolid;
  TColor brushColor_ = clWhite;
  ::BrushStyle brushStyle_ = ::BrushStyle::Solid;
};
