#include <algorithm>
#include <cstring>

#include "common/checked_math.h"
#include "common/parallel.h"
#include "render/views.h"

MarginTrim MarginTrimFor(int32_t width, int32_t height, Fixed4 frameWidthInch,
                         Fixed4 frameHeightInch) {
  const long double w = width, h = height;
  const long double f = static_cast<long double>(frameWidthInch.raw);
  const long double g = static_cast<long double>(frameHeightInch.raw);
  // A frame under half an inch leaves a negative print size, and frame sizes far from any
  // print leave sizes or margins beyond 32 bits: both refuse here, before the cut is made.
  auto side = [](long double v, const char* what) { return PictureSide(RoundHalfEven(v), what); };
  auto place = [](long double v, const char* what) { return PicturePlace(RoundHalfEven(v), what); };
  MarginTrim trim;
  trim.width = side(CheckedDivide(w * (f - 5000.0L), f), "trimmed width");
  trim.height = side(CheckedDivide(h * (g - 5000.0L), g), "trimmed height");
  trim.offsetX = place(CheckedDivide(w, f) / 4.0L * 10000.0L, "left margin of the trim");
  trim.offsetY = place(CheckedDivide(h, g) / 4.0L * 10000.0L, "top margin of the trim");
  return trim;
}

namespace {

// Whether the view, drawn at (-offsetX, -offsetY), covers the whole cut.
bool Covers(const Bitmap& view, const MarginTrim& trim) {
  return trim.offsetX >= 0 && trim.offsetY >= 0 &&
         int64_t(trim.offsetX) + trim.width <= view.Width() &&
         int64_t(trim.offsetY) + trim.height <= view.Height();
}

}  // namespace

void TrimViews(Tviews& views, const MarginTrim& trim) {
  // When every view covers the cut, what the cut held before does not matter: each view is
  // cut straight out of itself.
  const bool allCover = std::all_of(views.begin(), views.end(),
                                    [&](const Bitmap& v) { return Covers(v, trim); });
  if (allCover && trim.width > 0 && trim.height > 0) {
    // In place: the views keep their memory for the next render's views of this size. A
    // cut in place moves each row over rows above it that are still to be read, so the
    // rows of one view go in order and the views run side by side.
    ParallelTasks(int64_t(views.size()), [&](int64_t v) {
      views[size_t(v)].CropInPlace(trim.offsetX, trim.offsetY, trim.width, trim.height);
    });
    return;
  }
  Bitmap cut(trim.width, trim.height);
  for (Bitmap& view : views) {
    // The view drawn unscaled with its top-left corner at (-offsetX, -offsetY), clipped.
    const int64_t left = std::max<int64_t>(0, -int64_t(trim.offsetX));
    const int64_t top = std::max<int64_t>(0, -int64_t(trim.offsetY));
    const int64_t right = std::min<int64_t>(cut.Width(), int64_t(view.Width()) - trim.offsetX);
    const int64_t bottom =
        std::min<int64_t>(cut.Height(), int64_t(view.Height()) - trim.offsetY);
    if (left < right && top < bottom) {
      ParallelFor(bottom - top, 16, [&](int64_t first, int64_t end) {
        for (int64_t y = top + first; y < top + end; ++y) {
          const uint8_t* src = view.ScanLine(int32_t(y + trim.offsetY));
          std::memcpy(cut.ScanLine(int32_t(y)) + 3 * left, src + 3 * (left + trim.offsetX),
                      size_t(3 * (right - left)));
        }
      });
    }
    view = cut;
  }
}
