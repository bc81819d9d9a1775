// The picture a transparent overlay paints (the crop frame over a 12-megapixel photograph)
// is rebuilt whenever the overlay changes: every pixel of the transparent colour becomes
// fully transparent. Measured against copying the same number of output bytes.
#include <cstring>
#include <vector>

#include <QImage>

#include "bench/support/bench_main.h"
#include "platform/forms/qt_support.h"

namespace {

constexpr int32_t kWidth = 4000, kHeight = 3000;

const Bitmap& Overlay() {
  static const Bitmap overlay = [] {
    Bitmap b(kWidth, kHeight);  // white, with a black and yellow frame as the crop draws it
    for (int32_t y = 0; y < kHeight; ++y) {
      uint8_t* row = b.ScanLine(y);
      for (int32_t x = 0; x < kWidth; ++x) {
        const bool frame = (x > 900 && x < 1000) || (x > 3000 && x < 3100) || y < 80 || y > 2920;
        if (frame) row[3 * x] = 0;
      }
    }
    return b;
  }();
  return overlay;
}

void TransparentOverlay(benchmark::State& state) {
  const Bitmap& b = Overlay();
  for (auto _ : state) {
    QImage image = TransparentImage(b, clWhite);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void TransparentOverlayFloor(benchmark::State& state) {
  const size_t bytes = size_t(kWidth) * kHeight * 4;
  std::vector<uint8_t> source(bytes, 0xFF);
  for (auto _ : state) {
    std::vector<uint8_t> out(bytes);
    std::memcpy(out.data(), source.data(), bytes);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(TransparentOverlay)->Name("transparent_overlay")->Unit(benchmark::kMillisecond);
BENCHMARK(TransparentOverlayFloor)->Name("transparent_overlay/floor")->Unit(benchmark::kMillisecond);
