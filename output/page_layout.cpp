/*
 * Places the output picture on the page, once in preview pixels and once in printer dots. Both
 * functions turn pixel counts into physical size by dividing by a resolution, then centre the
 * result by taking half the difference and half the sum of the sides. They keep no state.
 */
#include "output/page_layout.h"

#include <cmath>

#include "common/checked_math.h"

namespace {

constexpr long double kPreviewPpi = 25.0L;

// The real's integer part, toward zero, and its rounding, as places on the page.
int32_t Trunc(long double v) { return PicturePlace(TruncTowardZero(v), "page place"); }
int32_t Round(long double v) { return PicturePlace(RoundHalfEven(v), "page place"); }

}  // namespace

PagePreview PagePreviewLayout(int32_t pageWidth, int32_t pageHeight, Fixed4 printerDpi,
                              int32_t pictureWidth, int32_t pictureHeight, Fixed4 outputPpi) {
  const long double dpi = printerDpi.ToReal();
  const long double ppi = outputPpi.ToReal();
  PagePreview p;
  // A 4800 × 6300 dot page at 600 dpi is 8 × 10.5 inches, so 200 × 262 here (262.5 goes to even),
  // with left 142 and top 115.
  const int32_t iw = Round(CheckedDivide(pageWidth, dpi) * kPreviewPpi);
  const int32_t ih = Round(CheckedDivide(pageHeight, dpi) * kPreviewPpi);
  const int32_t left = Trunc((kPreviewWindowWidth - iw) / 2.0L);
  const int32_t top = Trunc((kPreviewWindowHeight - ih) / 2.0L);
  p.image = Rect{left, top, left + iw, top + ih};

  const int32_t pw = Trunc(CheckedDivide(pictureWidth, ppi) * kPreviewPpi);
  const int32_t ph = Trunc(CheckedDivide(pictureHeight, ppi) * kPreviewPpi);
  p.outline = Rect{Round(iw / 2.0L - pw / 2.0L), Round(ih / 2.0L - ph / 2.0L),
                   Round(iw / 2.0L + pw / 2.0L), Round(ih / 2.0L + ph / 2.0L)};

  // A picture exactly one inch larger than the page does not count as over.
  p.sizeOver = pictureWidth / ppi - 1 > pageWidth / dpi ||
               pictureHeight / ppi - 1 > pageHeight / dpi;
  return p;
}

Rect PrintRectangle(int32_t pageWidth, int32_t pageHeight, Fixed4 printerDpi,
                    int32_t pictureWidth, int32_t pictureHeight, Fixed4 outputPpi) {
  // Printer dots per picture pixel: 600 dpi over 300 ppi gives 2, so 1000 pixels on a 4800 dot
  // page span 1400 to 3400.
  const long double s = CheckedDivide(printerDpi.ToReal(), outputPpi.ToReal());
  const long double w = pictureWidth * s, h = pictureHeight * s;
  return Rect{Round((pageWidth - w) / 2), Round((pageHeight - h) / 2),
              Round((w + pageWidth) / 2), Round((h + pageHeight) / 2)};
}
