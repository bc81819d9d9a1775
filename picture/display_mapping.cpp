/*
 * Fits a picture into a control by its tighter side, and inverts that fit to find the picture
 * pixel under a control pixel.
 */
#include "picture/display_mapping.h"

#include "common/checked_math.h"

DisplayMapping ComputeDisplayMapping(int32_t W, int32_t H, int32_t Iw, int32_t Ih) {
  const long double w = W, h = H, iw = Iw, ih = Ih;
  DisplayMapping m;
  if (w / h >= iw / ih) {
    m.scale = Fixed4::FromRealHeld(w / iw);
    m.offsetX = Fixed4{};
    // Uses the stored, rounded scale that MapToPicture multiplies by. For 3000 × 2000 in 600 × 600
    // the scale is 5 and offsetY is 100.
    m.offsetY = Fixed4::FromRealHeld((ih - h / m.scale.ToReal()) / 2.0L);
  } else {
    m.scale = Fixed4::FromRealHeld(h / ih);
    m.offsetX = Fixed4::FromRealHeld((iw - w / m.scale.ToReal()) / 2.0L);
    m.offsetY = Fixed4{};
  }
  return m;
}

Point MapToPicture(const DisplayMapping& mapping, int32_t x, int32_t y) {
  const long double scale = mapping.scale.ToReal();
  return Point{HeldRoundInt32((x - mapping.offsetX.ToReal()) * scale),
               HeldRoundInt32((y - mapping.offsetY.ToReal()) * scale)};
}

int32_t ZoomedLength(int32_t length, bool in) {
  return HeldRoundInt32(in ? length * 1.5L : length / 1.5L);
}
