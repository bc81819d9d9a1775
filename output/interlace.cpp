#include "output/interlace.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/errors.h"
#include "common/checked_math.h"
#include "common/parallel.h"
#include "render/views.h"

namespace {

// Where each output pixel of one axis comes from when a picture of `from` pixels is
// stretched over `to` pixels with nearest-pixel sampling: the pixel under the centre,
// floor((2i + 1) × from / (2 × to)), as the canvas's stretch-draw takes it.
std::vector<int64_t> NearestPixels(int64_t to, int64_t from) {
  std::vector<int64_t> pick(size_t(std::max<int64_t>(to, 0)));
  for (int64_t i = 0; i < to; ++i)
    pick[size_t(i)] = int64_t((__int128(2 * i + 1) * from) / (__int128(2) * to));
  return pick;
}

// Copies the strips of one view from its resampled row into the output row: columns
// start, start + step, ... each `strip` wide, the last clipped at the right edge.
inline void CopyStrips(const uint8_t* src, uint8_t* dst, int64_t start, int64_t step,
                       int64_t strip, int64_t width) {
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

// `view` stretched over the whole of `resampled` (nearest pixel, never blended), each row
// copied into the output strips of view `start` while it is still in the cache. Bands of
// rows run on all processors.
void ResampleAndInterlace(const Bitmap& view, Bitmap& resampled, Bitmap& interlaced,
                          int64_t start, int64_t step, int64_t strip) {
  const int64_t width = resampled.Width(), height = resampled.Height();
  if (resampled.Empty()) return;
  if (view.Format() != PixelFormat::Bits24) {
    // Another kind of picture: the canvas knows how to draw it.
    Canvas canvas(resampled);
    canvas.StretchDraw(Rect{0, 0, resampled.Width(), resampled.Height()}, view);
    ParallelFor(height, 16, [&](int64_t first, int64_t end) {
      for (int64_t y = first; y < end; ++y)
        CopyStrips(resampled.ScanLine(int32_t(y)), interlaced.ScanLine(int32_t(y)), start, step,
                   strip, width);
    });
    return;
  }
  const std::vector<int64_t> rows = NearestPixels(height, view.Height());
  std::vector<int64_t> columns = NearestPixels(width, view.Width());
  const bool sameWidth = width == view.Width();
  for (int64_t& c : columns) c *= 3;
  ParallelFor(height, 16, [&](int64_t first, int64_t end) {
    for (int64_t y = first; y < end; ++y) {
      const uint8_t* src = view.ScanLine(int32_t(rows[size_t(y)]));
      uint8_t* row = resampled.ScanLine(int32_t(y));
      if (sameWidth) {
        std::memcpy(row, src, size_t(3 * width));
      } else {
        for (int64_t x = 0; x < width; ++x) {
          const uint8_t* p = src + columns[size_t(x)];
          row[3 * x] = p[0];
          row[3 * x + 1] = p[1];
          row[3 * x + 2] = p[2];
        }
      }
      CopyStrips(row, interlaced.ScanLine(int32_t(y)), start, step, strip, width);
    }
  });
}

}  // namespace

Bitmap InterlaceViews(Tviews& viewBitmaps, const InterlaceSettings& settings) {
  // A size that cannot be made refuses before anything is freed or written.
  const OutputSize size =
      OutputPixelSize(settings.frameWidthInch, settings.frameHeightInch, settings.outputPpi);
  viewBitmaps.clear();
  const int32_t count = settings.viewCount;
  const int32_t strip = std::max(settings.stripWidth, 1);

  Bitmap resampled(size.width, size.height);
  // Every column belongs to the strips of exactly one view, so with views to copy from
  // the output needs no white fill first; only its row padding is set.
  Bitmap interlaced = count >= 1 ? Bitmap::Uninitialized(size.width, size.height)
                                 : Bitmap(size.width, size.height);
  const int64_t width = interlaced.Width();
  for (int32_t y = 0; y < interlaced.Height(); ++y)
    std::memset(interlaced.ScanLine(y) + 3 * width, 0xFF, interlaced.Stride() - 3 * size_t(width));
  const int64_t step = int64_t(count) * strip;

  // Each view is resampled, its strips go into the output at once, and the resampled view
  // is written while the next view file is read; only the file keeps the resampled view,
  // so one is in memory at a time. The writes and reads go in the order of the views: a
  // failure of one leaves the files before it written.
  Bitmap view;
  if (count >= 1) view = LoadBitmapFile(DataViewFileName(settings.workFolder, 1));
  for (int32_t n = 1; n <= count; ++n) {
    ResampleAndInterlace(view, resampled, interlaced, int64_t(n - 1) * strip, step, strip);
    view = Bitmap();
    ParallelTasks(n < count ? 2 : 1, [&](int64_t task) {
      if (task == 0)
        SaveBitmapFile(resampled, ResampledViewFileName(settings.workFolder, n));
      else
        view = LoadBitmapFile(DataViewFileName(settings.workFolder, n + 1));
    });
  }
  return interlaced;
}
