/*
 * Widens a picture by four steps of one view count each, blackens a bar in each step, and later
 * cuts the band off by its recorded width.
 */
#include "output/alignment_bars.h"

#include <algorithm>
#include <cstring>

#include "common/checked_math.h"
#include "output/interlace.h"

void AddAlignmentBars(Bitmap& picture, int32_t viewCount) {
  const int32_t a = viewCount;
  const int32_t b = viewCount / 2;
  const int32_t height = picture.Height();
  const int32_t widened =
      PictureSide(int64_t{picture.Width()} + 4 * int64_t{a}, "output width with the alignment bars");
  picture.SetSize(widened, height);  // the new columns are white
  // With 7 views a picture 100 wide becomes 128; bars 3 columns wide start at 124, 117, 110 and
  // 103, and column 127 stays white.
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t left = std::max(widened - k * a - b - 1, 0);
    const int32_t right = std::min(widened - k * a - 1, picture.Width());
    if (left >= right) continue;
    for (int32_t y = 0; y + 1 < height; ++y)
      std::memset(picture.ScanLine(y) + 3 * size_t(left), 0, 3 * size_t(right - left));
  }
}

void SetAlignmentBand(Bitmap& picture, int32_t& bandWidth, bool bars, int32_t viewCount) {
  if (bars == (bandWidth > 0)) return;
  if (bars) {
    const int32_t before = picture.Width();
    AddAlignmentBars(picture, viewCount);
    // Measured rather than recomputed later, so the cut still fits after the view count has
    // changed.
    bandWidth = picture.Width() - before;
    return;
  }
  picture.CropInPlace(0, 0, std::max(picture.Width() - bandWidth, 0), picture.Height());
  bandWidth = 0;
}
