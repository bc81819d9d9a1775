// The crop overlay: a transparent picture control over the photograph, given the frame
// drawn on a 12-megapixel white picture and fitted into the picture area. The control copies
// the picture, makes the fitted copy (with its transparent colour left out) at the next
// paint, and keeps that copy while the overlay is dragged: a move re-makes nothing. Each
// iteration gives the overlay its picture, paints, moves the control and paints again;
// measured against copying the bytes the control must write (the picture once, the fitted
// copy once, each paint's pixels).
#include <cstring>
#include <vector>

#include <QImage>
#include <QWidget>

#include "bench/support/bench_main.h"
#include "platform/forms/application.h"
#include "platform/forms/extra_controls.h"
#include "platform/forms/form.h"

namespace {

constexpr int32_t kWidth = 4000, kHeight = 3000;
// The picture area of the main window as it opens: its scroll box's design size.
constexpr int32_t kAreaWidth = 409, kAreaHeight = 629;

Bitmap MakeOverlay() {
  Bitmap b(kWidth, kHeight);  // white, with a black and yellow frame as the crop draws it
  for (int32_t y = 0; y < kHeight; ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int32_t x = 0; x < kWidth; ++x) {
      const bool frame = (x > 900 && x < 1000) || (x > 3000 && x < 3100) || y < 80 || y > 2920;
      if (frame) row[3 * x] = 0;
    }
  }
  return b;
}

struct OverlayScene {
  OverlayScene() : overlay(MakeOverlay()) {
    Application::Initialize();
    form = new Form;
    image = new Image(form);
    image->SetBounds(0, 0, kAreaWidth, kAreaHeight);
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    image->SetTransparent(true);
  }
  Bitmap overlay;
  Form* form;
  Image* image;
};

// Made once and kept to the end of the process: the window layer's application outlives
// every benchmark.
OverlayScene& TheOverlayScene() {
  static OverlayScene* scene = new OverlayScene;
  return *scene;
}

void TransparentOverlay(benchmark::State& state) {
  OverlayScene& scene = TheOverlayScene();
  Image& image = *scene.image;
  int32_t left = 0;
  int64_t madeBefore = image.FittedCopiesMade();
  for (auto _ : state) {
    image.SetPicture(scene.overlay);
    QImage painted = image.Widget()->grab().toImage();
    benchmark::DoNotOptimize(painted.constBits());
    const int64_t made = image.FittedCopiesMade();
    if (made != madeBefore + 1) {
      state.SkipWithError("the paint after a new picture made no fitted copy, or more than one");
      break;
    }
    madeBefore = made;
    left = left == 0 ? 17 : 0;
    image.SetBounds(left, left, kAreaWidth, kAreaHeight);
    QImage moved = image.Widget()->grab().toImage();
    benchmark::DoNotOptimize(moved.constBits());
    if (image.FittedCopiesMade() != made) {
      state.SkipWithError("moving the overlay made its fitted copy anew");
      break;
    }
  }
}

void TransparentOverlayFloor(benchmark::State& state) {
  const Bitmap& overlay = TheOverlayScene().overlay;
  // The picture copied once; the fitted copy and each of the two paints write the area's
  // pixels, 4 bytes each.
  const size_t pictureBytes = overlay.ByteSize();
  const size_t areaBytes = size_t(kAreaWidth) * kAreaHeight * 4;
  std::vector<uint8_t> picture(pictureBytes), area(areaBytes, 0xFF), out(areaBytes);
  for (auto _ : state) {
    std::memcpy(picture.data(), overlay.Bits(), pictureBytes);
    for (int i = 0; i < 3; ++i) {
      std::memcpy(out.data(), area.data(), areaBytes);
      benchmark::DoNotOptimize(out.data());
    }
    benchmark::DoNotOptimize(picture.data());
  }
}

}  // namespace

BENCHMARK(TransparentOverlay)->Name("transparent_overlay")->Unit(benchmark::kMillisecond);
BENCHMARK(TransparentOverlayFloor)->Name("transparent_overlay/floor")->Unit(benchmark::kMillisecond);
