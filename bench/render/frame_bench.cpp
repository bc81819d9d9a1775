// One frame of the preview's animation: a 6000 × 4500 view shown in the picture control of
// 409 × 629 (ratio kept, centred, as the main window shows its picture), through to the
// fitted copy made and painted, against a memcpy of the view's bytes. Each frame shows
// another view than the last, so that nothing is left over from the frame before.
//   frame       the view shown fitted (SetPictureFitted), all an animation frame needs
//   frame-copy  the view copied whole into the control (SetPicture), then fitted
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/support/bench_main.h"
#include "platform/forms/application.h"
#include "platform/forms/extra_controls.h"
#include "platform/forms/form.h"
#include "testing/pictures.h"

namespace {

constexpr int32_t kViewWidth = 6000, kViewHeight = 4500;

Bitmap MakeView(uint32_t seed) { return NoisePicture(kViewWidth, kViewHeight, seed); }

struct FrameScene {
  FrameScene() {
    Application::Initialize();
    form = new Form;
    image = new Image(form);
    image->SetBounds(0, 0, 409, 629);
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    views.push_back(MakeView(1));
    views.push_back(MakeView(2));
  }
  Form* form;
  Image* image;
  std::vector<Bitmap> views;
};

// Made once and kept to the end of the process: the window layer's application outlives
// every benchmark.
FrameScene& TheFrameScene() {
  static FrameScene* scene = new FrameScene;
  return *scene;
}

template <bool Fitted>
void ShowFrame(benchmark::State& state) {
  FrameScene& scene = TheFrameScene();
  size_t next = 0;
  for (auto _ : state) {
    const Bitmap& view = scene.views[next++ % scene.views.size()];
    if (Fitted)
      scene.image->SetPictureFitted(view);
    else
      scene.image->SetPicture(view);
    QImage shown = scene.image->Widget()->grab().toImage();
    benchmark::DoNotOptimize(shown.constBits());
  }
}

void FrameFloor(benchmark::State& state) {
  const size_t bytes = TheFrameScene().views[0].ByteSize();
  std::vector<uint8_t> from(bytes, 1), to(bytes, 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(ShowFrame<true>)->Name("frame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FrameFloor)->Name("frame/floor")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ShowFrame<false>)->Name("frame-copy")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FrameFloor)->Name("frame-copy/floor")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
