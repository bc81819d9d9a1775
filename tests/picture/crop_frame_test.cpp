#include <gtest/gtest.h>

#include <string>

#include "picture/crop_frame.h"
#include "platform/rtl/errors.h"
#include "testing/same_pixels.h"

namespace {

const Fixed4 k45 = Fixed4::FromRaw(45000);
const Fixed4 k65 = Fixed4::FromRaw(65000);

// The crop into a picture of its own.
Bitmap Cropped(const Bitmap& source, CropFrameSize frame, Point origin) {
  Bitmap work;
  CropPlacedInto(source, frame, origin, work);
  return work;
}

TEST(CropFrame, OpeningFixesTheFrameInchesAndTheLensPitch) {
  EXPECT_EQ(FrameInch(4, Fixed4::FromInt(4), "width"), k45);
  EXPECT_EQ(FrameInch(0, Fixed4::FromInt(4), "width").raw, 5000);  // 0.5, not the substitute
  EXPECT_EQ(FrameInch(-0.5L, Fixed4::FromInt(4), "width"), Fixed4::FromInt(4));
  EXPECT_EQ(FrameInch(-0.5L, Fixed4::FromInt(6), "height"), Fixed4::FromInt(6));
  EXPECT_EQ(FrameInch(-0.25L, Fixed4::FromInt(6), "height").raw, 2500);
  EXPECT_EQ(FrameInch(1.23456L, Fixed4::FromInt(4), "width").raw, 17346);  // half to even
  try {
    FrameInch(-2, Fixed4::FromInt(4), "width");
    ADD_FAILURE() << "a negative frame was taken";
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("width"), std::string::npos) << e.what();
  }

  EXPECT_EQ(OpenLensLpi(60, 0).raw, 600000);
  EXPECT_EQ(OpenLensLpi(60, -3).raw, 599700);
  EXPECT_EQ(OpenLensLpi(0, 0).raw, 600040);
  EXPECT_EQ(OpenLensLpi(0, 9).raw, 600940);
  EXPECT_EQ(OpenLensLpi(0.00004L, 2).raw, 600240);  // rounds to 0 first
}

TEST(CropFrame, JpegByExtensionInAnyCase) {
  for (const char* name : {"photo.jpg", "photo.JPG", "photo.jpeg", "photo.Jpeg", "/a.b/c.JpG"})
    EXPECT_TRUE(IsJpegFileName(name)) << name;
  for (const char* name : {"photo.bmp", "photo.BMP", "photo.png", "photo", "/a.jpg/photo",
                           "photo.jpg.bmp", "photo.jpgx"})
    EXPECT_FALSE(IsJpegFileName(name)) << name;
}

TEST(CropFrame, TheLargestFrameOfTheOutputAspect) {
  struct Case {
    int32_t pw, ph;
    Fixed4 fwi, fhi;
    CropFrameSize frame;
  } cases[] = {
      {4000, 3000, k45, k65, {2077, 3000}},       // wider than the frame: full height
      {3000, 4000, k45, k65, {2769, 4000}},       // 0.75 > 0.692: still full height
      {2000, 4000, k45, k65, {2000, 2889}},       // narrower: full width
      {900, 1300, k45, k65, {900, 1300}},         // the same aspect: the whole picture
      {1000, 1000, Fixed4::FromRaw(5000), k65, {77, 1000}},  // an output width of 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph);
    EXPECT_EQ(FitFrame(c.pw, c.ph, c.fwi, c.fhi), c.frame);
  }
}

TEST(CropFrame, CropScaleFollowsTheSideThatFills) {
  EXPECT_EQ(CropScaleFor(4000, 3000, 409, 629).raw, 97800);  // 4000 / 409
  EXPECT_EQ(CropScaleFor(1000, 3000, 409, 629).raw, 47695);  // 3000 / 629
  // A control of no height: held, not undefined.
  EXPECT_GT(CropScaleFor(4000, 3000, 409, 0).raw, 0);
  EXPECT_GT(CropScaleFor(4000, 3000, 0, 0).raw, 0);
}

TEST(CropFrame, ShrinkAndEnlargeRoundEachSideAndCapByTheWidth) {
  const CropFrameSize largest{2077, 3000};
  EXPECT_EQ(ShrinkFrame(largest), (CropFrameSize{1869, 2700}));
  EXPECT_EQ(EnlargeFrame(largest, largest), largest);  // 2285 x 3300 capped
  EXPECT_EQ(EnlargeFrame(CropFrameSize{1869, 2700}, largest), (CropFrameSize{2056, 2970}));
  EXPECT_EQ(ShrinkFrame(CropFrameSize{210, 300}), (CropFrameSize{189, 270}));
  EXPECT_EQ(ShrinkFrame(CropFrameSize{189, 270}), (CropFrameSize{189, 270}));
  EXPECT_EQ(ShrinkFrame(CropFrameSize{200, 300}), (CropFrameSize{180, 270}));
  // Only the widths are compared: a height over the largest one is kept.
  EXPECT_EQ(EnlargeFrame(CropFrameSize{1800, 2800}, largest), (CropFrameSize{1980, 3080}));
}

TEST(CropFrame, TheFrameIsCentredWithBlackAndYellowPens) {
  EXPECT_EQ(FrameRect(4000, 3000, {2077, 3000}), (Rect{962, 0, 3038, 3000}));
  EXPECT_EQ(BlackPenWidth(4000), 80);
  EXPECT_EQ(YellowPenWidth(4000), 40);
  EXPECT_EQ(BlackPenWidth(25), 0);
  EXPECT_EQ(BlackPenWidth(26), 1);
  EXPECT_EQ(YellowPenWidth(50), 0);

  Bitmap overlay(400, 300);
  overlay.SetPixel(5, 5, clRed);  // a fresh drawing starts from white
  DrawFrameOverlay(overlay, {208, 300});  // rectangle (96, 0)-(304, 300), pens 8 and 4
  EXPECT_EQ(overlay.Pixel(5, 5), clWhite);
  EXPECT_EQ(overlay.Pixel(200, 150), clWhite);     // inside: no fill
  EXPECT_EQ(overlay.Pixel(96, 150), RGBColor(255, 255, 0));  // the middle of the line
  EXPECT_EQ(overlay.Pixel(93, 150), clBlack);      // black edges on both sides
  EXPECT_EQ(overlay.Pixel(99, 150), clBlack);
  EXPECT_EQ(overlay.Pixel(91, 150), clWhite);
  EXPECT_EQ(overlay.Pixel(303, 150), RGBColor(255, 255, 0));

  // A tiny picture: both pens one pixel wide, the yellow over the black.
  Bitmap tiny(20, 20);
  DrawFrameOverlay(tiny, {10, 20});
  EXPECT_EQ(tiny.Pixel(5, 10), RGBColor(255, 255, 0));
  EXPECT_EQ(tiny.Pixel(4, 10), clWhite);
  EXPECT_EQ(tiny.Pixel(6, 10), clWhite);
}

// A picture whose every pixel tells where it came from.
Bitmap Numbered(int32_t w, int32_t h) {
  Bitmap b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.SetPixel(x, y, RGBColor(uint8_t(x), uint8_t(y), 7));
  return b;
}

TEST(CropFrame, CropOriginFromTheOverlayOffset) {
  const Fixed4 scale = Fixed4::FromRaw(97800);
  EXPECT_EQ(CropOrigin({2077, 3000}, 4000, 3000, 0, 0, scale), (Point{-962, 0}));
  EXPECT_EQ(CropOrigin({2077, 3000}, 4000, 3000, 10, 0, scale), (Point{-1059, 0}));
  EXPECT_EQ(CropOrigin({2077, 3000}, 4000, 3000, 0, -10, scale), (Point{-962, 98}));
}

TEST(CropFrame, CropCopiesPixelForPixelAndLeavesWhiteOffThePicture) {
  const Bitmap source = Numbered(50, 40);
  struct Case {
    Point origin;
    int32_t w, h;
  } cases[] = {{{-10, -5}, 20, 30}, {{5, 0}, 20, 30},  {{-40, -30}, 20, 30}, {{0, 0}, 50, 40},
               {{-60, 0}, 20, 30},  {{60, 50}, 20, 30}, {{-45, 35}, 21, 13},  {{3, 3}, 70, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin.x << ", " << c.origin.y);
    const Bitmap work = Cropped(source, {c.w, c.h}, c.origin);
    ASSERT_EQ(work.Width(), c.w);
    ASSERT_EQ(work.Height(), c.h);
    for (int32_t y = 0; y < c.h; ++y)
      for (int32_t x = 0; x < c.w; ++x) {
        const int32_t sx = x - c.origin.x, sy = y - c.origin.y;
        const bool inside = sx >= 0 && sx < 50 && sy >= 0 && sy < 40;
        ASSERT_EQ(work.Pixel(x, y), inside ? source.Pixel(sx, sy) : clWhite) << x << ", " << y;
      }
    // The row padding is defined (white, as a new picture's).
    for (int32_t y = 0; y < c.h; ++y)
      for (size_t i = size_t(c.w) * 3; i < work.Stride(); ++i) ASSERT_EQ(work.ScanLine(y)[i], 0xFF);
    // Made again in the memory of an earlier, larger working picture, nothing of it stays.
    Bitmap reused(97, 61);
    reused.FillBytes(0x12);
    const uint8_t* memory = reused.Bits();
    CropPlacedInto(source, {c.w, c.h}, c.origin, reused);
    EXPECT_EQ(reused.Bits(), memory);
    ASSERT_EQ(reused.Width(), c.w);
    ASSERT_TRUE(SameBytes(reused, work));
  }
}

TEST(CropFrame, AFrameDraggedHalfOffTheLeftIsHalfWhite) {
  // The worked example: 4000 x 3000, frame 2077 x 3000 at 4 x 6 inches; the overlay dragged
  // left by half the frame's width on the screen puts the frame's left half off the picture.
  const Bitmap source = Numbered(4000, 3000);
  const Fixed4 scale = Fixed4::FromRaw(97800);
  const int32_t dx = -int32_t((962 + 1038) / 9.78);  // about 204 screen pixels
  const Point origin = CropOrigin({2077, 3000}, 4000, 3000, dx, 0, scale);
  const Bitmap work = Cropped(source, {2077, 3000}, origin);
  EXPECT_EQ(work.Pixel(0, 0), clWhite);
  EXPECT_EQ(work.Pixel(origin.x - 1, 1500), clWhite);
  EXPECT_EQ(work.Pixel(origin.x, 1500), source.Pixel(0, 1500));
  EXPECT_NEAR(origin.x, 1038, 10);
}

}  // namespace
