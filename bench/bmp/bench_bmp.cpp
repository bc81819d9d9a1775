// Saving and loading a 100-megapixel 24-bit BMP, each against moving the same bytes with
// plain fwrite / fread in the same run. The floor of loading allocates a fresh buffer
// each time, as a loader must give a new picture. The files live in memory (/dev/shm when
// there is one): on a disk, write-back of earlier runs lands on whichever benchmark runs
// next and swamps the cost of the code being measured.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/file_floor.h"
#include "platform/graphics/bmp_file.h"
#include "testing/pictures.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int32_t kWidth = 10000, kHeight = 10000;

struct Files {
  ScratchFolder dir{"parallor-bench", ScratchFolder::MemoryBase()};
  Bitmap picture;
  std::vector<char> bytes;  // the saved file, for the floors

  Files() {
    picture = NoisePicture(kWidth, kHeight, 1);
    SaveBitmapFile(picture, Path("load.bmp"));
    FILE* f = std::fopen(Path("load.bmp").c_str(), "rb");
    bytes.resize(std::filesystem::file_size(Path("load.bmp")));
    if (!f || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
  }
  std::string Path(const char* name) const { return dir.Path(name); }
};

Files& Shared() {
  static Files files;
  return files;
}

void Save(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) SaveBitmapFile(f.picture, f.Path("save.bmp"));
}

void SaveFloor(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) bench_floor::FwriteFile(f.Path("floor.bmp"), f.bytes);
}

void Load(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) {
    Bitmap bm = LoadBitmapFile(f.Path("load.bmp"));
    benchmark::DoNotOptimize(bm.Bits());
  }
}

void LoadFloor(benchmark::State& state) {
  Files& f = Shared();
  for (auto _ : state) {
    FILE* in = std::fopen(f.Path("load.bmp").c_str(), "rb");
    char* buffer = static_cast<char*>(std::malloc(f.bytes.size()));
    if (!in || !buffer || std::fread(buffer, 1, f.bytes.size(), in) != f.bytes.size()) std::abort();
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
    std::fclose(in);
  }
}

const bool registered = [] {
  for (auto [name, fn] : {std::pair{"bmp-save", &Save}, std::pair{"bmp-save/floor", &SaveFloor},
                          std::pair{"bmp-load", &Load}, std::pair{"bmp-load/floor", &LoadFloor}})
    benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
  return true;
}();

}  // namespace
