// Saving and printing a 100-megapixel output picture, each against writing its bytes with a
// plain fwrite in the same run, with the memory each needs beyond the picture itself. The
// save is the whole of it: the file beside the chosen name, its resolution, the move over
// the name. The print is the whole job up to the print queue: the PDF page the printer
// writes (the same file a CUPS queue is handed), on paper the picture fits at 1000 PPI, at
// 600 dots per inch (fewer dots than pixels) and at 1200 (more).
// The files live in memory (/dev/shm when there is one), so that write-back to a disk
// does not land on whichever benchmark runs next.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/file_floor.h"
#include "output/output_save.h"
#include "output/page_layout.h"
#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "testing/scratch_folder.h"

namespace {

constexpr int32_t kWidth = 10000, kHeight = 10000;
const Fixed4 kPpi = Fixed4::FromInt(1000);

// Resident memory now and at its peak, in bytes, from the kernel's account.
size_t StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key, 0) == 0) return size_t(std::strtoull(line.c_str() + std::strlen(key), nullptr, 10)) * 1024;
  return 0;
}
// Starts a new peak from the memory resident now.
void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

struct Shared {
  ScratchFolder dir{"parallor-bench", ScratchFolder::MemoryBase()};
  Bitmap picture;
  std::vector<char> bytes;  // the picture's rows as a file holds them, for the floor

  Shared() {
    // An interlaced picture as a merge makes one: seven smooth views side by side under
    // every lens.
    picture = Bitmap::Uninitialized(kWidth, kHeight);
    for (int32_t y = 0; y < kHeight; ++y) {
      uint8_t* row = picture.ScanLine(y);
      for (int32_t x = 0; x < kWidth; ++x) {
        const int view = x % 7;
        row[3 * x] = uint8_t((x / 7 + 9 * view) >> 3);
        row[3 * x + 1] = uint8_t((y + 5 * view) >> 4);
        row[3 * x + 2] = uint8_t(((x / 7) ^ y) + view * 11);
      }
    }
    bytes.resize(size_t(picture.Stride()) * kHeight + 54);
  }
  std::string Path(const char* name) const { return dir.Path(name); }
};

Shared& Files() {
  static Shared files;
  return files;
}

std::string Megabytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", bytes / 1048576.0);
  return text;
}

// Runs `work` once per iteration and notes the peak memory beyond what was resident before.
template <class F>
void Measured(benchmark::State& state, const char* name, F&& work) {
  Shared& f = Files();
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = StatusBytes("VmRSS:");
    ResetPeak();
    work(f);
    const size_t hwm = StatusBytes("VmHWM:");
    peak = std::max(peak, hwm > before ? hwm - before : 0);
  }
  NoteBesideRatio(name, "peak memory +" + Megabytes(peak) + " MB over the " +
                            Megabytes(f.bytes.size()) + " MB picture");
}

void Save(benchmark::State& state) {
  Measured(state, "save", [](Shared& f) { SaveOutputPicture(f.picture, f.Path("out.bmp"), kPpi); });
}

void PrintAt(benchmark::State& state, const char* name, int32_t dpi) {
  Application::Initialize();
  Measured(state, name, [dpi](Shared& f) {
    Printer& printer = Printer::Instance();
    printer.UseTestPdf(f.Path("page.pdf"), dpi, 10.0, 10.0);
    const Rect dest = PrintRectangle(printer.PageWidth(), printer.PageHeight(),
                                     Fixed4::FromInt(dpi), kWidth, kHeight, kPpi);
    printer.BeginDoc();
    printer.Canvas().StretchDraw(dest, f.picture);
    printer.EndDoc();
  });
}

// Fewer dots than pixels: the job carries the printer's dots.
void Print(benchmark::State& state) { PrintAt(state, "print", 600); }
// More dots than pixels: the job carries the picture's own rows, in bands.
void Print1200(benchmark::State& state) { PrintAt(state, "print-1200dpi", 1200); }

void Floor(benchmark::State& state) {
  Shared& f = Files();
  for (auto _ : state) bench_floor::FwriteFile(f.Path("floor.bmp"), f.bytes);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("save", &Save)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
  benchmark::RegisterBenchmark("save/floor", &Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
  benchmark::RegisterBenchmark("print", &Print)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
  benchmark::RegisterBenchmark("print/floor", &Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
  benchmark::RegisterBenchmark("print-1200dpi", &Print1200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
  benchmark::RegisterBenchmark("print-1200dpi/floor", &Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
  return true;
}();

}  // namespace
