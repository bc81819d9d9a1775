/*
 * Turns print sizes into a crop frame and cuts the picture to it. Frame inches are fitted into an
 * area of pw × ph; the resulting frame can be shrunk or enlarged in steps, outlined on an overlay
 * and, with an offset, turned into the origin at which CropPlacedInto copies the source. Nothing
 * is kept between calls.
 */
#include "picture/crop_frame.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "common/checked_math.h"
#include "common/defaults.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"

Fixed4 FrameInch(long double outputInches, Fixed4 zeroSubstitute, std::string_view side) {
  const long double sum = outputInches + 0.5L;
  if (sum == 0) return zeroSubstitute;
  // Written as a negated test so that NaN is refused too. An output of 6 inches passes and is held
  // as 6.5.
  if (!(sum > 0) || sum * 10000.0L > Fixed4::kHeldLimit)
    throw EConvertError("The output " + std::string(side) + " of " + FloatToStr(outputInches) +
                        " inch cannot be printed: it must be at least -0.5 inch");
  return Fixed4::FromReal(sum);
}

Fixed4 OpenLensLpi(long double lpi, int32_t adjustment) {
  const long double scaled = std::nearbyint(lpi * 10000.0L);
  if (!(std::fabs(scaled) < Fixed4::kHeldLimit)) throw EInvalidOp();
  int64_t first = static_cast<int64_t>(scaled);
  // Tested after rounding, so 0.00004 also takes the default. Each adjustment step adds 0.01:
  // 60.05 with adjustment 3 gives 60.08.
  if (first == 0) first = kDefaultLensLpi.raw;
  return Fixed4::FromRaw(first + int64_t{100} * adjustment);
}

bool IsJpegFileName(std::string_view name) {
  std::string ext = ExtractFileExt(name);
  // tolower is undefined for a negative char, which a non-ASCII name can hold, hence the cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".jpg" || ext == ".jpeg";
}

CropFrameSize FitFrame(int32_t pw, int32_t ph, Fixed4 frameWidthInch, Fixed4 frameHeightInch) {
  const long double a = static_cast<long double>(pw) / ph;
  const long double fw = frameWidthInch.ToReal(), fh = frameHeightInch.ToReal();
  // A 400 × 300 area is wider than a 6 × 6 inch frame, so the height limits it: 300 × 300.
  if (a > fw / fh) return CropFrameSize{HeldRoundInt32(ph * fw / fh), ph};
  return CropFrameSize{pw, HeldRoundInt32(pw * fh / fw)};
}

Fixed4 CropScaleFor(int32_t pw, int32_t ph, int32_t iw, int32_t ih) {
  const long double a = static_cast<long double>(pw) / ph;
  // Takes the larger of the two ratios, so the scaled picture covers the whole area: 1600 × 900
  // over 400 × 300 gives 300 / 900, about 533 × 300.
  if (static_cast<long double>(iw) / ih > a)
    return Fixed4::FromRealHeld(static_cast<long double>(ph) / ih);
  return Fixed4::FromRealHeld(static_cast<long double>(pw) / iw);
}

CropFrameSize ShrinkFrame(CropFrameSize frame) {
  // A width of 200 still shrinks, to 180; after that the frame stays as it is.
  if (frame.width < 200) return frame;
  return CropFrameSize{HeldRoundInt32(9.0L * frame.width / 10),
                       HeldRoundInt32(9.0L * frame.height / 10)};
}

CropFrameSize EnlargeFrame(CropFrameSize frame, CropFrameSize largest) {
  const CropFrameSize grown{HeldRoundInt32(11.0L * frame.width / 10),
                            HeldRoundInt32(11.0L * frame.height / 10)};
  // Only the width is compared, but both sides of the largest frame are taken, which ends the
  // growth at its exact proportions.
  return grown.width > largest.width ? largest : grown;
}

Rect FrameRect(int32_t pw, int32_t ph, CropFrameSize frame) {
  return Rect{HeldRoundInt32((static_cast<long double>(pw) - frame.width) / 2),
              HeldRoundInt32((static_cast<long double>(ph) - frame.height) / 2),
              HeldRoundInt32((static_cast<long double>(pw) + frame.width) / 2),
              HeldRoundInt32((static_cast<long double>(ph) + frame.height) / 2)};
}

int32_t BlackPenWidth(int32_t pw) { return HeldRoundInt32(pw / 50.0L); }
int32_t YellowPenWidth(int32_t pw) { return HeldRoundInt32(pw / 100.0L); }

void DrawFrameOverlay(Bitmap& overlay, CropFrameSize frame) {
  overlay.FillBytes(0xFF);
  const int32_t pw = overlay.Width();
  const Rect r = FrameRect(pw, overlay.Height(), frame);
  Canvas canvas(overlay);
  // Without the clear brush the second rectangle would fill over the inner half of the black line.
  canvas.brush.style = BrushStyle::Clear;
  canvas.pen = Pen{clBlack, BlackPenWidth(pw)};
  canvas.Rectangle(r);
  // Drawn second and half as wide, on the same edges: at pw 400, 4 yellow pixels over 8 black
  // ones.
  canvas.pen = Pen{RGBColor(255, 255, 0), YellowPenWidth(pw)};
  canvas.Rectangle(r);
}

Point CropOrigin(CropFrameSize frame, int32_t pw, int32_t ph, int32_t dx, int32_t dy,
                 Fixed4 cropScale) {
  const long double scale = cropScale.ToReal();
  // Frame 300, pw 400, dx 10 and scale 0.5 give -50 - 5 = -55, so the crop starts at source column
  // 55.
  return Point{HeldRoundInt32((static_cast<long double>(frame.width) - pw) / 2 - dx * scale),
               HeldRoundInt32((static_cast<long double>(frame.height) - ph) / 2 - dy * scale)};
}

void CropPlacedInto(const Bitmap& source, CropFrameSize frame, Point origin, Bitmap& work) {
  work.Reshape(frame.width, frame.height);
  const size_t stride = work.Stride();
  // The source columns that land inside the working picture, as working columns x0..x1.
  const int64_t x0 = std::clamp<int64_t>(origin.x, 0, frame.width);
  // The lower bound x0 makes a source wholly outside the frame an empty span, not a negative one.
  const int64_t x1 = std::clamp<int64_t>(int64_t(origin.x) + source.Width(), x0, frame.width);
  for (int32_t y = 0; y < frame.height; ++y) {
    uint8_t* row = work.ScanLine(y);
    const int64_t sy = int64_t(y) - origin.y;
    if (sy < 0 || sy >= source.Height() || x0 == x1) {
      std::memset(row, 0xFF, stride);
      continue;
    }
    std::memset(row, 0xFF, size_t(x0) * 3);
    std::memcpy(row + x0 * 3, source.ScanLine(int32_t(sy)) + (x0 - origin.x) * 3,
                size_t(x1 - x0) * 3);
    // Runs to the stride, so the row padding is set as well.
    std::memset(row + x1 * 3, 0xFF, stride - size_t(x1) * 3);
  }
}

Bitmap CopyReusing(const Bitmap& source, Bitmap&& spare) {
  Bitmap copy = std::move(spare);
  copy.Reshape(source.Width(), source.Height(), source.Format());
  if (copy.ByteSize()) std::memcpy(copy.Bits(), source.Bits(), copy.ByteSize());
  copy.SetPaletteEntry(0, source.PaletteEntry(0));
  copy.SetPaletteEntry(1, source.PaletteEntry(1));
  return copy;
}
