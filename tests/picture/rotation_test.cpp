#include <gtest/gtest.h>

#include <utility>

#include "common/parallel.h"
#include "picture/rotation.h"
#include "testing/same_pixels.h"
#include "testing/pictures.h"

namespace {

Bitmap Turned(const Bitmap& s, bool clockwise) {
  Bitmap r;
  RotateQuarter(s, r, clockwise);
  return r;
}

// Sizes around the tile size and odd strides, where a tiled turn goes wrong first.
const int32_t kSizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {3, 5}, {64, 64}, {65, 63}, {130, 67}, {200, 129}};

TEST(Rotation, EveryPixelGoesWhereTheQuarterTurnPutsIt) {
  for (const auto& [w, h] : kSizes) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const Bitmap s = NoisePicture(w, h, 7u + w * 31u + h);
    const Bitmap cw = Turned(s, true);
    const Bitmap ccw = Turned(s, false);
    ASSERT_EQ(cw.Width(), h);
    ASSERT_EQ(cw.Height(), w);
    ASSERT_EQ(ccw.Width(), h);
    ASSERT_EQ(ccw.Height(), w);
    for (int32_t y = 0; y < w; ++y)
      for (int32_t x = 0; x < h; ++x) {
        ASSERT_EQ(cw.Pixel(x, y), s.Pixel(y, h - 1 - x)) << x << ", " << y;
        ASSERT_EQ(ccw.Pixel(x, y), s.Pixel(w - 1 - y, x)) << x << ", " << y;
      }
    // Padding bytes are defined.
    for (int32_t y = 0; y < cw.Height(); ++y)
      for (size_t i = size_t(cw.Width()) * 3; i < cw.Stride(); ++i) ASSERT_EQ(cw.ScanLine(y)[i], 0xFF);
  }
}

TEST(Rotation, FourTurnsOrOneEachWayGiveThePictureBack) {
  for (const auto& [w, h] : kSizes) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const Bitmap s = NoisePicture(w, h, 99u + w + h);
    Bitmap r = s;
    for (int i = 0; i < 4; ++i) r = Turned(r, true);
    EXPECT_TRUE(SamePixels(r, s));
    for (int i = 0; i < 4; ++i) r = Turned(r, false);
    EXPECT_TRUE(SamePixels(r, s));
    EXPECT_TRUE(SamePixels(Turned(Turned(s, true), false), s));
  }
}

// The window turns into the memory of the picture it showed, whatever its size held:
// nothing of that shows through, padding included.
TEST(Rotation, TurnIntoMemoryOfAnotherPicture) {
  const Bitmap s = NoisePicture(150, 97, 5);
  for (bool clockwise : {true, false}) {
    const Bitmap fresh = Turned(s, clockwise);
    for (const auto& [w, h] : {std::pair{400, 300}, std::pair{97, 150}, std::pair{10, 10}}) {
      Bitmap reused = NoisePicture(w, h, 11);
      RotateQuarter(s, reused, clockwise);
      ASSERT_EQ(reused.Width(), 97);
      ASSERT_EQ(reused.Height(), 150);
      ASSERT_TRUE(SameBytes(reused, fresh)) << w << " x " << h;
    }
  }
}

// The turn splits its rows among threads; every byte, padding included, is the one a
// single thread writes, whatever the split.
TEST(Rotation, TheSameForEveryThreadCount) {
  const int32_t sizes[][2] = {{1, 1}, {7, 300}, {300, 7}, {130, 67}, {997, 413}, {64, 2048}};
  for (const auto& [w, h] : sizes) {
    const Bitmap s = NoisePicture(w, h, 3u + w + 17u * h);
    for (bool clockwise : {true, false}) {
      Bitmap single;
      {
        ScopedParallelThreads one(1);
        single = Turned(s, clockwise);
      }
      for (int threads : {2, 3, 7, 16, 61}) {
        ScopedParallelThreads scope(threads);
        const Bitmap turned = Turned(s, clockwise);
        ASSERT_EQ(turned.Stride(), single.Stride());
        ASSERT_TRUE(SameBytes(turned, single))
            << w << " x " << h << (clockwise ? " clockwise" : " counter-clockwise") << ", "
            << threads << " threads";
      }
    }
  }
}

}  // namespace
