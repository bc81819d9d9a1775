// Saving a path file with a 6000 × 4500 working picture and 19 layers of 200-point paths:
//   path-save  the pair written beside the old files, each made durable and then moved
//              over the old names, against the same two files written straight over the
//              old ones.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/bench_main.h"
#include "common/path_names.h"
#include "layers/path_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/conversions.h"
#include "testing/marker_depths.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4500;

const Bitmap& WorkPicture() {
  static const Bitmap picture = [] {
    Bitmap p(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
      uint8_t* row = p.ScanLine(y);
      for (int32_t i = 0; i < kWidth * 3; ++i) row[i] = uint8_t(i / 7 + y);
    }
    return p;
  }();
  return picture;
}

const Tnlayer& Layers() {
  static const Tnlayer layers = [] {
    Tnlayer l(kPathLayerCount);
    for (int k = 0; k < kPathLayerCount; ++k)
      for (int path = 0; path < 3; ++path) {
        Tline line;
        for (int i = 0; i < 200; ++i) line.push_back({i * 29 % kWidth, (k * 200 + i * 17) % kHeight});
        l[size_t(k)].push_back(line);
      }
    return l;
  }();
  return layers;
}

PathFileSetup Setup() {
  PathFileSetup s;
  s.WidthText = "4";
  s.HeightText = "6";
  s.LpiText = "60.004";
  s.ViewCount = 7;
  s.DepthText = "2";
  s.FocusLayer = 6;
  return s;
}

// A folder of its own, removed when the program ends.
const std::string& Folder() {
  static const ScratchFolder folder{"parallor-bench"};
  static const std::string path = folder.Path().string();
  return path;
}

void PathSave(benchmark::State& state) {
  SetDecimalSeparator('.');
  const std::string name = Folder() + "/work.vrex";
  for (auto _ : state) SavePathFile(name, WorkPicture(), Setup(), kDesignMarkerDepths, Layers());
}

void PathSaveFloor(benchmark::State& state) {
  SetDecimalSeparator('.');
  const std::string name = Folder() + "/plain.vrex";
  for (auto _ : state) {
    SaveBitmapFile(WorkPicture(), CompanionPictureName(name));
    WritePathText(name, Setup(), kDesignMarkerDepths, Layers());
  }
}

}  // namespace

BENCHMARK(PathSave)->Name("path-save")->Unit(benchmark::kMillisecond);
BENCHMARK(PathSaveFloor)->Name("path-save/floor")->Unit(benchmark::kMillisecond);
