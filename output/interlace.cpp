#include "output/interlace.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/errors.h"
#include "common/checked_math.h"
#include "render/views.h"

Bitmap InterlaceViews(Tviews& viewBitmaps, const InterlaceSettings& settings) {
  // A size that cannot be made refuses before anything is freed or written.
  const OutputSize size =
      OutputPixelSize(settings.frameWidthInch, settings.frameHeightInch, settings.outputPpi);
  viewBitmaps.clear();
  const int32_t count = settings.viewCount;
  const int32_t strip = std::max(settings.stripWidth, 1);

  // Resample every view to the output size; only the files keep them.
  Bitmap resampled(size.width, size.height);
  {
    const Rect whole{0, 0, resampled.Width(), resampled.Height()};
    for (int32_t n = 1; n <= count; ++n) {
      const Bitmap view = LoadBitmapFile(DataViewFileName(settings.workFolder, n));
      Canvas canvas(resampled);
      canvas.StretchDraw(whole, view);
      SaveBitmapFile(resampled, ResampledViewFileName(settings.workFolder, n));
    }
  }

  // Every column belongs to the strips of exactly one view, so with views to copy from
  // the output needs no white fill first; only its row padding is set.
  Bitmap interlaced = count >= 1 ? Bitmap::Uninitialized(size.width, size.height)
                                 : Bitmap(size.width, size.height);
  const int64_t width = interlaced.Width();
  for (int32_t y = 0; y < interlaced.Height(); ++y)
    std::memset(interlaced.ScanLine(y) + 3 * width, 0xFF, interlaced.Stride() - 3 * size_t(width));
  const int64_t step = int64_t(count) * strip;
  for (int32_t n = 1; n <= count; ++n) {
    resampled = Bitmap();  // never two resampled views at once
    resampled = LoadBitmapFile(ResampledViewFileName(settings.workFolder, n));
    if (resampled.Format() != PixelFormat::Bits24 || resampled.Width() != interlaced.Width() ||
        resampled.Height() != interlaced.Height())
      throw EInvalidGraphic();
    const int64_t start = int64_t(n - 1) * strip;
    for (int32_t y = 0; y < interlaced.Height(); ++y) {
      const uint8_t* src = resampled.ScanLine(y);
      uint8_t* dst = interlaced.ScanLine(y);
      if (strip == 1) {
        for (int64_t x = start; x < width; x += step) {
          dst[3 * x] = src[3 * x];
          dst[3 * x + 1] = src[3 * x + 1];
          dst[3 * x + 2] = src[3 * x + 2];
        }
      } else {
        for (int64_t x = start; x < width; x += step)
          std::memcpy(dst + 3 * x, src + 3 * x, size_t(3 * (std::min(x + strip, width) - x)));
      }
    }
  }
  return interlaced;
}
