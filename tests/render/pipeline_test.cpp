/*
 * Runs the whole render on a small outlined picture and checks what each run leaves in the
 * fixture's fields. The fixture supplies the inputs, the output fields and a recorder for progress
 * values. One test follows a full run through to the view files, one has runs refused before any
 * work, and one has a run that throws midway, where the outputs show how far it got.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/bmp_file.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"
#include "render/pipeline.h"
#include "testing/temp_drive.h"

namespace {

class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateDir("c:\\vrex_kx");
    CreateDir("c:\\sphoto");
    layers[0].push_back({{80, 40}, {160, 40}, {160, 110}, {80, 110}});
    settings.viewCount = 5;
    // Raw values count ten-thousandths: 45000 is 4.5 inches and 32500 is 3.25.
    settings.frameWidthInch = Fixed4::FromRaw(45000);
    settings.frameHeightInch = Fixed4::FromRaw(32500);
    // Red holds x and green holds y, both below 256, so a pixel's colour tells where it came from
    // and a shifted trim shows.
    for (int32_t y = 0; y < 144; ++y)
      for (int32_t x = 0; x < 200; ++x) work.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), 7));
  }
  RenderProducts Products() {
    return RenderProducts{markerDepth, focusDepth, depthField, viewBitmaps, interlaced};
  }

  TempDrive drive;
  Bitmap work{200, 144};
  Tnlayer layers = Tnlayer(kPathLayerCount);
  RenderSettings settings;
  MarkerDepths markerDepth{};
  int32_t focusDepth = 0;
  Tbytegrid depthField;
  Tviews viewBitmaps;
  // Starts filled, so that an empty value after a run proves the run released it.
  std::optional<Bitmap> interlaced = Bitmap(3, 3);
  std::vector<int> progress;
  RenderProgress Recorder() {
    return [this](int p) { progress.push_back(p); };
  }
};

TEST_F(Pipeline, RunsTheSevenStepsInOrder) {
  ASSERT_TRUE(RunRenderPipeline(&work, 200, 144, layers, settings, Products(), Recorder()));
  EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40, 60, 80, 100}));
  EXPECT_EQ(markerDepth[19], 250);
  EXPECT_EQ(focusDepth, 174);
  EXPECT_FALSE(interlaced.has_value());
  EXPECT_TRUE(depthField.Empty());
  // 200 × 144 framed at 4.5 × 3.25 inches: trimmed to 178 × 122 from (11, 11).
  ASSERT_EQ(viewBitmaps.size(), 5u);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(viewBitmaps[n - 1].Width(), 178);
    EXPECT_EQ(viewBitmaps[n - 1].Height(), 122);
    const Bitmap file = LoadBitmapFile("c:\\sphoto\\x" + std::to_string(n) + ".bmp");
    EXPECT_EQ(file.Width(), 178);
    EXPECT_EQ(file.Pixel(100, 60), viewBitmaps[n - 1].Pixel(100, 60));
  }
  // The view with step 0 (view 2 of 5: steps -1..3) is the working picture, trimmed.
  EXPECT_EQ(viewBitmaps[1].Pixel(0, 0), work.Pixel(11, 11));
  // The last pixel of the trimmed view: 11 + 177 = 188 and 11 + 121 = 132.
  EXPECT_EQ(viewBitmaps[1].Pixel(177, 121), work.Pixel(188, 132));
}

TEST_F(Pipeline, NothingToRenderTouchesNothing) {
  Bitmap stale(120, 80);
  struct Case { const char* what; const Bitmap* picture; int32_t w, h; };
  // The stale picture is a valid 120 × 80 bitmap, so only comparing its size with the 200 × 144
  // frame can reject it.
  for (const Case& k : {Case{"no frame", &work, 0, 0}, Case{"no picture", nullptr, 200, 144},
                        Case{"picture of another size (crop state)", &stale, 200, 144}}) {
    EXPECT_FALSE(RunRenderPipeline(k.picture, k.w, k.h, layers, settings, Products(), Recorder()))
        << k.what;
  }
  EXPECT_TRUE(progress.empty());
  EXPECT_TRUE(interlaced.has_value());
  EXPECT_EQ(focusDepth, 0);
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));
}

TEST_F(Pipeline, FocusOnTheBackgroundStopsAtTheSynthesis) {
  // Two views from before the run; their count must survive the failure.
  viewBitmaps.assign(2, Bitmap(4, 4));
  settings.focusPosition = 19;
  try {
    RunRenderPipeline(&work, 200, 144, layers, settings, Products(), Recorder());
    FAIL() << "no error";
  } catch (const EZeroDivide& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  // 40 is the last value reported before the throw, so the depth field is already built and still
  // held.
  EXPECT_EQ(progress, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(focusDepth, 10);
  EXPECT_FALSE(depthField.Empty());
  EXPECT_EQ(viewBitmaps.size(), 2u);
  EXPECT_FALSE(interlaced.has_value());
  EXPECT_FALSE(FileExists("c:\\vrex_kx\\x1.bmp"));
}

}  // namespace
