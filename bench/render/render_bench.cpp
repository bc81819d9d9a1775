// Each render step on a 4000 × 3000 working picture with 7 views, against a plain memcpy of
// the bytes the step must read and write (the sum of both), measured in the same run; the
// steps that run on all cores also against that memcpy on all cores (and their files
// written and read in parallel), "<name>-all-cores". Each
// step runs a couple of seconds, so that what is measured is a program that has its memory
// already, not the first touch of fresh memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/all_cores.h"
#include "bench/support/bench_main.h"
#include "bench/support/file_floor.h"
#include "bench/support/memory_floor.h"
#include "common/defaults.h"
#include "common/parallel.h"
#include "common/fixed4.h"
#include "common/types.h"
#include "output/interlace.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/file_system.h"
#include "render/depth.h"
#include "render/synthesis.h"
#include "render/views.h"
#include "testing/pictures.h"
#include "testing/temp_drive.h"

namespace {

constexpr int32_t kWidth = 4000;
constexpr int32_t kHeight = 3000;
constexpr int32_t kViews = 7;
constexpr size_t kPixels = size_t(kWidth) * kHeight;

// An 8 × 10 inch print: the frame is half an inch larger each way; 420.028 PPI.
const Fixed4 kFrameWidthInch = Fixed4::FromRaw(85000);
const Fixed4 kFrameHeightInch = Fixed4::FromRaw(105000);
const Fixed4 kOutputPpi = Fixed4::FromRaw(4200280);

Bitmap MakeWorkPicture() { return NoisyShades(kWidth, kHeight, 16, 12, 28); }

// Outlines of a few hundred points in three layers.
Tnlayer MakeLayers() {
  Tnlayer layers(kPathLayerCount);
  auto blob = [](double cx, double cy, double rx, double ry, int points) {
    return WobblyBlob(cx, cy, rx, ry, points, 0.08, 7);
  };
  layers[0].push_back(blob(2000, 1700, 700, 900, 400));     // "Front"
  layers[0].push_back(blob(3300, 600, 300, 250, 200));
  layers[4].push_back(blob(1300, 1200, 1000, 800, 300));    // "5"
  layers[11].push_back(blob(2600, 1300, 1400, 1100, 350));  // "12"
  return layers;
}

struct Scene {
  Bitmap work = MakeWorkPicture();
  Tnlayer layers = MakeLayers();
  MarkerDepths depth = MarkerDepthsFromTops(kDesignMarkerTops);
  Bitmap map = PaintDepthMap(layers, depth, kWidth, kHeight);
  Tbytegrid field;
  Tviews trimmed;
  // The view files live on a drive in memory.
  TempDrive drive{ScratchFolder::MemoryBase(), "parallor-render-bench"};

  Scene() {
    Bitmap copy = map;
    field = BuildDepthField(copy, DepthFieldRadius(kWidth));
    Tbytegrid consumed = field;
    SynthesizeViews(work, consumed, Synthesis(kDefaultDepthStrength), trimmed);
    TrimViews(trimmed, MarginTrimFor(kWidth, kHeight, kFrameWidthInch, kFrameHeightInch));
    CreateDir(DataFolderPath(kWorkFolder));
    for (int n = 1; n <= kViews; ++n) SaveBitmapFile(trimmed[n - 1], DataViewFileName(kWorkFolder, n));
  }
  SynthesisSettings Synthesis(Fixed4 strength) const {
    SynthesisSettings s;
    s.viewCount = kViews;
    s.depthStrength = strength;
    s.frameWidthInch = kFrameWidthInch;
    s.focusDepth = FocusDepthAt(depth, 6);
    s.backgroundDepth = depth[0];
    return s;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void RegisterStep(const std::string& name, void (*step)(benchmark::State&), int iterations) {
  benchmark::RegisterBenchmark(name.c_str(), step)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(iterations);
}

using bench_floor::RegisterMemcpyFloor;

void DepthMapStep(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    Bitmap map = PaintDepthMap(scene.layers, scene.depth, kWidth, kHeight);
    benchmark::DoNotOptimize(map.Bits());
  }
}

template <int32_t Radius>
void DepthFieldStep(benchmark::State& state) {
  Scene& scene = TheScene();
  const int32_t radius = Radius < 0 ? DepthFieldRadius(kWidth) : Radius;
  for (auto _ : state) {
    state.PauseTiming();
    Bitmap map = scene.map;
    state.ResumeTiming();
    Tbytegrid field = BuildDepthField(map, radius);
    benchmark::DoNotOptimize(field.Row(0));
  }
}

template <int64_t Strength>
void SynthesisStep(benchmark::State& state) {
  Scene& scene = TheScene();
  const SynthesisSettings settings = scene.Synthesis(Fixed4::FromRaw(Strength));
  const MarginTrim trim = MarginTrimFor(kWidth, kHeight, kFrameWidthInch, kFrameHeightInch);
  // As in a session of previews: each render starts from the last one's trimmed views.
  Tviews views;
  for (auto _ : state) {
    state.PauseTiming();
    Tbytegrid field = scene.field;
    state.ResumeTiming();
    SynthesizeViews(scene.work, field, settings, views);
    benchmark::DoNotOptimize(views.data());
    state.PauseTiming();
    TrimViews(views, trim);
    state.ResumeTiming();
  }
}

void TrimStep(benchmark::State& state) {
  Scene& scene = TheScene();
  const MarginTrim trim = MarginTrimFor(kWidth, kHeight, kFrameWidthInch, kFrameHeightInch);
  for (auto _ : state) {
    state.PauseTiming();
    Tviews views(kViews, scene.work);
    state.ResumeTiming();
    TrimViews(views, trim);
    benchmark::DoNotOptimize(views.data());
    state.PauseTiming();
    views.clear();
    state.ResumeTiming();
  }
}

void InterlaceStep(benchmark::State& state) {
  TheScene();
  InterlaceSettings settings;
  settings.viewCount = kViews;
  settings.frameWidthInch = kFrameWidthInch;
  settings.frameHeightInch = kFrameHeightInch;
  settings.outputPpi = kOutputPpi;
  for (auto _ : state) {
    Tviews none;
    Bitmap output = InterlaceViews(none, settings);
    benchmark::DoNotOptimize(output.Bits());
  }
}

// The interlacing's floor: each view file read and a file of the resampled view's size
// written, by plain system calls, and one memcpy of the output picture.
void RegisterInterlaceFloor(int32_t outW, int32_t outH) {
  benchmark::RegisterBenchmark("interlace/floor", [outW, outH](benchmark::State& state) {
    TheScene();
    const size_t fileBytes = bench_floor::BmpFileBytes(outW, outH);
    const size_t outputBytes = 3 * size_t(outW) * outH;
    std::vector<uint8_t> read, written(fileBytes, 3), from(outputBytes, 1), to(outputBytes, 2);
    for (auto _ : state) {
      for (int n = 1; n <= kViews; ++n) {
        bench_floor::ReadFile(HostPath(DataViewFileName(kWorkFolder, n)), read);
        bench_floor::WriteFile(HostPath(ResampledViewFileName(kWorkFolder, n)), written, fileBytes);
      }
      std::memcpy(to.data(), from.data(), outputBytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
  // The same on all cores: each view's two files on a processor of its own, then the
  // memcpy of the output on all of them.
  benchmark::RegisterBenchmark("interlace/floor-all-cores", [outW, outH](benchmark::State& state) {
    TheScene();
    const size_t fileBytes = bench_floor::BmpFileBytes(outW, outH);
    const size_t outputBytes = 3 * size_t(outW) * outH;
    std::vector<std::vector<uint8_t>> read(kViews);
    std::vector<uint8_t> written(fileBytes, 3), from(outputBytes, 1), to(outputBytes, 2);
    for (auto _ : state) {
      bench_floor::OnAllCores(kViews, [&](int64_t i) {
        const int n = int(i) + 1;
        bench_floor::ReadFile(HostPath(DataViewFileName(kWorkFolder, n)), read[size_t(i)]);
        bench_floor::WriteFile(HostPath(ResampledViewFileName(kWorkFolder, n)), written, fileBytes);
      });
      bench_floor::MemcpyOnAllCores(to.data(), from.data(), outputBytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
  })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
}

// The memcpy floor of a step, on one thread and, for a step that runs on all cores, on all.
void RegisterMemcpyFloors(const std::string& name, size_t bytes) {
  bench_floor::RegisterMemcpyFloor(name, bytes);
  bench_floor::RegisterAllCoresMemcpyFloor(name, bytes);
}

const bool registered = [] {
  const MarginTrim trim = MarginTrimFor(kWidth, kHeight, kFrameWidthInch, kFrameHeightInch);
  const size_t trimmedBytes = 3 * size_t(trim.width) * trim.height;
  const OutputSize out = OutputPixelSize(kFrameWidthInch, kFrameHeightInch, kOutputPpi);

  // Writes the map, in blocks of rows on all cores.
  RegisterStep("depth-map", DepthMapStep, 100);
  RegisterMemcpyFloors("depth-map", 3 * kPixels);
  // Reads the map (3 bytes a pixel), writes the field (1 byte a pixel); the radius of the
  // pipeline, Round(W / 20) = 200, and two others to show the cost does not follow it.
  RegisterStep("depth-field", DepthFieldStep<-1>, 100);
  RegisterMemcpyFloors("depth-field", 4 * kPixels);
  RegisterStep("depth-field-r5", DepthFieldStep<5>, 100);
  RegisterMemcpyFloors("depth-field-r5", 4 * kPixels);
  RegisterStep("depth-field-r1000", DepthFieldStep<1000>, 100);
  RegisterMemcpyFloors("depth-field-r1000", 4 * kPixels);
  // Reads the picture and the field, writes 7 views; at depth strength 2 (0.8), and at
  // the smallest and the largest, to show the cost does not follow the shifts.
  RegisterStep("synthesis", SynthesisStep<8000>, 12);
  RegisterMemcpyFloors("synthesis", (3 + 1 + 3 * kViews) * kPixels);
  RegisterStep("synthesis-depth0.1", SynthesisStep<400>, 12);
  RegisterMemcpyFloors("synthesis-depth0.1", (3 + 1 + 3 * kViews) * kPixels);
  RegisterStep("synthesis-depth10", SynthesisStep<40000>, 12);
  RegisterMemcpyFloors("synthesis-depth10", (3 + 1 + 3 * kViews) * kPixels);
  // Reads the kept rows of each view, writes it as the trimmed view.
  RegisterStep("trim", TrimStep, 30);
  RegisterMemcpyFloors("trim", 2 * trimmedBytes * kViews);
  // Reads the view files, writes the resampled ones and the output.
  RegisterStep("interlace", InterlaceStep, 4);
  RegisterInterlaceFloor(out.width, out.height);
  return true;
}();

}  // namespace
