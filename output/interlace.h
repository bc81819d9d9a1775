#pragma once
// The interlaced output picture: every view file resampled to the physical output size and
// the views' columns laid side by side under each lens, and the optional alignment bars.
#include <cstdint>
#include <string>

#include "common/defaults.h"
#include "common/fixed4.h"
#include "common/path_names.h"
#include "common/types.h"
#include "platform/graphics/bitmap.h"

// The output size in pixels: Round((FrameWidthInch - 0.5) × OutputPpi) by
// Round((FrameHeightInch - 0.5) × OutputPpi), from the stored integers,
// (f - 5000) × ppi / 100000000 in extended precision, rounded once, half to even. A side
// that is negative (a frame under half an inch) or beyond 32 bits raises ESizeLimit, naming
// it and its value.
struct OutputSize {
  int32_t width = 0;
  int32_t height = 0;
};
OutputSize OutputPixelSize(Fixed4 frameWidthInch, Fixed4 frameHeightInch, Fixed4 outputPpi);

struct InterlaceSettings {
  int32_t viewCount = kDefaultViewCount;  // ViewCount, taken once
  Fixed4 frameWidthInch;        // FrameWidthInch
  Fixed4 frameHeightInch;       // FrameHeightInch
  Fixed4 outputPpi;             // OutputPpi
  int32_t stripWidth = 1;       // StripWidth; a width below 1 counts as 1
  std::string workFolder{kWorkFolder};
};

// Frees the views (interlacing reads the view files, not the views), resamples each
// x<n>.bmp of the data folder to outW × outH with nearest-pixel sampling into v<n>.bmp and
// copies view n's strips of StripWidth columns into the output: output column c comes from
// view (c div StripWidth) mod N + 1. The work goes by bands of rows, all views and bands at
// once, so no resampled view is ever whole in memory. Returns the new interlaced picture.
// On a failure (a view file that cannot be read, a resampled one that cannot be written) it
// raises the platform's error as if the views were done one after another: the resampled
// files of the views before it are in place, none after it appears or changes, no name
// holds a part of a file, and no picture results. An output size that cannot be made raises
// ESizeLimit first, and resampled files that do not fit on the drive "Disk full", both with
// the views still there and no file written.
Bitmap InterlaceViews(Tviews& viewBitmaps, const InterlaceSettings& settings);

// Widens `picture` (W × H) by 4 × N white columns and draws four black bars N div 2 wide
// whose left edges lie N columns apart, in rows 0..H - 2; the band's last column and its
// bottom row stay white. A widened width beyond 32 bits raises ESizeLimit, the picture kept.
void AddAlignmentBars(Bitmap& picture, int32_t viewCount);
