// The picture control as it paints: what the screen gets, grabbed through Qt, against the
// canvas's stretch of the same picture; when it makes its fitted copy; pictures past the
// toolkit's image-size limits.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/forms/extra_controls.h"
#include "platform/graphics/canvas.h"
#include "tests/platform/forms/window_fixture.h"
#include "testing/pictures.h"

namespace {

TColor At(const QImage& shot, int x, int y) {
  const QColor c = shot.pixelColor(x, y);
  return RGBColor(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
}

QImage Shot(Control* control) { return control->Widget()->grab().toImage(); }

Rect Visible(const Rect& d, int32_t w, int32_t h) {
  return Rect{std::max(d.left, 0), std::max(d.top, 0), std::min(d.right, w), std::min(d.bottom, h)};
}

// The pixels the canvas's stretch puts onto `dest` of a control-sized bitmap.
Bitmap CanvasStretch(const Bitmap& picture, const Rect& dest, int32_t w, int32_t h) {
  Bitmap expected(w, h, picture.Format());
  expected.SetPaletteEntry(0, picture.PaletteEntry(0));
  expected.SetPaletteEntry(1, picture.PaletteEntry(1));
  Canvas(expected).StretchDraw(dest, picture);
  return expected;
}

// The first pixel inside the shown region where the shot differs from the canvas's stretch,
// or "" when none does.
std::string FirstDifference(const QImage& shot, const Bitmap& picture, const Rect& dest,
                            int32_t w, int32_t h) {
  const Bitmap expected = CanvasStretch(picture, dest, w, h);
  const Rect v = Visible(dest, w, h);
  for (int32_t y = v.top; y < v.bottom; ++y)
    for (int32_t x = v.left; x < v.right; ++x)
      if (At(shot, x, y) != expected.Pixel(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

void Place(Image* image, int32_t w, int32_t h, bool stretch, bool proportional, bool center) {
  image->SetBounds(0, 0, w, h);
  image->SetStretch(stretch);
  image->SetProportional(proportional);
  image->SetCenter(center);
}

class ImagePaint : public WindowTest {};

TEST_F(ImagePaint, PaintsTheCanvasStretchOfItsPicture) {
  struct Case {
    const char* what;
    int32_t pw, ph;
    PixelFormat format;
    bool stretch, proportional, center;
  };
  const Case cases[] = {
      {"colour enlarged, ratio kept", 60, 37, PixelFormat::Bits24, true, true, true},
      {"colour shrunk, ratio kept", 301, 170, PixelFormat::Bits24, true, true, true},
      {"colour shrunk to a tall control", 170, 301, PixelFormat::Bits24, true, true, true},
      {"colour stretched both ways", 301, 170, PixelFormat::Bits24, true, false, false},
      {"colour unscaled, clipped", 301, 170, PixelFormat::Bits24, false, false, false},
      {"colour centred and larger", 301, 170, PixelFormat::Bits24, false, false, true},
      {"colour shrunk by Proportional alone", 301, 170, PixelFormat::Bits24, false, true, false},
      {"1-bit shrunk", 301, 170, PixelFormat::Bits1, true, true, true},
      {"1-bit shrunk to a tall control", 170, 301, PixelFormat::Bits1, true, true, true},
      {"1-bit enlarged", 37, 23, PixelFormat::Bits1, true, true, true},
      {"1-bit centred and larger", 301, 170, PixelFormat::Bits1, false, false, true},
  };
  Form form;
  auto* image = new Image(&form);
  const int32_t w = 100, h = 90;
  for (const Case& c : cases) {
    Place(image, w, h, c.stretch, c.proportional, c.center);
    Bitmap picture = NoisePicture(c.pw, c.ph, uint32_t(c.pw * 7 + c.ph), c.format);
    image->SetPicture(picture);
    const Rect dest = image->DestRect();
    EXPECT_EQ(FirstDifference(Shot(image), picture, dest, w, h), "") << c.what;

    // A frame shown fitted paints the same pixels and holds only the shown region.
    image->SetPictureFitted(picture);
    const Rect v = Visible(dest, w, h);
    EXPECT_EQ(image->Picture().Width(), v.Width()) << c.what;
    EXPECT_EQ(image->Picture().Height(), v.Height()) << c.what;
    EXPECT_EQ(FirstDifference(Shot(image), picture, dest, w, h), "") << c.what << ", fitted";
  }
}

// The lines of a pitch pattern, one pixel high every 7 rows, shown at a third of the height:
// nearest sampling would keep one line in three; black taking precedence keeps them all.
TEST_F(ImagePaint, OneBitLinesShrunkToAThirdAllShow) {
  Form form;
  auto* image = new Image(&form);
  Place(image, 40, 70, true, true, true);
  Bitmap lines(120, 210, PixelFormat::Bits1);
  int32_t lineCount = 0;
  for (int32_t y = 0; y < lines.Height(); y += 7, ++lineCount)
    std::memset(lines.ScanLine(y), 0x00, lines.Stride());
  image->SetPicture(lines);
  ASSERT_EQ(image->DestRect(), (Rect{0, 0, 40, 70}));
  const QImage shot = Shot(image);
  int32_t blackRows = 0;
  for (int32_t y = 0; y < 70; ++y) {
    int32_t black = 0;
    for (int32_t x = 0; x < 40; ++x) black += At(shot, x, y) == clBlack;
    EXPECT_TRUE(black == 0 || black == 40) << "row " << y;
    blackRows += black == 40;
  }
  EXPECT_EQ(blackRows, lineCount);

  // Coloured table entries: the darker one takes precedence.
  lines.SetPaletteEntry(0, clNavy);
  lines.SetPaletteEntry(1, clYellow);
  image->SetPicture(lines);
  EXPECT_EQ(At(Shot(image), 5, 0), clNavy);
  EXPECT_EQ(FirstDifference(Shot(image), lines, image->DestRect(), 40, 70), "");
}

// The crop overlay: white left out after the fit, over a red picture, for either depth.
TEST_F(ImagePaint, TransparentColourLeftOutOfAShrunkPicture) {
  for (PixelFormat format : {PixelFormat::Bits24, PixelFormat::Bits1}) {
    Form form;
    form.SetBorderStyle(TBorderStyle::bsNone);
    form.SetClientSize(100, 100);
    auto* below = new Image(&form);
    auto* overlay = new Image(&form);
    Bitmap red(400, 400);
    {
      Canvas c(red);
      c.brush.color = clRed;
      c.FillRect(Rect{0, 0, 400, 400});
    }
    Bitmap frame(400, 400, format);  // white, a black line over rows 200..203
    for (int32_t y = 200; y < 204; ++y)
      for (int32_t x = 0; x < 400; ++x) frame.SetPixel(x, y, clBlack);
    for (Image* i : {below, overlay}) Place(i, 100, 100, true, true, true);
    below->SetPicture(red);
    overlay->SetPicture(frame);
    overlay->SetTransparent(true);
    ShowAndWait(form);
    const QImage shot = form.Widget()->grab().toImage();
    EXPECT_EQ(At(shot, 30, 50), clBlack);  // the line, four times smaller
    EXPECT_EQ(At(shot, 30, 49), clRed);
    EXPECT_EQ(At(shot, 30, 51), clRed);

    // Shown fitted, the colour left out is still the whole picture's bottom-left pixel, not
    // the fitted corner's: here a black band along the bottom with one white corner pixel.
    for (int32_t y = 396; y < 400; ++y)
      for (int32_t x = 0; x < 400; ++x) frame.SetPixel(x, y, x == 0 && y == 399 ? clWhite : clBlack);
    overlay->SetPictureFitted(frame);
    const QImage fitted = form.Widget()->grab().toImage();
    EXPECT_EQ(At(fitted, 0, 99), clBlack);
    EXPECT_EQ(At(fitted, 30, 99), clBlack);
    EXPECT_EQ(At(fitted, 30, 50), clBlack);
    EXPECT_EQ(At(fitted, 30, 49), clRed);
  }
}

// Made once per change of the picture or of where it lies in the control; moving the control
// (the overlay dragged over the picture) and painting it again make nothing.
TEST_F(ImagePaint, FittedCopyMadeOncePerChange) {
  Form form;
  form.SetBorderStyle(TBorderStyle::bsNone);
  form.SetClientSize(300, 300);
  auto* image = new Image(&form);
  Place(image, 100, 80, true, true, true);
  image->SetPicture(NoisePicture(400, 300, 1));
  ShowAndWait(form);
  auto paint = [&] {
    QApplication::processEvents();
    form.Widget()->grab();
    return image->FittedCopiesMade();
  };
  const int64_t first = paint();
  EXPECT_EQ(first, 1);

  struct Step {
    const char* what;
    std::function<void()> act;
    int64_t more;
  };
  const Step steps[] = {
      {"painted again", [] {}, 0},
      {"moved", [&] { image->SetBounds(37, 21, 100, 80); }, 0},
      {"moved by its left", [&] { image->SetLeft(90); }, 0},
      {"resized", [&] { image->SetBounds(0, 0, 120, 80); }, 1},
      {"new picture", [&] { image->SetPicture(NoisePicture(400, 300, 2)); }, 1},
      {"edited", [&] { image->EditPicture([](Bitmap& b) { b.SetPixel(0, 0, clRed); }); }, 1},
      {"drawn on", [&] { image->Canvas().FillRect(Rect{0, 0, 10, 10}); }, 1},
      {"made transparent", [&] { image->SetTransparent(true); }, 1},
      {"not centred", [&] { image->SetCenter(false); }, 1},
      {"painted again", [] {}, 0},
  };
  int64_t made = first;
  for (const Step& s : steps) {
    s.act();
    const int64_t now = paint();
    EXPECT_EQ(now - made, s.more) << s.what;
    made = now;
  }
}

// Zoomed far past the window (F3 goes on past the zoom buttons' limit), the control is
// larger than any fitted copy it holds: it paints the region in view, and another region once
// that comes into view.
TEST_F(ImagePaint, AControlFarLargerThanTheWindowPaintsThePartInView) {
  Form form;
  form.SetBorderStyle(TBorderStyle::bsNone);
  form.SetClientSize(200, 150);
  auto* image = new Image(&form);
  Place(image, 40000, 30000, true, true, true);
  const Bitmap picture = NoisePicture(400, 300, 3);
  image->SetPicture(picture);
  ShowAndWait(form);
  for (Point at : {Point{0, 0}, Point{-23456, -17001}, Point{-39800, -29850}}) {
    image->SetBounds(at.x, at.y, 40000, 30000);
    QApplication::processEvents();
    const QImage shot = form.Widget()->grab().toImage();
    Rect dest = image->DestRect();
    dest = Rect{dest.left + at.x, dest.top + at.y, dest.right + at.x, dest.bottom + at.y};
    EXPECT_EQ(FirstDifference(shot, picture, dest, 200, 150), "") << at.x << ", " << at.y;
  }
}

// An edit that lets the control paint midway, or throws, is still shown as it ends.
TEST_F(ImagePaint, EditPictureShowsTheEditAsItEnds) {
  Form form;
  auto* image = new Image(&form);
  Place(image, 20, 20, false, false, false);
  image->SetPicture(Bitmap(20, 20));
  auto fill = [](Bitmap& b, TColor c) {
    for (int32_t y = 0; y < b.Height(); ++y)
      for (int32_t x = 0; x < b.Width(); ++x) b.SetPixel(x, y, c);
  };
  image->EditPicture([&](Bitmap& b) {
    fill(b, clRed);
    EXPECT_EQ(At(Shot(image), 5, 5), clRed);  // a paint while the edit waits
    fill(b, clBlue);
  });
  EXPECT_EQ(At(Shot(image), 5, 5), clBlue);

  EXPECT_THROW(image->EditPicture([&](Bitmap& b) {
    fill(b, clLime);
    throw std::runtime_error("edit failed");
  }),
               std::runtime_error);
  EXPECT_EQ(At(Shot(image), 5, 5), clLime);

  // An edit that changes the size: shown at the new size, nothing of the old kept.
  image->EditPicture([&](Bitmap& b) {
    b = Bitmap(10, 10);
    fill(b, clYellow);
  });
  const QImage shot = Shot(image);
  EXPECT_EQ(At(shot, 9, 9), clYellow);
  EXPECT_EQ(image->DestRect(), (Rect{0, 0, 10, 10}));
}

// Photographs of tens of megapixels and patterns wider or higher than the toolkit's
// painting coordinates reach: each shows fitted, its marks where they belong.
TEST_F(ImagePaint, BigPicturesShow) {
  struct Case {
    int32_t pw, ph;
    PixelFormat format;
  };
  const Case cases[] = {
      {8000, 6000, PixelFormat::Bits24},
      {40000, 300, PixelFormat::Bits24},
      {27000, 40800, PixelFormat::Bits1},
  };
  Form form;
  auto* image = new Image(&form);
  Place(image, 409, 629, true, true, true);
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.pw) + "x" + std::to_string(c.ph);
    // Left half black; in the white right half one black row of a single pixel.
    const int32_t line = c.ph / 3;
    {
      Bitmap picture(c.pw, c.ph, c.format);
      const int32_t half = c.pw / 2;
      const bool deep = c.format == PixelFormat::Bits24;
      for (int32_t y = 0; y < c.ph; ++y)
        std::memset(picture.ScanLine(y), 0, deep ? size_t(3) * half : size_t(half) / 8);
      std::memset(picture.ScanLine(line), 0, deep ? size_t(3) * c.pw : size_t(c.pw) / 8);
      image->SetPicture(std::move(picture));
    }
    const Rect d = image->DestRect();
    ASSERT_GT(d.Width(), 8) << what;
    ASSERT_GT(d.Height(), 2) << what;
    const QImage shot = Shot(image);
    const int32_t left = d.left + d.Width() / 4, right = d.left + 3 * d.Width() / 4;
    for (int32_t y : {d.top, d.bottom - 1}) {
      EXPECT_EQ(At(shot, left, y), clBlack) << what;
      EXPECT_EQ(At(shot, right, y), clWhite) << what;
    }
    if (c.format == PixelFormat::Bits1) {
      // The row lands where the canvas's stretch maps it, shrunk to one pixel.
      const int32_t at = d.top + int32_t((2 * int64_t(line) + 1) * d.Height() / (2 * int64_t(c.ph)));
      EXPECT_EQ(At(shot, right, at), clBlack) << what;
      EXPECT_EQ(At(shot, right, at - 1), clWhite) << what;
      EXPECT_EQ(At(shot, right, at + 1), clWhite) << what;
    }
  }
  image->ClearPicture();
}

}  // namespace
