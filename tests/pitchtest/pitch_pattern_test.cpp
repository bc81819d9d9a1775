#include <gtest/gtest.h>

#include "testing/decimal_separator.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "pitchtest/mono_rows.h"
#include "pitchtest/pitch_pattern.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/errors.h"
#include "tests/pitchtest/pitch_request.h"
#include "testing/temp_drive.h"
#include "testing/same_pixels.h"
#include "testing/bmp_header.h"

namespace {

PitchQuantities Render(PitchPatternState& state, const PitchRequest& r) {
  return RenderPitchPattern(state, r.dpi, r.widthCm, r.heightCm, r.lens, r.step, r.rows);
}

// The pattern drawn step by step with the canvas alone: bars filled into a full bar strip,
// then for each row its label, one stretched copy of the strip and its separator, and the
// reference strip last.
Bitmap DrawWithCanvas(const PitchQuantities& q, int32_t dpi) {
  Bitmap strip(q.TW, q.rowH, PixelFormat::Bits1);
  Canvas bars(strip);
  bars.brush.color = clBlack;
  for (int32_t x = 0; x <= q.TW - 1; x += q.pitch) bars.FillRect(Rect{x, 0, x + q.barW, q.rowH - 1});

  Bitmap pattern(q.PW, q.PH, PixelFormat::Bits1);
  Canvas canvas(pattern);
  canvas.font.size = q.fontSize;
  for (const PitchRow& row : q.rows) {
    canvas.TextOut(q.textX, row.top + q.textDY, row.label);
    canvas.CopyRect(Rect{q.labelW, row.top, q.labelW + q.regionW, row.top + q.rowH - 40}, strip,
                    Rect{0, 0, int32_t(row.srcW), q.rowH - 40});
    canvas.Rectangle(Rect{0, row.top + q.rowH - 1, q.regionW, row.top + q.rowH + 1});
  }
  const int32_t left = q.labelW + q.regionW + int32_t(RoundHalfEven(dpi / 8.0L));
  const int32_t right = q.labelW + q.regionW + int32_t(RoundHalfEven(3 * dpi / 8.0L));
  canvas.CopyRect(Rect{left, 0, right, q.PH}, strip,
                  Rect{0, 0, int32_t(RoundHalfEven(dpi / 4.0L)), q.rowH});
  return pattern;
}

bool IsBlack(const Bitmap& bm, int32_t x, int32_t y) { return bm.Pixel(x, y) == clBlack; }

class PitchPatternTest : public ::testing::Test {
 private:
  ScopedDecimalSeparator dot_{'.'};
};

// Whatever the geometry, the rows written at once with the labels and separators drawn over
// them give the picture of the drawing order itself. The last cases have labels wider than
// the label column and taller than their rows, and rows whose labels start above them.
TEST_F(PitchPatternTest, SameAsDrawingEachStepWithTheCanvas) {
  const struct {
    const char* what;
    PitchRequest request;
  } cases[] = {
      {"defaults", {}},
      {"300 dpi", {.dpi = 300}},
      {"720 dpi, 62 lpi", {.dpi = 720, .lens = Fixed4::FromInt(62)}},
      {"9 rows", {.rows = 9}},
      {"falling step", {.step = -25}},
      {"one-dot pitch, no bars", {.dpi = 600, .lens = Fixed4::FromReal(1199.9L)}},
      {"wide labels over low rows",
       {.dpi = 4800, .widthCm = 13, .heightCm = 7, .lens = Fixed4::FromInt(1500), .rows = 3}},
      {"many low rows", {.dpi = 600, .widthCm = 15, .heightCm = 8, .rows = 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PitchPatternState state;
    const PitchQuantities q = Render(state, c.request);
    ASSERT_TRUE(state.PatternPicture);
    EXPECT_EQ(state.PatternDpi, c.request.dpi);
    EXPECT_TRUE(SameBytes(*state.PatternPicture, DrawWithCanvas(q, c.request.dpi)));
  }
}

TEST_F(PitchPatternTest, DefaultPatternRowsSeparatorsAndReferenceStrip) {
  PitchPatternState state;
  const PitchQuantities q = Render(state, {});
  const Bitmap& p = *state.PatternPicture;
  ASSERT_EQ(p.Width(), 6142);
  ASSERT_EQ(p.Height(), 10866);
  ASSERT_EQ(p.Format(), PixelFormat::Bits1);

  // Row 6 takes as many strip columns as the region has: bars 15 dots wide every 30 dots,
  // in its rows 0 .. rowH - 41; the 39 rows under them are white in the region.
  const int32_t top = 5 * 988;
  for (int32_t y : {top, top + 500, top + 988 - 41}) {
    for (int32_t x = 0; x < 4252; ++x)
      ASSERT_EQ(IsBlack(p, 1417 + x, y), x % 30 < 15) << x << ", " << y;
  }
  for (int32_t y = top + 988 - 40; y < top + 988 - 1; ++y)
    for (int32_t x = 1417; x < 1417 + 4252; ++x) ASSERT_FALSE(IsBlack(p, x, y)) << x << ", " << y;

  // The separator: two black lines from column 0 to regionW - 1; the next row's bars cover
  // the second from the label column on.
  const int32_t line = top + 988 - 1;
  for (int32_t x = 0; x < 4252; ++x) ASSERT_TRUE(IsBlack(p, x, line)) << x;
  EXPECT_FALSE(IsBlack(p, 4252, line));
  for (int32_t x = 0; x < 1417; ++x) ASSERT_TRUE(IsBlack(p, x, line + 1)) << x;
  EXPECT_TRUE(IsBlack(p, 1417, line + 1));
  EXPECT_FALSE(IsBlack(p, 1417 + 15, line + 1));

  // The reference strip covers columns 5819 to 6118, with bars at the plain pitch down the
  // whole height but for the few rows the strip's white last row is stretched onto.
  for (int32_t y : {0, 3000, 10800}) {
    EXPECT_FALSE(IsBlack(p, 5818, y));
    EXPECT_FALSE(IsBlack(p, 6119, y));
    for (int32_t x = 0; x < 300; ++x) ASSERT_EQ(IsBlack(p, 5819 + x, y), x % 30 < 15) << x;
  }
  int32_t whiteRows = 0;
  for (int32_t y = 0; y < p.Height(); ++y) whiteRows += !IsBlack(p, 5819, y);
  EXPECT_EQ(whiteRows, 11);
  EXPECT_FALSE(IsBlack(p, 5819, p.Height() - 1));

  // Every label is written in the label column, right of textX.
  for (const PitchRow& row : q.rows) {
    int32_t black = 0;
    for (int32_t y = row.top + q.textDY; y < row.top + q.textDY + 256; ++y)
      for (int32_t x = 0; x < 1417; ++x) {
        if (!IsBlack(p, x, y)) continue;
        ASSERT_GE(x, 200) << row.label;
        ++black;
      }
    EXPECT_GT(black, 1000) << row.label;
  }
}

// 1-bit squeezing keeps every bar: rows 7 to 11 squeeze 4262 to 4302 strip columns onto the
// 4252 of the region, and the reference strip at 300 dpi 75 columns onto 74.
TEST_F(PitchPatternTest, SqueezedRowsKeepEveryBar) {
  auto runs = [](const Bitmap& p, int32_t y, int32_t from, int32_t to) {
    int32_t count = 0;
    for (int32_t x = from; x < to; ++x) count += IsBlack(p, x, y) && !(x > from && IsBlack(p, x - 1, y));
    return count;
  };
  PitchPatternState state;
  const PitchQuantities q = Render(state, {});
  for (const PitchRow& row : q.rows) {
    const int32_t bars = int32_t((row.srcW + 29) / 30);
    EXPECT_EQ(runs(*state.PatternPicture, row.top + 100, 1417, 1417 + 4252), bars) << row.srcW;
  }
  const PitchQuantities low = Render(state, {.dpi = 300});
  EXPECT_EQ(low.pitch, 8);
  EXPECT_EQ(low.barW, 3);
  EXPECT_EQ(runs(*state.PatternPicture, 0, low.referenceLeft, low.referenceRight), 10);
  EXPECT_FALSE(IsBlack(*state.PatternPicture, low.referenceRight, 0));
}

TEST_F(PitchPatternTest, PreviewAtOneHundredPixelsPerInch) {
  PitchPatternState state;
  Render(state, {});
  const Bitmap preview = PitchPreview(*state.PatternPicture, 1200);
  EXPECT_EQ(preview.Width(), 511);
  EXPECT_EQ(preview.Height(), 905);
  EXPECT_EQ(preview.Format(), PixelFormat::Bits1);
  Bitmap expected(511, 905, PixelFormat::Bits1);
  Canvas(expected).StretchDraw(Rect{0, 0, 511, 905}, *state.PatternPicture);
  EXPECT_TRUE(SameBytes(preview, expected));
}

// A preview pixel is black when any dot mapped onto it is black, also for a single dot; and
// an enlarged preview (under 100 dpi) repeats dots.
TEST(PitchPreview, BlackTakesPrecedence) {
  std::mt19937 random(7);
  const struct {
    int32_t width, height, dpi;
  } cases[] = {{1200, 1200, 1200}, {997, 2011, 300}, {75, 40, 72}, {64, 64, 6400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.dpi);
    Bitmap pattern(c.width, c.height, PixelFormat::Bits1);
    const int32_t x = int32_t(random() % uint32_t(c.width)), y = int32_t(random() % uint32_t(c.height));
    pattern.SetPixel(x, y, clBlack);
    const Bitmap preview = PitchPreview(pattern, c.dpi);
    ASSERT_EQ(preview.Width(), c.width * 100 / c.dpi);
    ASSERT_EQ(preview.Height(), c.height * 100 / c.dpi);
    int32_t black = 0;
    for (int32_t py = 0; py < preview.Height(); ++py)
      for (int32_t px = 0; px < preview.Width(); ++px) black += IsBlack(preview, px, py);
    if (c.dpi >= 100) EXPECT_EQ(black, preview.Empty() ? 0 : 1);
    else EXPECT_GE(black, 1);

    for (int32_t k = 0; k < c.width * c.height / 50; ++k)
      pattern.SetPixel(int32_t(random() % uint32_t(c.width)), int32_t(random() % uint32_t(c.height)), clBlack);
    Bitmap expected(preview.Width(), preview.Height(), PixelFormat::Bits1);
    Canvas(expected).StretchDraw(Rect{0, 0, expected.Width(), expected.Height()}, pattern);
    EXPECT_TRUE(SameBytes(PitchPreview(pattern, c.dpi), expected));
  }
}

// The row code squeezes and stretches one row exactly as the canvas copies a rectangle,
// wherever the bits start.
TEST(MonoRows, StretchMatchesCanvasCopyRect) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 300; ++trial) {
    const int32_t srcW = 1 + int32_t(random() % 300), dstW = 1 + int32_t(random() % 300);
    const int32_t srcX = int32_t(random() % 20), dstX = int32_t(random() % 20);
    Bitmap source(srcX + srcW + int32_t(random() % 9), 1, PixelFormat::Bits1);
    for (int32_t x = 0; x < source.Width(); ++x)
      if (random() % 3 == 0) source.SetPixel(x, 0, clBlack);
    Bitmap expected(dstX + dstW + int32_t(random() % 9), 1, PixelFormat::Bits1);
    for (int32_t x = 0; x < expected.Width(); ++x)
      if (random() % 2 == 0) expected.SetPixel(x, 0, clBlack);
    Bitmap actual(expected);
    Canvas(expected).CopyRect(Rect{dstX, 0, dstX + dstW, 1}, source, Rect{srcX, 0, srcX + srcW, 1});
    StretchRowBits(source.ScanLine(0), srcX, MapAxis(srcW, dstW), actual.ScanLine(0), dstX);
    ASSERT_TRUE(SameBytes(actual, expected)) << srcW << " onto " << dstW << " at " << srcX
                                               << " / " << dstX;
  }
}

TEST_F(PitchPatternTest, RedrawingOverAPatternOfTheSameSizeLeavesNothingOfIt) {
  PitchPatternState fresh, reused;
  Render(fresh, {.lens = Fixed4::FromInt(62), .rows = 7});
  Render(reused, {.step = 40});
  const uint8_t* before = reused.PatternPicture->Bits();
  Render(reused, {.lens = Fixed4::FromInt(62), .rows = 7});
  EXPECT_EQ(reused.PatternPicture->Bits(), before);
  EXPECT_TRUE(SameBytes(*reused.PatternPicture, *fresh.PatternPicture));
}

// A refused or failing render leaves the last pattern and its resolution, so that "Save
// Pattern" still writes a pattern with the resolution it was made for.
TEST_F(PitchPatternTest, FailedRenderKeepsThePreviousPattern) {
  PitchPatternState state;
  Render(state, {.dpi = 300});
  const Bitmap before = *state.PatternPicture;
  const PitchRequest failing[] = {{.step = 0}, {.dpi = 0}, {.rows = 0}, {.widthCm = 10}};
  for (const PitchRequest& r : failing) {
    EXPECT_THROW(Render(state, r), Exception);
    ASSERT_TRUE(state.PatternPicture);
    EXPECT_EQ(state.PatternDpi, 300);
    EXPECT_TRUE(SameBytes(*state.PatternPicture, before));
  }
}

TEST_F(PitchPatternTest, SavesA1BitBmpCarryingThePrinterResolution) {
  TempDrive drive;
  PitchPatternState state;
  Render(state, {});
  ASSERT_TRUE(SavePitchPattern(state, "c:\\pitch.bmp"));
  const std::string file = TempDrive::ReadAll(drive.Host("c:\\pitch.bmp"));
  ASSERT_GE(file.size(), 62u);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(ReadBmpHeader(file).bitsPerPixel, 1);
  EXPECT_EQ(ReadBmpHeader(file).xPixelsPerMetre, 47233);
  EXPECT_EQ(ReadBmpHeader(file).yPixelsPerMetre, 47233);
  EXPECT_EQ(file.size(), 62u + 768u * 10866u);
  EXPECT_TRUE(SamePixels(LoadBitmapFile("c:\\pitch.bmp"), *state.PatternPicture));
}

TEST(PitchPatternSave, NothingIsWrittenWithoutPatternOrName) {
  TempDrive drive;
  PitchPatternState state;
  EXPECT_FALSE(SavePitchPattern(state, "c:\\none.bmp"));
  state.PatternPicture = Bitmap(40, 3, PixelFormat::Bits1);
  state.PatternDpi = 300;
  EXPECT_FALSE(SavePitchPattern(state, ""));
  EXPECT_TRUE(TempDrive::ReadAll(drive.Host("c:\\none.bmp")).empty());

  try {
    SavePitchPattern(state, "c:\\missing\\folder\\p.bmp");
    ADD_FAILURE() << "saved";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot create file \"c:\\missing\\folder\\p.bmp\". ", 0), 0u)
        << e.Message();
  }
}

}  // namespace
