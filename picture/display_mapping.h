#pragma once
// How a picture fitted into a control (ratio kept, centred) maps control pixels back to
// picture pixels. The crop, the zoom and the path-file loader compute the mapping the same
// way; the path drawing applies it to every point.
#include <cstdint>

#include "common/fixed4.h"
#include "platform/graphics/geometry.h"

struct DisplayMapping {
  Fixed4 scale;    // picture pixels per control pixel
  Fixed4 offsetX;  // empty band left of the fitted picture, control pixels
  Fixed4 offsetY;  // empty band above it; one of the two offsets is always 0
  friend bool operator==(const DisplayMapping&, const DisplayMapping&) = default;
};

// The mapping of a W × H picture shown in an Iw × Ih control. The caller checks that the
// divisors are non-zero (W, H > 0 for the zoom; Ih, H ≠ 0 for the crop and the loader);
// with Iw = 0 the scale overflows, as the stored scale then has no meaning anyway.
DisplayMapping ComputeDisplayMapping(int32_t W, int32_t H, int32_t Iw, int32_t Ih);

// The picture pixel under control pixel (x, y): (x − offsetX) × scale, rounded half to even.
Point MapToPicture(const DisplayMapping& mapping, int32_t x, int32_t y);

// One side of the picture control after a zoom in (× 1.5) or out (÷ 1.5), rounded half to
// even; a side of 1 stays 1 when zoomed out.
int32_t ZoomedLength(int32_t length, bool in);
