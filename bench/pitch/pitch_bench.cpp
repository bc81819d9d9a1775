// The Render button's work on an A4 page: the pattern, and apart from it its 100
// pixels-per-inch preview, each measured against clearing as many bytes as the pattern
// holds. Renders follow one another as a user's do, each drawing over the last pattern;
// the first, whose memory the system still has to provide, is made before the timing
// starts.
#include <cstring>
#include <memory>
#include <string>

#include "bench/support/bench_main.h"
#include "pitchtest/pitch_pattern.h"

namespace {

constexpr int32_t kWidthCm = 21, kHeightCm = 29, kRows = 11, kStep = 10;
const Fixed4 kLens = Fixed4::FromInt(40);

void Render(benchmark::State& state, int32_t dpi) {
  auto pattern = std::make_unique<PitchPatternState>();
  RenderPitchPattern(*pattern, dpi, kWidthCm, kHeightCm, kLens, kStep, kRows);
  for (auto _ : state) {
    RenderPitchPattern(*pattern, dpi, kWidthCm, kHeightCm, kLens, kStep, kRows);
    benchmark::DoNotOptimize(pattern->PatternPicture->Bits());
    benchmark::ClobberMemory();
  }
}

// The preview the Render button shows next: it reads the whole pattern once more.
void Preview(benchmark::State& state, int32_t dpi) {
  auto pattern = std::make_unique<PitchPatternState>();
  RenderPitchPattern(*pattern, dpi, kWidthCm, kHeightCm, kLens, kStep, kRows);
  for (auto _ : state) {
    Bitmap preview = PitchPreview(*pattern->PatternPicture, dpi);
    benchmark::DoNotOptimize(preview.Bits());
    benchmark::ClobberMemory();
  }
}

void Clear(benchmark::State& state, int32_t dpi) {
  const PitchQuantities q = ComputePitchQuantities(dpi, kWidthCm, kHeightCm, kLens, kStep, kRows);
  const size_t bytes = Bitmap::StrideFor(q.PW, PixelFormat::Bits1) * size_t(q.PH);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[bytes]);
  std::memset(buffer.get(), 0, bytes);
  for (auto _ : state) {
    std::memset(buffer.get(), 0xFF, bytes);
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
  }
}

const bool registered = [] {
  for (int32_t dpi : {4800, 1200}) {
    const std::string name = "pitch-" + std::to_string(dpi);
    benchmark::RegisterBenchmark(name.c_str(), Render, dpi)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(dpi == 4800 ? 5 : 40)
        ->UseRealTime();
    benchmark::RegisterBenchmark((name + "/floor").c_str(), Clear, dpi)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const std::string preview = "pitch-preview-" + std::to_string(dpi);
    benchmark::RegisterBenchmark(preview.c_str(), Preview, dpi)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(dpi == 4800 ? 5 : 40)
        ->UseRealTime();
    benchmark::RegisterBenchmark((preview + "/floor").c_str(), Clear, dpi)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
