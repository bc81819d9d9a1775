// The path drawing on a 6000 × 4500 working picture with 19 layers of a few hundred points
// each, drawn with the pen of that picture (30 pixels) and the diagonal-cross hatch:
//   refresh  the display copy re-made and every layer's outlines drawn, against a memcpy
//            of the picture's bytes;
//   undo     the same with the unfinished path drawn on top, against the same memcpy;
//   point    one point added to a long unfinished path and its segment drawn, against a
//            memcpy of one row of the picture;
//   zigzag   the refresh that opening a path file ends with, on a 3000 × 2000 working
//            picture whose one shown layer holds a path of 100 000 points zig-zagging
//            between its top and bottom rows (every row meets 100 000 edges), against a
//            memcpy of that picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/support/bench_main.h"
#include "layers/outline_drawing.h"
#include "layers/path_model.h"
#include "testing/pictures.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4500;
constexpr int kPointsPerPath = 300;

const Bitmap& WorkPicture() {
  static const Bitmap picture = NoisyShades(kWidth, kHeight, 24, 18, 42);
  return picture;
}

// A wobbly closed outline around (cx, cy).
Tline Blob(double cx, double cy, double rx, double ry, int points) {
  return WobblyBlob(cx, cy, rx, ry, points, 0.1, 9);
}

// One outline in each of the 19 layers, spread over the picture, the nearer layers smaller.
const Tnlayer& Layers() {
  static const Tnlayer layers = [] {
    Tnlayer l(kPathLayerCount);
    for (int k = 0; k < kPathLayerCount; ++k) {
      const double cx = 800 + (k % 5) * 1100, cy = 700 + (k / 5) * 1000;
      l[size_t(k)].push_back(Blob(cx, cy, 300 + 30 * k, 250 + 25 * k, kPointsPerPath));
    }
    return l;
  }();
  return layers;
}

void SetPen(Canvas& canvas) {
  canvas.pen.width = DisplayPenWidth(kWidth);
  canvas.pen.color = clRed;
  canvas.brush.color = clRed;
  canvas.brush.style = BrushStyle::DiagCross;
}

void Refresh(benchmark::State& state) {
  const Bitmap& work = WorkPicture();
  ShownLayers shown;
  shown.fill(true);
  Bitmap copy;
  Canvas canvas(copy);
  SetPen(canvas);
  // The display copy keeps its memory from one refresh to the next.
  CopyPictureWithOutlines(copy, work, canvas.pen, canvas.brush, Layers(), shown);
  for (auto _ : state) {
    CopyPictureWithOutlines(copy, work, canvas.pen, canvas.brush, Layers(), shown);
    benchmark::DoNotOptimize(copy.Bits());
  }
}

void Undo(benchmark::State& state) {
  const Bitmap& work = WorkPicture();
  ShownLayers shown;
  shown.fill(true);
  const Tline open = Blob(3000, 2250, 1800, 1500, kPointsPerPath);
  Bitmap copy;
  Canvas canvas(copy);
  SetPen(canvas);
  CopyPictureWithOutlines(copy, work, canvas.pen, canvas.brush, Layers(), shown, &open);
  for (auto _ : state) {
    CopyPictureWithOutlines(copy, work, canvas.pen, canvas.brush, Layers(), shown, &open);
    benchmark::DoNotOptimize(copy.Bits());
  }
}

void PictureFloor(benchmark::State& state) {
  const Bitmap& work = WorkPicture();
  std::vector<uint8_t> copy(work.ByteSize());
  std::memcpy(copy.data(), work.Bits(), work.ByteSize());
  for (auto _ : state) {
    std::memcpy(copy.data(), work.Bits(), work.ByteSize());
    benchmark::DoNotOptimize(copy.data());
  }
}

// Points go round a large ellipse in steps of about 15 pixels, after a path of thousands
// of points has been drawn.
void AddPoint(benchmark::State& state) {
  Bitmap copy(WorkPicture());
  Canvas canvas(copy);
  SetPen(canvas);
  PathModel model;
  model.PathClickArmed = true;
  const Tline ring = Blob(3000, 2250, 2000, 1600, 800);
  size_t next = 0;
  auto add = [&] {
    AddPathPoint(model, ring[next]);
    DrawNewPathPoint(canvas, model);
    next = (next + 1) % ring.size();
  };
  for (int i = 0; i < 5000; ++i) add();
  for (auto _ : state) {
    add();
    benchmark::DoNotOptimize(copy.Bits());
  }
}

void RowFloor(benchmark::State& state) {
  const Bitmap& work = WorkPicture();
  std::vector<uint8_t> row(work.Stride());
  int32_t y = 0;
  for (auto _ : state) {
    std::memcpy(row.data(), work.ScanLine(y), work.Stride());
    benchmark::DoNotOptimize(row.data());
    y = (y + 1) % kHeight;
  }
}

constexpr int32_t kZigzagWidth = 3000;
constexpr int32_t kZigzagHeight = 2000;
constexpr int kZigzagPoints = 100000;

const Bitmap& ZigzagPicture() {
  static const Bitmap picture = NoisyShades(kZigzagWidth, kZigzagHeight, 12, 8, 21);
  return picture;
}

// Down to the bottom row and up to the top one in turn, a little further right each time,
// across most of the picture's width.
const Tnlayer& ZigzagLayers() {
  static const Tnlayer layers = [] {
    Tnlayer l(kPathLayerCount);
    Tline path;
    for (int i = 0; i < kZigzagPoints; ++i)
      path.push_back({int32_t(100 + int64_t(i) * (kZigzagWidth - 200) / kZigzagPoints),
                      (i % 2) ? kZigzagHeight - 1 : 0});
    l[0].push_back(std::move(path));
    return l;
  }();
  return layers;
}

void Zigzag(benchmark::State& state) {
  const Bitmap& work = ZigzagPicture();
  ShownLayers shown{};
  shown[0] = true;
  Bitmap copy;
  Canvas canvas(copy);
  canvas.pen.width = DisplayPenWidth(kZigzagWidth);
  canvas.pen.color = clRed;
  canvas.brush.color = clRed;
  canvas.brush.style = BrushStyle::DiagCross;
  for (auto _ : state) {
    CopyPictureWithOutlines(copy, work, canvas.pen, canvas.brush, ZigzagLayers(), shown);
    benchmark::DoNotOptimize(copy.Bits());
  }
}

void ZigzagFloor(benchmark::State& state) {
  const Bitmap& work = ZigzagPicture();
  std::vector<uint8_t> copy(work.ByteSize());
  std::memcpy(copy.data(), work.Bits(), work.ByteSize());
  for (auto _ : state) {
    std::memcpy(copy.data(), work.Bits(), work.ByteSize());
    benchmark::DoNotOptimize(copy.data());
  }
}

}  // namespace

BENCHMARK(Zigzag)->Name("zigzag")->Unit(benchmark::kMillisecond);
BENCHMARK(ZigzagFloor)->Name("zigzag/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Refresh)->Name("refresh")->Unit(benchmark::kMillisecond);
BENCHMARK(PictureFloor)->Name("refresh/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Undo)->Name("undo")->Unit(benchmark::kMillisecond);
BENCHMARK(PictureFloor)->Name("undo/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(AddPoint)->Name("point")->Unit(benchmark::kMicrosecond);
BENCHMARK(RowFloor)->Name("point/floor")->Unit(benchmark::kMicrosecond);
