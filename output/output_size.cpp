#include "output/interlace.h"
#include "common/checked_math.h"

OutputSize OutputPixelSize(Fixed4 frameWidthInch, Fixed4 frameHeightInch, Fixed4 outputPpi) {
  const long double ppi = static_cast<long double>(outputPpi.raw);
  auto pixels = [&](Fixed4 inches) {
    return RoundHalfEven(static_cast<long double>(inches.raw - 5000) * ppi / 100000000.0L);
  };
  // Both sides are checked before either is used, so nothing is allocated for a size that
  // cannot be made.
  const int64_t width = pixels(frameWidthInch), height = pixels(frameHeightInch);
  return OutputSize{PictureSide(width, "output width"), PictureSide(height, "output height")};
}
