// The road of one merge and its first save, on a 6000 × 4000 photograph with 15 views: the
// JPEG decoded, the render pipeline (depth map, depth field, views, trim, view files into
// both folders) and the interlacing (resampled files, output picture), against the sum of
// its floors measured in the same run: a plain libjpeg decode of the same file, one
// memcpy of every byte the steps must read and write in memory, and the plain system
// calls that write and read the same files; and against the same floors on all cores
// (the memcpy on all cores, the files written and read in parallel), "road-all-cores".
// Drive C: lives in memory; "road-disk" is the same road with drive C: in a folder on disk
// (beside the program, in the build folder), where writing the files costs what it costs
// a user. Beside the ratio: the peak memory of one road (run alone in a child process) and
// the pictures it must hold at once (the working picture, the depth field and the 15
// views).
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bench/support/all_cores.h"
#include "bench/support/bench_main.h"
#include "bench/support/file_floor.h"
#include "common/path_names.h"
#include "output/interlace.h"
#include "platform/graphics/jpeg_file.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/file_system.h"
#include "render/pipeline.h"
#include "render/views.h"
#include "testing/jpeg_bytes.h"
#include "testing/pictures.h"
#include "testing/temp_drive.h"

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;
constexpr int32_t kViews = 15;
constexpr size_t kPixels = size_t(kWidth) * kHeight;

// A 10 × 6.5 inch print (the frame half an inch larger each way, the picture's aspect)
// under a 40 LPI lens: 600 PPI.
const Fixed4 kFrameWidthInch = Fixed4::FromRaw(105000);
const Fixed4 kFrameHeightInch = Fixed4::FromRaw(70000);
const Fixed4 kOutputPpi = Fixed4::FromRaw(6000000);

// Smooth shades with some noise, as a photograph has, so that the decoder has realistic
// work.
void WriteJpeg(const std::string& path) {
  TempDrive::WriteAll(path, CompressedJpeg(NoisyShades(kWidth, kHeight, 60, 25, 40)));
}

// Outlines of a few hundred points in three layers.
Tnlayer MakeLayers() {
  Tnlayer layers(kPathLayerCount);
  auto blob = [](double cx, double cy, double rx, double ry, int points) {
    return WobblyBlob(cx, cy, rx, ry, points, 0.08, 7);
  };
  layers[0].push_back(blob(3000, 2300, 1000, 1200, 400));   // "Front"
  layers[0].push_back(blob(4900, 800, 450, 330, 200));
  layers[4].push_back(blob(1900, 1600, 1500, 1070, 300));   // "5"
  layers[11].push_back(blob(3900, 1700, 2100, 1450, 350));  // "12"
  return layers;
}

// A road with its drive C: in `base`. Two roads live at once: the one being measured makes
// its drive the drive C: of the process first.
struct Road {
  TempDrive drive;
  std::string jpeg = "c:\\vrex_kx\\road.jpg";
  Tnlayer layers = MakeLayers();

  explicit Road(const std::filesystem::path& base) : drive(base, "parallor-road-bench") {
    CreateDir(DataFolderPath(kWorkFolder));
    CreateDir(kExchangeFolder);
    WriteJpeg(HostPath(jpeg));
  }

  // One road: open, merge, interlace.
  void Run() const {
    const Bitmap picture = LoadJpegFile(jpeg);
    RenderSettings settings;
    settings.viewCount = kViews;
    settings.frameWidthInch = kFrameWidthInch;
    settings.frameHeightInch = kFrameHeightInch;
    MarkerDepths markerDepth{};
    int32_t focusDepth = 0;
    Tbytegrid depthField;
    Tviews views;
    std::optional<Bitmap> interlaced;
    if (!RunRenderPipeline(&picture, kWidth, kHeight, layers, settings,
                           RenderProducts{markerDepth, focusDepth, depthField, views, interlaced}))
      std::abort();
    InterlaceSettings output;
    output.viewCount = kViews;
    output.frameWidthInch = kFrameWidthInch;
    output.frameHeightInch = kFrameHeightInch;
    output.outputPpi = kOutputPpi;
    interlaced = InterlaceViews(views, output);
    benchmark::DoNotOptimize(interlaced->Bits());
  }
};

Road& TheRoad() {
  static Road road{ScratchFolder::MemoryBase()};
  road.drive.Select();
  return road;
}

Road& TheDiskRoad() {
  static Road road{ScratchFolder::ProgramBase()};
  road.drive.Select();
  return road;
}

// The peak resident memory, in MiB, of one road run alone in a child process.
double PeakOfOneRoad(const Road& road) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    road.Run();
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss / 1024.0 : -1;
}

// A plain libjpeg decode of the file, into one buffer of rows.
void PlainDecode(const std::string& path, std::vector<uint8_t>& rgb) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) std::abort();
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  // The program's settings, so that the decoder does the same work.
  cinfo.dct_method = JDCT_FLOAT;
  cinfo.do_fancy_upsampling = TRUE;
  cinfo.do_block_smoothing = TRUE;
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const size_t stride = 3 * size_t(cinfo.output_width);
  rgb.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);
}

// The floors of one road: the plain decode, then the bytes and the files of its steps on
// one thread or, with `allCores`, the memcpy on all cores and every file on a processor of
// its own (the view files first, then the resampled files from them, as the road does).
template <bool AllCores>
void RoadFloor(benchmark::State& state, Road& road) {
  const MarginTrim trim = MarginTrimFor(kWidth, kHeight, kFrameWidthInch, kFrameHeightInch);
  const size_t trimmedBytes = 3 * size_t(trim.width) * trim.height;
  const OutputSize out = OutputPixelSize(kFrameWidthInch, kFrameHeightInch, kOutputPpi);
  const size_t outputBytes = 3 * size_t(out.width) * out.height;
  // In memory: the depth map written (3 bytes a pixel); the map read and the field written
  // (4); the picture and the field read and the views written (3 + 1 + 3N); the kept rows
  // of each view read and written (trim); the output written.
  const size_t memoryBytes = 3 * kPixels + 4 * kPixels + (4 + 3 * size_t(kViews)) * kPixels +
                             2 * trimmedBytes * kViews + outputBytes;
  const size_t viewFile = bench_floor::BmpFileBytes(trim.width, trim.height);
  const size_t resampledFile = bench_floor::BmpFileBytes(out.width, out.height);
  constexpr size_t kChunk = size_t(256) << 20;
  std::vector<uint8_t> rgb, from(kChunk, 1), to(kChunk, 2), fileData(std::max(viewFile, resampledFile), 3);
  std::vector<std::vector<uint8_t>> read(kViews);
  auto files = [&](int64_t count, const std::function<void(int64_t)>& task) {
    if (AllCores) {
      bench_floor::OnAllCores(count, task);
    } else {
      for (int64_t i = 0; i < count; ++i) task(i);
    }
  };
  for (auto _ : state) {
    road.drive.Select();
    PlainDecode(HostPath(road.jpeg), rgb);
    benchmark::DoNotOptimize(rgb.data());
    for (size_t done = 0; done < memoryBytes; done += kChunk) {
      const size_t bytes = std::min(kChunk, memoryBytes - done);
      if (AllCores)
        bench_floor::MemcpyOnAllCores(to.data(), from.data(), bytes);
      else
        std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    files(2 * kViews, [&](int64_t i) {
      const int n = int(i / 2) + 1;
      bench_floor::WriteFile(HostPath(i % 2 ? ExchangeViewFileName(n) : DataViewFileName(kWorkFolder, n)),
                             fileData, viewFile);
    });
    files(kViews, [&](int64_t i) {
      const int n = int(i) + 1;
      bench_floor::ReadFile(HostPath(DataViewFileName(kWorkFolder, n)), read[size_t(i)]);
      bench_floor::WriteFile(HostPath(ResampledViewFileName(kWorkFolder, n)), fileData, resampledFile);
    });
    benchmark::DoNotOptimize(to.data());
  }
}

// "<name>", its floor on one thread and its floor on all cores, for the road of `road`.
void RegisterRoad(const std::string& name, Road& (*road)()) {
  benchmark::RegisterBenchmark(name.c_str(), [name, road](benchmark::State& state) {
    static std::set<std::string> noted;
    if (noted.insert(name).second) {
      // What must be held at once: the working picture, the depth field and the 15 views
      // made from them (the depth map is gone by then, the interlacing needs less).
      const double peak = PeakOfOneRoad(road());
      const double pictures = double((4 + 3 * size_t(kViews)) * kPixels) / (1 << 20);
      char note[128];
      std::snprintf(note, sizeof note, "peak %.0f MiB, pictures %.0f MiB", peak, pictures);
      NoteBesideRatio(name, note);
    }
    const Road& r = road();
    for (auto _ : state) r.Run();
  })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark((name + "/floor").c_str(), [road](benchmark::State& state) {
    RoadFloor<false>(state, road());
  })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark((name + "/floor-all-cores").c_str(), [road](benchmark::State& state) {
    RoadFloor<true>(state, road());
  })->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

const bool registered = [] {
  RegisterRoad("road", TheRoad);
  RegisterRoad("road-disk", TheDiskRoad);
  return true;
}();

}  // namespace
