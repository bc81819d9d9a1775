#include "output/interlace.h"
#include "render/fpu.h"

OutputSize OutputPixelSize(Fixed4 frameWidthInch, Fixed4 frameHeightInch, Fixed4 outputPpi) {
  const long double ppi = static_cast<long double>(outputPpi.raw);
  auto pixels = [&](Fixed4 inches) {
    return int32_t(CheckedRound(static_cast<long double>(inches.raw - 5000) * ppi /
                                100000000.0L));
  };
  return OutputSize{pixels(frameWidthInch), pixels(frameHeightInch)};
}
