#pragma once
// The crop frame and the numbers fixed when a picture is opened, on plain numbers and
// pictures: the output size with its margin, the frame of the output's aspect fitted into
// the picture, the overlay that shows it, shrinking and enlarging it, and where the crop
// takes it from. Quotients are extended precision, roundings half to even.
#include <cstdint>
#include <string_view>

#include "common/fixed4.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"

// ---- Opening ----

// One side of the output plus half an inch of margin, as Fixed4. A sum of exactly 0 (an
// output side of -0.5 inch) gives `zeroSubstitute` (4.0 for the width, 6.0 for the height).
// Raises EConvertError for a sum below 0: no frame and no output of that size exist.
Fixed4 FrameInch(long double outputInches, Fixed4 zeroSubstitute, std::string_view side);

// The lens pitch fixed at the open: Round(lpi × 10000), 600040 (60.004 LPI) when that is 0,
// plus the adjustment in hundredths of an LPI.
Fixed4 OpenLensLpi(long double lpi, int32_t adjustment);

// True when the name's extension (from the last point of its file name) is ".jpg" or
// ".jpeg" in any letter case; every other name is read as a BMP picture.
bool IsJpegFileName(std::string_view name);

// ---- The frame ----

struct CropFrameSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const CropFrameSize&, const CropFrameSize&) = default;
};

// The largest frame of the aspect frameWidthInch : frameHeightInch in a pw × ph picture.
CropFrameSize FitFrame(int32_t pw, int32_t ph, Fixed4 frameWidthInch, Fixed4 frameHeightInch);

// Picture pixels per pixel of a control iw × ih that shows the pw × ph picture fitted.
// Quotients the control's size cannot give (a control of no width or height) are held at
// the largest value Fixed4 keeps rather than left undefined.
Fixed4 CropScaleFor(int32_t pw, int32_t ph, int32_t iw, int32_t ih);

// Shrink: × 9/10 each side when the frame is at least 200 wide, else unchanged.
CropFrameSize ShrinkFrame(CropFrameSize frame);
// Enlarge: × 11/10 each side; when the width passes the largest frame's, the largest frame.
CropFrameSize EnlargeFrame(CropFrameSize frame, CropFrameSize largest);

// The frame's rectangle, centred in a pw × ph picture (right and bottom excluded), and the
// widths of its black and yellow pens.
Rect FrameRect(int32_t pw, int32_t ph, CropFrameSize frame);
int32_t BlackPenWidth(int32_t pw);
int32_t YellowPenWidth(int32_t pw);

// The overlay: `overlay` (the picture's size) filled white with the frame drawn centred in
// it, a black outline with a yellow one along its middle.
void DrawFrameOverlay(Bitmap& overlay, CropFrameSize frame);

// ---- The crop ----

// Where the source picture's top-left corner lands in the working picture when the overlay
// lies (dx, dy) screen pixels from the picture control.
Point CropOrigin(CropFrameSize frame, int32_t pw, int32_t ph, int32_t dx, int32_t dy,
                 Fixed4 cropScale);

// `work` becomes a frame.width × frame.height 24-bit picture holding `source` (24-bit)
// placed with its top-left corner at `origin`, pixel for pixel; working pixels with no
// source pixel are white. Each byte is written once: the copied region by row copies, the
// rest by fills. The memory of `work` is kept when it is large enough (the working picture
// of the last crop, about to be replaced).
void CropPlacedInto(const Bitmap& source, CropFrameSize frame, Point origin, Bitmap& work);

// ---- Picture memory ----

// A copy of `source` made in the memory of `spare` (a picture about to be dropped), which
// is enlarged only when too small: pictures of tens of megapixels are replaced again and
// again by others of the same size, and fresh memory costs more to touch than to copy into.
Bitmap CopyReusing(const Bitmap& source, Bitmap&& spare);
