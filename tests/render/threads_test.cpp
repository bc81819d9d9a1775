// The render steps split their rows among threads; whatever the split, every byte must be
// the one a single thread makes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "common/parallel.h"
#include "render/depth.h"
#include "render/synthesis.h"
#include "render/views.h"
#include "testing/pictures.h"
#include "testing/same_pixels.h"

namespace {

// 61 is more threads than some of the pictures have rows, and 97 rows leave a remainder with each
// of these counts, so uneven shares and threads without a row are covered too.
const int kThreadCounts[] = {2, 3, 7, 16, 61};

// Depths in blocks of random length, as layers give them, with random noise in between.
Bitmap RandomDepthMap(std::mt19937& random, int32_t w, int32_t h) {
  // The noise stays in the first two bytes of each pixel; the loop below overwrites only the
  // third, red in the bitmap's blue, green, red order.
  Bitmap map = NoisePicture(w, h, random);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = map.ScanLine(y);
    uint8_t depth = uint8_t(random());
    for (int32_t x = 0; x < w; ++x) {
      // A block ends at a pixel with a chance of 1 in 23, and each row draws its own first depth,
      // so block edges do not line up from row to row.
      if (random() % 23 == 0) depth = uint8_t(random());
      // One pixel in five takes a stray value without changing depth, so the block goes on behind
      // it.
      row[3 * x + 2] = random() % 5 == 0 ? uint8_t(random()) : depth;
    }
  }
  return map;
}

bool SameField(const Tbytegrid& a, const Tbytegrid& b) {
  // The sizes come first because memcmp below reads a.Width() bytes from both rows.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int32_t y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Row(y), b.Row(y), size_t(a.Width())) != 0) return false;
  return true;
}

struct Size {
  int32_t w, h;
};
// A single pixel, a single row and a single column stand beside larger pictures with odd and even
// sides.
const Size kSizes[] = {{1, 1}, {2, 3}, {300, 1}, {1, 200}, {257, 97}, {700, 64}, {1000, 37}};

TEST(RenderThreads, DepthFieldIsTheSameForEveryThreadCount) {
  std::mt19937 random(7);
  for (const Size& size : kSizes) {
    // 400 is larger than every height here and than every width but 700 and 1000, so the radius
    // often reaches past the whole picture.
    for (int32_t radius : {0, 1, 5, DepthFieldRadius(size.w), 400}) {
      const Bitmap map = RandomDepthMap(random, size.w, size.h);
      Tbytegrid single;
      {
        // The block ends the single-thread setting before the loop below sets its own counts.
        ScopedParallelThreads one(1);
        // Each run gets its own copy, so nothing one run does to its map can reach the next.
        Bitmap copy = map;
        single = BuildDepthField(copy, radius);
      }
      for (int threads : kThreadCounts) {
        ScopedParallelThreads scope(threads);
        Bitmap copy = map;
        EXPECT_TRUE(SameField(BuildDepthField(copy, radius), single))
            << size.w << " x " << size.h << ", r " << radius << ", " << threads << " threads";
      }
    }
  }
}

TEST(RenderThreads, ViewsAreTheSameForEveryThreadCount) {
  std::mt19937 random(11);
  for (const Size& size : kSizes) {
    // The steps run from -1 to 1 for 3 views, -3 to 4 for 8 and -7 to 7 for 15.
    for (int32_t views : {3, 8, 15}) {
      const Bitmap source = NoisePicture(size.w, size.h, random);
      Bitmap map = RandomDepthMap(random, size.w, size.h);
      const Tbytegrid field = BuildDepthField(map, DepthFieldRadius(size.w));
      SynthesisSettings s;
      s.viewCount = views;
      // Raw values count ten-thousandths, so the strength lies between 0.04 and 4.0399.
      s.depthStrength = Fixed4::FromRaw(int64_t(random() % 40000) + 400);
      s.frameWidthInch = Fixed4::FromRaw(45000);
      s.focusDepth = 174;
      s.backgroundDepth = 10;
      Tviews single;
      {
        ScopedParallelThreads one(1);
        // SynthesizeViews leaves the field it is given empty, so every run needs a fresh copy.
        Tbytegrid consumed = field;
        SynthesizeViews(source, consumed, s, single);
      }
      for (int threads : kThreadCounts) {
        ScopedParallelThreads scope(threads);
        Tbytegrid consumed = field;
        Tviews got;
        SynthesizeViews(source, consumed, s, got);
        // The counts must agree before the loop indexes both lists with the same n.
        ASSERT_EQ(got.size(), single.size());
        for (size_t n = 0; n < got.size(); ++n)
          EXPECT_TRUE(SameBytes(got[n], single[n])) << size.w << " x " << size.h << ", view "
                                                    << n + 1 << ", " << threads << " threads";
      }
    }
  }
}

TEST(RenderThreads, TrimIsTheSameForEveryThreadCount) {
  std::mt19937 random(13);
  for (const Size& size : kSizes) {
    // The cut inside every view, and one that the views do not cover.
    const MarginTrim inside = MarginTrimFor(size.w, size.h, Fixed4::FromRaw(45000), Fixed4::FromRaw(65000));
    // For the 300 x 1 picture this asks for columns 2 to 304 of row 1, while the view ends at
    // column 299 and row 0.
    const MarginTrim beyond{size.w + 3, size.h, 2, 1};
    for (const MarginTrim& trim : {inside, beyond}) {
      // A cut without area is left out here; the one-pass test below includes one.
      if (trim.width == 0 || trim.height == 0) continue;
      Tviews views;
      for (int n = 0; n < 5; ++n) views.push_back(NoisePicture(size.w, size.h, random));
      Tviews single = views;
      {
        ScopedParallelThreads one(1);
        TrimViews(single, trim);
      }
      for (int threads : kThreadCounts) {
        ScopedParallelThreads scope(threads);
        // TrimViews cuts in place, so each thread count starts again from the uncut views.
        Tviews got = views;
        TrimViews(got, trim);
        for (size_t n = 0; n < got.size(); ++n)
          ASSERT_TRUE(SamePixels(got[n], single[n]))
              << size.w << " x " << size.h << ", view " << n + 1 << ", " << threads << " threads";
      }
    }
  }
}

// The views made and cut in one pass are those made whole and then cut, byte for byte and
// whatever the thread count, for cuts inside the views, at their edges and beyond them.
TEST(RenderThreads, ViewsMadeAndCutInOnePassAreThoseCutAfterwards) {
  std::mt19937 random(17);
  for (const Size& size : kSizes) {
    const MarginTrim inside = MarginTrimFor(size.w, size.h, Fixed4::FromRaw(45000), Fixed4::FromRaw(65000));
    const MarginTrim whole{size.w, size.h, 0, 0};
    // Drops the first column and row and ends exactly at the last: 257 x 97 gives 256 x 96 at (1,
    // 1). A side of one pixel stays whole at offset 0, so the cut never becomes empty.
    const MarginTrim corner{std::max(size.w - 1, 1), std::max(size.h - 1, 1), size.w > 1 ? 1 : 0, size.h > 1 ? 1 : 0};
    const MarginTrim beyond{size.w + 3, size.h, 2, 1};
    const MarginTrim empty{0, size.h, 0, 0};
    for (const MarginTrim& trim : {inside, whole, corner, beyond, empty}) {
      const Bitmap source = NoisePicture(size.w, size.h, random);
      Bitmap map = RandomDepthMap(random, size.w, size.h);
      const Tbytegrid field = BuildDepthField(map, DepthFieldRadius(size.w));
      SynthesisSettings s;
      s.viewCount = 7;
      s.depthStrength = Fixed4::FromRaw(int64_t(random() % 40000) + 400);
      s.frameWidthInch = Fixed4::FromRaw(45000);
      s.focusDepth = 174;
      s.backgroundDepth = 10;
      Tviews expected;
      {
        // The expected views take the two-step way on one thread: made whole, then cut.
        ScopedParallelThreads one(1);
        Tbytegrid consumed = field;
        SynthesizeViews(source, consumed, s, expected);
        TrimViews(expected, trim);
      }
      // One thread is among the counts here, because the single pass is a different path from the
      // two steps even without a split.
      for (int threads : {1, 2, 7, 61}) {
        ScopedParallelThreads scope(threads);
        Tbytegrid consumed = field;
        Tviews got(2, Bitmap(3, 2));  // an earlier render's views, smaller than these
        SynthesizeTrimmedViews(source, consumed, s, trim, got);
        EXPECT_TRUE(consumed.Empty());
        ASSERT_EQ(got.size(), expected.size());
        for (size_t n = 0; n < got.size(); ++n)
          EXPECT_TRUE(SameBytes(got[n], expected[n]))
              << size.w << " x " << size.h << ", cut " << trim.width << " x " << trim.height << " at "
              << trim.offsetX << ", " << trim.offsetY << ", view " << n + 1 << ", " << threads << " threads";
      }
    }
  }
}

}  // namespace
