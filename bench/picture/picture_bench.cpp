// The picture operations on a 48-megapixel photograph (8000 × 6000), each against a floor
// measured in the same run:
//   open-jpeg  the whole open of the main window (dialog answered, decode, the picture
//              shown, the frame fitted and the overlay drawn) against a plain libjpeg decode
//              of the same file to RGB;
//   rotate     the window's quarter turn (all processors, into memory it has) against a
//              one-thread memcpy of the picture's bytes;
//   crop       the crop of the largest frame against a memcpy of the frame's bytes.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "bench/support/all_cores.h"
#include "bench/support/bench_main.h"
#include "bench/support/memory_floor.h"
#include "mainwindow/form1.h"
#include "mainwindow/working_state.h"
#include "picture/crop_frame.h"
#include "picture/rotation.h"
#include "platform/forms/application.h"
#include "platform/forms/test_seam.h"
#include "testing/jpeg_bytes.h"
#include "testing/pictures.h"
#include "testing/temp_drive.h"

namespace {

constexpr int32_t kWidth = 8000, kHeight = 6000;

struct Scene {
  TempDrive drive{ScratchFolder::MemoryBase(), "parallor-bench-picture"};
  std::string jpegPath = drive.Root() + "/photo.jpg";
  // Smooth shades with a little grain, as a photograph compresses.
  Bitmap photo = NoisyShades(kWidth, kHeight, 40, 30, 70);
  Scene() { TempDrive::WriteAll(jpegPath, CompressedJpeg(photo)); }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void OpenJpeg(benchmark::State& state) {
  Scene& scene = TheScene();
  ScriptedSeam seam;
  ScopedSeam scope(seam);
  Application::Initialize();
  ResetWorkingState();
  auto form = std::make_unique<TForm1>(nullptr);
  Application::SetMainForm(form.get());
  form->DoCreate();
  form->Show();
  // One open untimed: what is measured is a program that has its memory already (its shown
  // copy and overlay from the last picture), not the first touch of fresh memory, which on
  // a virtual machine can cost more than the decode.
  seam.fileAnswers.push_back(scene.jpegPath);
  form->Open1Click(nullptr);
  for (auto _ : state) {
    seam.fileAnswers.push_back(scene.jpegPath);
    form->Open1Click(nullptr);
    if (Work().PictureWidth != kWidth || !seam.messages.empty()) state.SkipWithError("open failed");
  }
  Application::SetMainForm(nullptr);
  form.reset();
  ResetWorkingState();
}

void OpenJpegFloor(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    // A decode makes a new picture, as the open does.
    std::unique_ptr<uint8_t[]> rgb(new uint8_t[size_t(kWidth) * kHeight * 3]);
    FILE* f = std::fopen(scene.jpegPath.c_str(), "rb");
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_stdio_src(&d, f);
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    while (d.output_scanline < d.output_height) {
      JSAMPROW row = rgb.get() + size_t(d.output_scanline) * kWidth * 3;
      jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    std::fclose(f);
    benchmark::DoNotOptimize(rgb.get());
  }
}

// The window's turn: into the memory of the picture it showed, on all processors.
void Rotate(benchmark::State& state) {
  const Bitmap& photo = TheScene().photo;
  Bitmap turned(kHeight, kWidth);  // touched once, so that the turn writes memory it has
  for (auto _ : state) {
    RotateQuarter(photo, turned, true);
    benchmark::DoNotOptimize(turned.Bits());
    benchmark::ClobberMemory();
  }
}

void Crop(benchmark::State& state) {
  const Bitmap& photo = TheScene().photo;
  const CropFrameSize frame = FitFrame(kWidth, kHeight, Fixed4::FromRaw(45000), Fixed4::FromRaw(65000));
  const Point origin = CropOrigin(frame, kWidth, kHeight, 0, 0, Fixed4::FromInt(1));
  Bitmap work;
  CropPlacedInto(photo, frame, origin, work);  // the first crop's fresh memory, untimed
  for (auto _ : state) {
    CropPlacedInto(photo, frame, origin, work);
    benchmark::DoNotOptimize(work.Bits());
    benchmark::ClobberMemory();
  }
}

using bench_floor::RegisterMemcpyFloor;

const bool registered = [] {
  // Each open and each floor decode makes its picture in fresh memory.
  benchmark::RegisterBenchmark("open-jpeg", OpenJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
  benchmark::RegisterBenchmark("open-jpeg/floor", OpenJpegFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
  // The turn into memory it has already, as the window's turn does (it reuses the shown
  // picture's memory).
  benchmark::RegisterBenchmark("rotate", Rotate)->Unit(benchmark::kMillisecond)->UseRealTime();
  RegisterMemcpyFloor("rotate", size_t(kWidth) * kHeight * 3);
  bench_floor::RegisterAllCoresMemcpyFloor("rotate", size_t(kWidth) * kHeight * 3);
  // A crop after the first, in the memory of the working picture it replaces, as the
  // window's crop does.
  benchmark::RegisterBenchmark("crop", Crop)->Unit(benchmark::kMillisecond)->UseRealTime();
  const CropFrameSize frame = FitFrame(kWidth, kHeight, Fixed4::FromRaw(45000), Fixed4::FromRaw(65000));
  RegisterMemcpyFloor("crop", size_t(frame.width) * frame.height * 3);
  return true;
}();

}  // namespace
