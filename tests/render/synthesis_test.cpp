#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/rtl/errors.h"
#include "render/synthesis.h"

namespace {

// The target column as the formula states it: the exact product, then the sum and the
// division in extended precision, rounded half to even.
int64_t ReferenceTarget(int32_t x, int32_t step, int32_t depthDifference, int64_t u) {
  const int64_t product = int64_t(step) * depthDifference * u;
  const long double sum = static_cast<long double>(product) + static_cast<long double>(x) * 10000.0L;
  return int64_t(std::nearbyint(sum / 10000.0L));
}

// The views as the forward mapping describes them: one white scratch picture carried from
// view to view, each view a copy of it.
Tviews ReferenceViews(const Bitmap& source, const Tbytegrid& field, const SynthesisSettings& s) {
  const int32_t w = source.Width(), h = source.Height();
  const int64_t u = ShiftUnit(s, w);
  Bitmap scratch(w, h);
  Tviews views;
  for (int32_t n = 1; n <= s.viewCount; ++n) {
    const int32_t step = n - int32_t(std::nearbyint(s.viewCount / 2.0L));
    for (int32_t y = 0; y < h; ++y) {
      int64_t written = 0;
      for (int32_t x = 0; x < w; ++x) {
        const int64_t target = ReferenceTarget(x, step, field(x, y) - s.focusDepth, u);
        if (target <= written) continue;
        for (int64_t c = written + 1; c <= target; ++c)
          if (0 < c && c < w - 1) scratch.SetPixel(int32_t(c), y, source.Pixel(x, y));
        written = target;
      }
    }
    views.push_back(scratch);
  }
  return views;
}

Bitmap NumberedPicture(int32_t w, int32_t h) {
  Bitmap picture(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = picture.ScanLine(y) + 3 * x;
      p[0] = uint8_t(x);
      p[1] = uint8_t(x >> 8);
      p[2] = uint8_t(y * 3 + 1);
    }
  return picture;
}

Tbytegrid FlatField(int32_t w, int32_t h, uint8_t depth) {
  Tbytegrid field(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) field(x, y) = depth;
  return field;
}

void ExpectSameViews(const Tviews& got, const Tviews& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t n = 0; n < want.size(); ++n) {
    ASSERT_EQ(got[n].Width(), want[n].Width()) << what;
    ASSERT_EQ(got[n].Height(), want[n].Height()) << what;
    for (int32_t y = 0; y < want[n].Height(); ++y)
      for (int32_t x = 0; x < want[n].Width(); ++x)
        ASSERT_EQ(got[n].Pixel(x, y), want[n].Pixel(x, y))
            << what << " view " << n + 1 << " at (" << x << ", " << y << ")";
  }
}

// N = 7, DepthStrength 0.4, W = 1000, FrameWidthInch 4.5, focus 174, background 10.
SynthesisSettings SevenViewsAtTheDefaultDepth() {
  SynthesisSettings s;
  s.viewCount = 7;
  s.depthStrength = Fixed4::FromRaw(4000);
  s.frameWidthInch = Fixed4::FromRaw(45000);
  s.focusDepth = 174;
  s.backgroundDepth = 10;
  return s;
}

TEST(Synthesis, ShiftUnitOfSevenViewsOfAThousandPixels) {
  EXPECT_EQ(ShiftUnit(SevenViewsAtTheDefaultDepth(), 1000), 711);
}

TEST(Synthesis, ViewStepsRunAsTheViewCountRounds) {
  struct Case { int32_t n; int32_t first; int32_t last; };
  for (const Case& k : {Case{3, -1, 1}, Case{4, -1, 2}, Case{5, -1, 3}, Case{6, -2, 3},
                        Case{7, -3, 3}, Case{8, -3, 4}, Case{9, -3, 5}, Case{10, -4, 5},
                        Case{11, -5, 5}, Case{12, -5, 6}, Case{13, -5, 7}, Case{14, -6, 7},
                        Case{15, -7, 7}}) {
    EXPECT_EQ(ViewStep(1, k.n), k.first) << k.n;
    EXPECT_EQ(ViewStep(k.n, k.n), k.last) << k.n;
  }
}

TEST(Synthesis, IntegerTargetEqualsExtendedFormula) {
  std::mt19937_64 rng(7);
  auto check = [](int32_t x, int32_t step, int32_t dd, int64_t u) {
    ASSERT_EQ(TargetColumn(x, step, dd, u), ReferenceTarget(x, step, dd, u))
        << "x " << x << " B " << step << " dd " << dd << " u " << u;
  };
  for (int i = 0; i < 200000; ++i) {
    const int32_t x = int32_t(rng() % 200000);
    const int32_t step = int32_t(rng() % 15) - 7;
    const int32_t dd = int32_t(rng() % 511) - 255;
    // Shift units from tiny to the largest whose product still fits 64 bits, and multiples
    // of 2500 and 5000, which make exact halves.
    int64_t u;
    switch (i % 4) {
      case 0: u = int64_t(rng() % 20000) - 10000; break;
      case 1: u = int64_t(rng() >> (12 + rng() % 52)) * (rng() % 2 ? 1 : -1); break;
      case 2: u = (int64_t(rng() % 4000) - 2000) * 2500; break;
      default: u = (int64_t(rng() % 4000) - 2000) * 5000 + (rng() % 2 ? 1 : -1); break;
    }
    check(x, step, dd, u);
  }
  // Halves both ways, with even and odd columns.
  for (int32_t x = 0; x < 8; ++x)
    for (int32_t dd : {-3, -1, 1, 3}) check(x, 1, dd, 5000);
}

TEST(Synthesis, ViewsEqualThePlainForwardMappingOnRandomInput) {
  std::mt19937 rng(99);
  // One set of views for all trials, as in a session of previews: each render gets the
  // memory of the last one's views, of other sizes and counts, and must not show any of it.
  Tviews got;
  for (int trial = 0; trial < 120; ++trial) {
    const int32_t w = 1 + int32_t(rng() % 60), h = 1 + int32_t(rng() % 5);
    SynthesisSettings s;
    s.viewCount = 3 + int32_t(rng() % 13);
    s.depthStrength = Fixed4::FromRaw(400 + int64_t(rng() % 39601));
    s.frameWidthInch = Fixed4::FromRaw(5000 + int64_t(rng() % 200000));
    s.backgroundDepth = int32_t(rng() % 256);
    do s.focusDepth = int32_t(rng() % 256); while (s.focusDepth == s.backgroundDepth);
    Bitmap source(w, h);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t i = 0; i < w * 3; ++i) source.ScanLine(y)[i] = uint8_t(rng());
    Tbytegrid field(w, h);
    const int flavour = trial % 3;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        field(x, y) = flavour == 0   ? uint8_t(rng())
                      : flavour == 1 ? uint8_t(x < w / 2 ? s.backgroundDepth : 255 - x % 7)
                                     : uint8_t(s.focusDepth + int32_t(rng() % 9) - 4);
    const Tviews want = ReferenceViews(source, field, s);
    Tbytegrid consumed = field;
    SynthesizeViews(source, consumed, s, got);
    EXPECT_TRUE(consumed.Empty());
    ExpectSameViews(got, want, "trial " + std::to_string(trial));
  }
}

TEST(Synthesis, ViewsEqualThePlainForwardMappingAtExactHalves) {
  // 0.4 × 127 / 40 in / 1 / 1 gives u = 5000: every odd step × depth difference lands on a
  // half, which rounds to the even column.
  SynthesisSettings s;
  s.viewCount = 3;
  s.depthStrength = Fixed4::FromRaw(4000);
  s.frameWidthInch = Fixed4::FromRaw(400000);
  s.focusDepth = 101;
  s.backgroundDepth = 100;
  ASSERT_EQ(ShiftUnit(s, 127), 5000);
  std::mt19937 rng(5);
  Bitmap source = NumberedPicture(127, 4);
  Tbytegrid field(127, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 127; ++x) field(x, y) = uint8_t(95 + rng() % 13);
  const Tviews want = ReferenceViews(source, field, s);
  Tviews got;
  SynthesizeViews(source, field, s, got);
  ExpectSameViews(got, want, "halves");
}

TEST(Synthesis, BackgroundFocusAndFrontPixelsMoveByTheirDepthDifference) {
  const SynthesisSettings s = SevenViewsAtTheDefaultDepth();
  const Bitmap source = NumberedPicture(1000, 2);
  struct Case { uint8_t depth; int view; int32_t from; int32_t to; };
  // Background 35 pixels either way (0.4 cm of the 4.5-inch frame), focus depth still,
  // "Front" 16 the other way.
  for (const Case& k : {Case{10, 7, 500, 465}, Case{10, 1, 500, 535}, Case{174, 1, 500, 500},
                        Case{174, 7, 500, 500}, Case{250, 7, 500, 516}}) {
    Tbytegrid field = FlatField(1000, 2, k.depth);
    Tviews views;
    SynthesizeViews(source, field, s, views);
    ASSERT_EQ(views.size(), 7u);
    EXPECT_EQ(views[k.view - 1].Pixel(k.to, 1), source.Pixel(k.from, 1))
        << "depth " << int(k.depth) << " view " << k.view;
  }
}

TEST(Synthesis, StepZeroViewCopiesAllButTheEdgeColumns) {
  std::mt19937 rng(3);
  Bitmap source(41, 6);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t i = 0; i < 41 * 3; ++i) source.ScanLine(y)[i] = uint8_t(rng());
  Tbytegrid field(41, 6);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 41; ++x) field(x, y) = uint8_t(rng());
  Tviews views;
  SynthesizeViews(source, field, SevenViewsAtTheDefaultDepth(), views);
  const Bitmap& centre = views[3];  // B = 0 for N = 7
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 41; ++x)
      EXPECT_EQ(centre.Pixel(x, y), x == 0 || x == 40 ? clWhite : source.Pixel(x, y));
}

TEST(Synthesis, UnreachedColumnsKeepThePreviousView) {
  // N = 3, far pixels: view 1 (B = -1) moves them right, view 2 (B = 0) copies, view 3
  // (B = 1) moves them left, so its right end keeps view 2's pixels: the source's own.
  SynthesisSettings s = SevenViewsAtTheDefaultDepth();
  s.viewCount = 3;
  const int32_t w = 1000;
  const Bitmap source = NumberedPicture(w, 1);
  Tbytegrid field = FlatField(w, 1, 10);
  Tviews views;
  SynthesizeViews(source, field, s, views);
  const int64_t lastTarget = TargetColumn(w - 1, 1, 10 - 174, ShiftUnit(s, w));
  ASSERT_LT(lastTarget, w - 2);
  for (int32_t x = int32_t(lastTarget) + 1; x < w - 1; ++x)
    EXPECT_EQ(views[2].Pixel(x, 0), source.Pixel(x, 0)) << x;
  EXPECT_EQ(views[2].Pixel(w - 1, 0), clWhite);
  // In the first view, near pixels move left and leave the right end white.
  Tbytegrid near = FlatField(w, 1, 250);
  SynthesizeViews(source, near, s, views);
  EXPECT_EQ(views[0].Pixel(w - 2, 0), clWhite);
  int32_t firstReaching = 0;
  while (TargetColumn(firstReaching, -1, 250 - 174, ShiftUnit(s, w)) < 1) ++firstReaching;
  EXPECT_EQ(views[0].Pixel(1, 0), source.Pixel(firstReaching, 0));
}

TEST(Synthesis, FocusOnTheBackgroundFailsBeforeTouchingAnything) {
  SynthesisSettings s = SevenViewsAtTheDefaultDepth();
  s.focusDepth = s.backgroundDepth;
  const Bitmap source = NumberedPicture(20, 3);
  Tbytegrid field = FlatField(20, 3, 50);
  Tviews views(2, Bitmap(5, 5));
  try {
    SynthesizeViews(source, field, s, views);
    FAIL() << "no error";
  } catch (const EZeroDivide& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  EXPECT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].Width(), 5);
  EXPECT_FALSE(field.Empty());
}

TEST(Synthesis, PictureNotMatchingTheFieldIsRefused) {
  const Bitmap source = NumberedPicture(20, 3);
  Tbytegrid field = FlatField(19, 3, 50);
  Tviews views(1, Bitmap(5, 5));
  EXPECT_THROW(SynthesizeViews(source, field, SevenViewsAtTheDefaultDepth(), views), EInvalidGraphic);
  EXPECT_EQ(views.size(), 1u);
  EXPECT_FALSE(field.Empty());
}

}  // namespace
