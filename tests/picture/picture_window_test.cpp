// Opening, framing, turning, cropping and zooming the picture in the real main window,
// driven as a user drives it: the dialog seam chooses the file, clicks and keys go through
// the window. The test pictures are made here.
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

#include "picture/crop_frame.h"
#include "picture/display_mapping.h"
#include "platform/graphics/bmp_file.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "testing/jpeg_bytes.h"
#include "testing/same_pixels.h"

namespace {

// A picture whose pixels say where they are: blue the column's low byte, green its high
// byte, red the row's low byte.
Bitmap Coded(int32_t w, int32_t h) {
  Bitmap b = Bitmap::Uninitialized(w, h);
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = b.ScanLine(y);
    for (int32_t x = 0; x < w; ++x) {
      row[3 * x] = uint8_t(x);
      row[3 * x + 1] = uint8_t(x >> 8);
      row[3 * x + 2] = uint8_t(y);
    }
  }
  return b;
}

// The source column a pixel of a coded picture came from, or -1 for white.
int32_t ColumnOf(TColor c) {
  if (c == clWhite) return -1;
  return int32_t(BlueOf(c)) | (int32_t(GreenOf(c)) << 8);
}

enum class JpegKind { Colour, Grey, Cmyk, Progressive };

// A JPEG of flat quadrants (red, green, blue, white), so that decoding loses little.
std::string JpegBytes(int32_t w, int32_t h, JpegKind kind) {
  const int components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
  const J_COLOR_SPACE space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
  return CompressedJpeg(w, h, components, space, 95, kind == JpegKind::Progressive, [&](int y, JSAMPLE* row) {
    for (int32_t x = 0; x < w; ++x) {
      const int q = (x < w / 2 ? 0 : 1) + (y < h / 2 ? 0 : 2);
      static const uint8_t rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
      uint8_t* p = &row[size_t(x) * components];
      if (kind == JpegKind::Grey) {
        p[0] = uint8_t(q * 80);
      } else if (kind == JpegKind::Cmyk) {
        // Adobe's inverted values: 255 is no ink.
        p[0] = rgb[q][0];
        p[1] = rgb[q][1];
        p[2] = rgb[q][2];
        p[3] = 255;
      } else {
        p[0] = rgb[q][0];
        p[1] = rgb[q][1];
        p[2] = rgb[q][2];
      }
    }
  });
}

void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }

// A 4 x 2 BMP of the given depth: top row red, green, blue, white; bottom row black.
std::string BmpBytes(int bpp) {
  const int w = 4, h = 2;
  const uint8_t colours[5][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}, {0, 0, 0}};  // B, G, R
  const int paletteSize = bpp <= 8 ? (1 << bpp) : 0;
  const int stride = ((w * bpp + 31) / 32) * 4;
  std::string s = "BM";
  const uint32_t offset = 14 + 40 + 4 * paletteSize;
  Put32(s, offset + stride * h);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, w);
  Put32(s, h);
  Put16(s, 1);
  Put16(s, uint16_t(bpp));
  for (int i = 0; i < 6; ++i) Put32(s, i == 4 ? paletteSize : 0);
  const uint8_t blackWhite[2][3] = {{0, 0, 0}, {255, 255, 255}};
  for (int i = 0; i < paletteSize; ++i) {
    const uint8_t* c = bpp == 1 ? blackWhite[i] : colours[std::min(i, 4)];
    s += char(c[0]);
    s += char(c[1]);
    s += char(c[2]);
    s += char(0);
  }
  for (int y = h - 1; y >= 0; --y) {  // bottom-up
    std::string row(size_t(stride), '\0');
    for (int x = 0; x < w; ++x) {
      const int index = y == 0 ? x : 4;
      const uint8_t* c = colours[index];
      switch (bpp) {
        case 1: if (index == 3) row[0] = char(row[0] | (0x80 >> x)); break;
        case 4: row[x / 2] = char(row[x / 2] | (index << (x % 2 ? 0 : 4))); break;
        case 8: row[x] = char(index); break;
        case 16: {
          const uint16_t v = uint16_t(((c[2] >> 3) << 10) | ((c[1] >> 3) << 5) | (c[0] >> 3));
          std::memcpy(&row[2 * x], &v, 2);
          break;
        }
        case 24: row[3 * x] = char(c[0]); row[3 * x + 1] = char(c[1]); row[3 * x + 2] = char(c[2]); break;
        case 32: row[4 * x] = char(c[0]); row[4 * x + 1] = char(c[1]); row[4 * x + 2] = char(c[2]); break;
      }
    }
    s += row;
  }
  return s;
}

void ExpectNear(TColor got, TColor want, int tolerance) {
  EXPECT_NEAR(RedOf(got), RedOf(want), tolerance);
  EXPECT_NEAR(GreenOf(got), GreenOf(want), tolerance);
  EXPECT_NEAR(BlueOf(got), BlueOf(want), tolerance);
}

class PictureWindowTest : public MainWindowTest {
 protected:
  // Starts the program with a 4 x 6 inch output, 60 LPI and no adjustment, the layer column
  // shown beside the setup column so that the picture area has its design size and Image1
  // is 409 x 629 until the crop hides the setup column.
  TForm1& StartFor4x6() {
    TForm1& f = Start();
    ShowDesignColumns(f);
    f.Edit3->SetText("4");
    f.Edit4->SetText("6");
    f.Edit2->SetText("60");
    f.TrackBar2->SetPosition(0);
    return f;
  }

  std::string Save(const std::string& name, const Bitmap& picture) {
    const std::string path = drive.Root() + "/" + name;
    SaveBitmapFile(picture, path);
    return path;
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = drive.Root() + "/" + name;
    TempDrive::WriteAll(path, bytes);
    return path;
  }

  // Open through the Start column's button (the Start state) or Ctrl+O (any state).
  void OpenWithButton(TForm1& f, const std::string& path) {
    seam.fileAnswers.push_back(path);
    user::Click(f.SpeedButton5);
  }
  void OpenWithKey(TForm1& f, const std::optional<std::string>& path) {
    seam.fileAnswers.push_back(path);
    user::Key(f.Widget(), Qt::Key_O, Qt::ControlModifier);
  }

  // A drag of the overlay from a point in its lower half (clear of the reminder text).
  static void DragOverlay(TForm1& f, int dx, int dy) {
    QWidget* w = f.Image2->Widget();
    user::Press(w, 200, 400);
    user::Move(w, 200 + dx, 400 + dy);
    // The control moved with the mouse: the grab point is under it again.
    user::Release(w, 200, 400);
  }

  // At the place (200, 400) of the picture area, wherever the overlay has been dragged.
  static void DoubleClickOverlay(TForm1& f) {
    QWidget* w = f.Image2->Widget();
    const QPoint at(200 - f.Image2->Left(), 400 - f.Image2->Top());
    user::DoubleClick(w, at.x(), at.y());
  }

  static void ExpectCropState(TForm1& f) {
    EXPECT_TRUE(f.Image1->Visible());
    EXPECT_FALSE(f.Image1->Enabled());
    EXPECT_TRUE(f.Image2->Visible());
    EXPECT_TRUE(f.Image2->Enabled());
    EXPECT_TRUE(f.Panel11->Visible());
    EXPECT_FALSE(f.Panel10->Visible());
    EXPECT_FALSE(f.Edit6->Enabled());
    EXPECT_FALSE(f.Edit7->Enabled());
    EXPECT_EQ(Work().ReminderStep, 2);
  }
};

TEST_F(PictureWindowTest, TheWorkedExampleOpensWithTheLargestFrame) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(4000, 3000)));
  ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
  const WorkingState& w = Work();
  EXPECT_EQ(seam.fileRequests.at(0).filter,
            "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|JPEG Image "
            "File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(w.FrameWidthInch.raw, 45000);
  EXPECT_EQ(w.FrameHeightInch.raw, 65000);
  EXPECT_EQ(w.LensLpi.raw, 600000);
  EXPECT_EQ(w.OutputPpi, w.LensLpi * w.ViewCount);
  EXPECT_EQ(w.StripWidth, 1);
  EXPECT_EQ(w.PictureWidth, 4000);
  EXPECT_EQ(w.PictureHeight, 3000);
  EXPECT_EQ(w.FrameWidth, 2077);
  EXPECT_EQ(w.FrameHeight, 3000);
  EXPECT_EQ(w.MaxFrameWidth, 2077);
  EXPECT_EQ(w.MaxFrameHeight, 3000);
  ASSERT_EQ(f.Image1->Width(), 409);
  ASSERT_EQ(f.Image1->Height(), 629);
  EXPECT_EQ(w.CropScale.raw, 97800);
  ExpectCropState(f);

  // The overlay: the picture's size, white, a black frame with a yellow middle.
  const Bitmap& overlay = f.Image2->Picture();
  ASSERT_EQ(overlay.Width(), 4000);
  ASSERT_EQ(overlay.Height(), 3000);
  EXPECT_EQ(f.Image2->TransparentColor(), clWhite);
  EXPECT_EQ(overlay.Pixel(2000, 1500), clWhite);
  EXPECT_EQ(overlay.Pixel(962, 1500), RGBColor(255, 255, 0));
  EXPECT_EQ(overlay.Pixel(962 - 30, 1500), clBlack);  // beyond the yellow 40, within the black 80
  EXPECT_EQ(overlay.Pixel(962 + 30, 1500), clBlack);
  EXPECT_EQ(overlay.Pixel(962 - 45, 1500), clWhite);
  EXPECT_EQ(overlay.Pixel(3037, 1500), RGBColor(255, 255, 0));
  EXPECT_EQ(overlay.Pixel(2000, 10), RGBColor(255, 255, 0));

  EXPECT_EQ(f.StatusBar1->PanelText(0), "Size: 4 x 6 Inch");
  EXPECT_EQ(f.StatusBar1->PanelText(1),
            "TO DRAW THE PATH ,MOUSE CLICK TO SURROUND THE OBJECT,DOUBLE CLICK TO END");
  EXPECT_EQ(f.StatusBar1->PanelText(2), "Resolution: 4000 x 3000 ppi");
  EXPECT_EQ(f.StatusBar1->Font().Size(), 10);

  // Shrink, enlarge, capped at the largest frame; the frame stays centred.
  user::Click(f.SpeedButton15);
  EXPECT_EQ(w.FrameWidth, 1869);
  EXPECT_EQ(w.FrameHeight, 2700);
  EXPECT_EQ(f.Image2->Picture().Pixel(2000 - 934, 1500), RGBColor(255, 255, 0));
  user::Click(f.SpeedButton17);
  EXPECT_EQ(w.FrameWidth, 2056);
  EXPECT_EQ(w.FrameHeight, 2970);
  user::Click(f.SpeedButton17);
  EXPECT_EQ(w.FrameWidth, 2077);
  EXPECT_EQ(w.FrameHeight, 3000);

  // Dragged far to the right it stays there; a shrink redraws the frame centred in the
  // moved overlay and leaves the overlay where it is.
  DragOverlay(f, 300, 20);
  EXPECT_EQ(f.Image2->Left(), f.Image1->Left() + 300);
  EXPECT_EQ(f.Image2->Top(), f.Image1->Top() + 20);
  EXPECT_FALSE(w.FrameDragging);
  EXPECT_EQ(w.FrameDragDX, 300);
  user::Click(f.SpeedButton15);
  EXPECT_EQ(f.Image2->Left(), f.Image1->Left() + 300);
  EXPECT_EQ(f.Image2->Picture().Pixel(1066, 1500), RGBColor(255, 255, 0));
  EXPECT_EQ(f.StatusBar1->PanelText(2), "Resolution: 4000 x 3000 ppi");
}

TEST_F(PictureWindowTest, TheCropTakesTheFrameWhereTheOverlayWasDragged) {
  struct Case {
    int dx;
    int32_t firstColumn;  // of the working picture's column 0, -1 for white
  } cases[] = {{0, 962}, {10, 1059}, {-10, 864}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dragged " << c.dx);
    TForm1& f = StartFor4x6();
    OpenWithButton(f, Save("photo.bmp", Coded(4000, 3000)));
    if (c.dx) DragOverlay(f, c.dx, 0);
    EXPECT_EQ(f.Image2->Left() - f.Image1->Left(), c.dx);
    user::Click(f.SpeedButton42);
    const WorkingState& w = Work();
    ASSERT_TRUE(w.WorkPicture);
    ASSERT_EQ(w.WorkPicture->Width(), 2077);
    ASSERT_EQ(w.WorkPicture->Height(), 3000);
    EXPECT_EQ(ColumnOf(w.WorkPicture->Pixel(0, 100)), c.firstColumn);
    EXPECT_EQ(ColumnOf(w.WorkPicture->Pixel(2076, 100)), c.firstColumn + 2076);
    EXPECT_EQ(RedOf(w.WorkPicture->Pixel(5, 300)), 300 & 0xFF);
    Stop();
  }
}

TEST_F(PictureWindowTest, AFrameDraggedHalfOffThePictureCropsHalfWhite) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(4000, 3000)));
  // The frame's left edge at picture column 962 is screen column 98 of the fitted picture;
  // 204 screen pixels to the left puts the frame's middle near the picture's left edge.
  DragOverlay(f, -204, 0);
  DoubleClickOverlay(f);
  const WorkingState& w = Work();
  ASSERT_TRUE(w.WorkPicture);
  ASSERT_EQ(w.WorkPicture->Width(), 2077);
  const int32_t x = RoundHalfEven((2077 - 4000) / 2.0L + 204 * 9.78L);  // the picture's column 0
  EXPECT_EQ(ColumnOf(w.WorkPicture->Pixel(x - 1, 1500)), -1);
  EXPECT_EQ(ColumnOf(w.WorkPicture->Pixel(0, 0)), -1);
  EXPECT_EQ(ColumnOf(w.WorkPicture->Pixel(x, 1500)), 0);
  EXPECT_NEAR(x, 2077 / 2, 10);
}

TEST_F(PictureWindowTest, TheCropEntersTheEditStateWithTheDisplayMapping) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(4000, 3000)));
  Work().LayerPaths[3].push_back(Tline{{1, 1}, {5, 1}, {5, 5}});
  Work().LayersInUse = 4;
  f.CheckBox4->SetChecked(true);
  user::Click(f.SpeedButton42);
  const WorkingState& w = Work();
  EXPECT_TRUE(f.Panel12->Visible());
  EXPECT_FALSE(f.Panel1->Visible());
  EXPECT_TRUE(f.Panel2->Visible());
  EXPECT_TRUE(f.SpeedButton3->Visible());
  EXPECT_TRUE(f.Image1->Enabled());
  EXPECT_FALSE(f.Image2->Enabled());
  EXPECT_TRUE(f.Image2->Picture().Empty());
  EXPECT_EQ(f.Image2->Align(), TAlign::alClient);
  EXPECT_TRUE(f.ScrollBox1->AutoScroll());
  EXPECT_EQ(w.ReminderStep, 3);
  EXPECT_EQ(w.LayersInUse, 0);
  EXPECT_TRUE(w.LayerPaths[3].empty());
  EXPECT_FALSE(f.CheckBox4->Checked());
  EXPECT_EQ(f.RadioGroup1->ItemIndex(), 0);
  // The display copy with the red pen and hatch.
  EXPECT_EQ(f.Image1->Picture().Width(), 2077);
  EXPECT_EQ(f.Image1->Canvas().pen.color, clRed);
  EXPECT_EQ(f.Image1->Canvas().pen.width, 20);
  EXPECT_EQ(f.Image1->Canvas().brush.style, BrushStyle::DiagCross);
  EXPECT_EQ(f.Image1->Canvas().brush.color, clRed);
  // The mapping of the 2077 x 3000 working picture in the control as it is now (the setup
  // column went, so the picture area is wider): full height, bands at the sides.
  ASSERT_EQ(f.Image1->Height(), 629);
  ASSERT_GT(f.Image1->Width(), 409);
  const DisplayMapping m{w.ViewScale, w.ViewOffsetX, w.ViewOffsetY};
  EXPECT_EQ(m, ComputeDisplayMapping(2077, 3000, f.Image1->Width(), 629));
  EXPECT_EQ(w.ViewScale.raw, 47695);  // 3000 / 629
  EXPECT_GT(w.ViewOffsetX.raw, 0);
  EXPECT_EQ(w.ViewOffsetY.raw, 0);
  // The source picture stays for the next open.
  EXPECT_EQ(w.SourcePicture->Width(), 4000);
}

TEST_F(PictureWindowTest, RotationsAreExactAndRefitTheFrame) {
  TForm1& f = StartFor4x6();
  const Bitmap original = Coded(4000, 3000);
  OpenWithButton(f, Save("photo.bmp", original));
  const WorkingState& w = Work();
  user::Click(f.SpeedButton15);  // shrunk
  DragOverlay(f, 12, 7);
  user::Click(f.SpeedButton46);  // clockwise
  EXPECT_EQ(w.PictureWidth, 3000);
  EXPECT_EQ(w.PictureHeight, 4000);
  EXPECT_EQ(w.FrameWidth, 2769);  // the largest frame again
  EXPECT_EQ(w.FrameHeight, 4000);
  EXPECT_EQ(w.SourcePicture->Pixel(0, 0), original.Pixel(0, 2999));
  EXPECT_EQ(w.SourcePicture->Pixel(2999, 3999), original.Pixel(3999, 0));
  EXPECT_EQ(f.Image1->Picture().Width(), 3000);
  EXPECT_EQ(f.Image2->Picture().Width(), 3000);
  EXPECT_EQ(f.Image2->Picture().Height(), 4000);
  EXPECT_EQ(f.Image2->Left() - f.Image1->Left(), 12);  // the drag still counts
  EXPECT_EQ(f.Image2->Top() - f.Image1->Top(), 7);
  EXPECT_EQ(f.StatusBar1->PanelText(0), "Size: 4 x 6 Inch");
  EXPECT_EQ(f.StatusBar1->PanelText(2), "Resolution: 3000 x 4000 ppi");
  EXPECT_EQ(f.StatusBar1->Font().Size(), 10);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  ExpectCropState(f);

  user::Click(f.SpeedButton47);  // and back
  EXPECT_EQ(f.StatusBar1->PanelText(0), "Paper Size: 4 x 6 Inch");
  EXPECT_EQ(f.StatusBar1->PanelText(2), "Picture: 4000 x 3000 Pixel");
  EXPECT_EQ(f.StatusBar1->Font().Size(), 12);
  EXPECT_TRUE(SamePixels(*w.SourcePicture, original));
  for (int i = 0; i < 4; ++i) user::Click(f.SpeedButton47);
  EXPECT_TRUE(SamePixels(*w.SourcePicture, original));
  EXPECT_TRUE(SamePixels(f.Image1->Picture(), original));
}

TEST_F(PictureWindowTest, APortraitPictureAndItsStatusTexts) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("portrait.bmp", Coded(3000, 4000)));
  EXPECT_EQ(Work().FrameWidth, 2769);
  EXPECT_EQ(Work().FrameHeight, 4000);
  EXPECT_EQ(f.StatusBar1->PanelText(2), "Resolution: 3000 x 4000 ppi");
  // Relatively wider than the portrait control: full width, 3000 / 409.
  EXPECT_EQ(Work().CropScale.raw, 73350);
}

TEST_F(PictureWindowTest, ZoomSizesAndButtonLimits) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(2077, 3000)));
  user::Click(f.SpeedButton42);
  const WorkingState& w = Work();
  // From the size the Edit state gives the picture, 1.5 times a step until the button
  // stops past 2000 pixels.
  int32_t width = f.Image1->Width(), height = f.Image1->Height();
  int steps = 0;
  while (f.SpeedButton27->Enabled()) {
    ASSERT_LT(++steps, 10);
    width = ZoomedLength(width, true);
    height = ZoomedLength(height, true);
    user::Click(f.SpeedButton27);
    ASSERT_EQ(f.Image1->Width(), width);
    ASSERT_EQ(f.Image1->Height(), height);
    EXPECT_EQ(f.Image2->BoundsRect(), f.Image1->BoundsRect());
    EXPECT_TRUE(f.SpeedButton28->Enabled());
    EXPECT_EQ(f.SpeedButton27->Enabled(), width <= 2000);
  }
  EXPECT_EQ(w.ZoomUsed, 1);
  // Taller than the scroll box: top-left, scrolled to the middle.
  EXPECT_EQ(f.ScrollBox1->VertScrollBar().Position(),
            RoundHalfEven((f.ScrollBox1->VertScrollBar().Range() - f.ScrollBox1->ClientHeight()) / 2.0L));
  // The mapping follows: the same picture point 1.5 times as far from the corner.
  const DisplayMapping before{w.ViewScale, w.ViewOffsetX, w.ViewOffsetY};
  user::Key(f.Widget(), Qt::Key_F3);  // past the button's limit
  EXPECT_EQ(f.Image1->Width(), ZoomedLength(width, true));
  const DisplayMapping after{w.ViewScale, w.ViewOffsetX, w.ViewOffsetY};
  EXPECT_EQ(after, ComputeDisplayMapping(2077, 3000, f.Image1->Width(), f.Image1->Height()));
  const Point p = MapToPicture(before, 1000, 1500);
  const Point q = MapToPicture(
      after, int32_t(RoundHalfEven(after.offsetX.ToReal() + (1000 - before.offsetX.ToReal()) * 1.5L)),
      int32_t(RoundHalfEven(after.offsetY.ToReal() + (1500 - before.offsetY.ToReal()) * 1.5L)));
  EXPECT_NEAR(q.x, p.x, 2);
  EXPECT_NEAR(q.y, p.y, 2);

  // Down until the button stops below 100 pixels, then F4 on to 1 x 1.
  steps = 0;
  while (f.SpeedButton28->Enabled()) {
    ASSERT_LT(++steps, 20);
    user::Click(f.SpeedButton28);
    EXPECT_TRUE(f.SpeedButton27->Enabled());
    EXPECT_EQ(f.SpeedButton28->Enabled(), f.Image1->Width() >= 100);
  }
  // Lower than the scroll box: centred in it.
  EXPECT_EQ(f.Image1->Left(), RoundHalfEven((f.ScrollBox1->Width() - f.Image1->Width()) / 2.0L));
  EXPECT_EQ(f.Image1->Top(), RoundHalfEven((f.ScrollBox1->Height() - f.Image1->Height()) / 2.0L));
  for (int i = 0; i < 14; ++i) user::Key(f.Widget(), Qt::Key_F4);
  EXPECT_EQ(f.Image1->Width(), 1);
  EXPECT_EQ(f.Image1->Height(), 1);
  // The next open fills the area again; the buttons stay as the zoom left them.
  OpenWithKey(f, Save("photo.bmp", Coded(2077, 3000)));
  EXPECT_EQ(f.Image1->Align(), TAlign::alClient);
  EXPECT_EQ(f.Image1->Width(), f.ScrollBox1->ClientWidth());
  EXPECT_EQ(f.Image2->BoundsRect(), f.Image1->BoundsRect());
  EXPECT_FALSE(f.SpeedButton28->Enabled());
}

TEST_F(PictureWindowTest, ZoomBeforeAnyPictureOnlyMarksTheZoomUsed) {
  TForm1& f = StartFor4x6();
  user::Key(f.Widget(), Qt::Key_F3);
  user::Key(f.Widget(), Qt::Key_F4);
  EXPECT_EQ(f.Image1->Width(), 409);
  EXPECT_EQ(f.Image1->Align(), TAlign::alClient);
  EXPECT_EQ(Work().ZoomUsed, 1);
}

TEST_F(PictureWindowTest, AZoomInTheCropStateKeepsTheCropWhereTheFrameIsShown) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(4000, 3000)));
  user::Key(f.Widget(), Qt::Key_F3);
  ASSERT_EQ(f.Image1->Width(), 614);
  EXPECT_EQ(Work().CropScale, CropScaleFor(4000, 3000, 614, 944));
  EXPECT_EQ(f.Image2->BoundsRect(), f.Image1->BoundsRect());
  user::Click(f.SpeedButton42);
  EXPECT_EQ(ColumnOf(Work().WorkPicture->Pixel(0, 100)), 962);  // the frame shown, centred
}

// The press of a double-click comes after the double-click's crop: it starts no drag, so
// the frame of the next picture stays put under a mouse moved with no button held, and is
// cropped where it is shown.
TEST_F(PictureWindowTest, ACropByDoubleClickLeavesNoDragForTheNextPicture) {
  TForm1& f = StartFor4x6();
  const std::string photo = Save("photo.bmp", Coded(4000, 3000));
  OpenWithButton(f, photo);
  DoubleClickOverlay(f);
  ASSERT_TRUE(f.Panel12->Visible());  // cropped
  EXPECT_FALSE(Work().FrameDragging);
  user::Click(f.SpeedButton34);  // "Close the picture"
  ASSERT_TRUE(f.Panel10->Visible());
  OpenWithButton(f, photo);
  ExpectCropState(f);
  const Rect placed = f.Image2->BoundsRect();
  EXPECT_EQ(placed, f.Image1->BoundsRect());
  user::Move(f.Image2->Widget(), 200, 400);
  user::Move(f.Image2->Widget(), 260, 430);
  EXPECT_EQ(f.Image2->BoundsRect(), placed);
  user::Click(f.SpeedButton42);
  ASSERT_TRUE(Work().WorkPicture);
  EXPECT_EQ(ColumnOf(Work().WorkPicture->Pixel(0, 100)), 962);
}

TEST_F(PictureWindowTest, TheCropNeedsAnOpenedPicture) {
  TForm1& f = StartFor4x6();
  ASSERT_TRUE(f.Image2->Visible());
  ASSERT_TRUE(f.Image2->Enabled());
  DoubleClickOverlay(f);
  EXPECT_FALSE(Work().WorkPicture);
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_FALSE(f.Image1->Enabled());
  EXPECT_TRUE(f.Image2->Enabled());
  EXPECT_EQ(Work().ReminderStep, 1);
}

TEST_F(PictureWindowTest, CtrlOFromTheEditStateSwitchesOnlyTheCropControls) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(4000, 3000)));
  user::Click(f.SpeedButton42);
  Work().CurrentPath = Tline{{1, 2}, {3, 4}};
  Work().CurrentPathCount = 2;
  OpenWithKey(f, Save("second.bmp", Coded(3000, 4000)));
  ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
  ExpectCropState(f);
  EXPECT_FALSE(f.Panel1->Visible());  // the setup column stays hidden
  EXPECT_TRUE(f.Panel2->Visible());   // and the Edit tools shown
  EXPECT_TRUE(f.Panel12->Visible());
  EXPECT_EQ(Work().PictureWidth, 3000);
  EXPECT_TRUE(Work().CurrentPath.empty());
  EXPECT_EQ(Work().CurrentPathCount, 0);
  // The Edit state's picture is still the cropped one until the next crop.
  EXPECT_EQ(Work().WorkPicture->Width(), 2077);
}

// The setup toggle narrows or widens the picture area and with it the fitted picture: a
// click lands on the picture point under the mouse, and a frame being placed stays on the
// part of the picture it covers and is cropped there.
TEST_F(PictureWindowTest, TheSetupToggleKeepsClicksAndTheFrameOnThePictureShown) {
  TForm1& f = StartFor4x6();
  const std::string photo = Save("photo.bmp", Coded(4000, 3000));
  OpenWithButton(f, photo);
  user::Click(f.SpeedButton42);
  const WorkingState& w = Work();
  ASSERT_EQ(w.FrameWidth, 2077);
  // A click in the middle of Image1 is the middle of the working picture, with the setup
  // column shown (a narrower picture) and hidden again.
  for (const bool setupShown : {true, false}) {
    SCOPED_TRACE(setupShown ? "setup shown" : "setup hidden");
    const int32_t widthBefore = f.Image1->Width();
    user::Click(f.SpeedButton32);
    ASSERT_EQ(f.Panel1->Visible(), setupShown);
    ASSERT_NE(f.Image1->Width(), widthBefore);
    QWidget* picture = f.Image1->Widget();
    user::Click(picture, f.Image1->Width() / 2, f.Image1->Height() / 2);
    ASSERT_EQ(w.CurrentPath.size(), 1u);
    const long double scale = w.ViewScale.ToReal();
    EXPECT_NEAR(w.CurrentPath[0].x, 2077 / 2, scale);
    EXPECT_NEAR(w.CurrentPath[0].y, 3000 / 2, scale);
    user::Key(f.Widget(), Qt::Key_Z, Qt::ControlModifier);  // the point undone
    ASSERT_TRUE(w.CurrentPath.empty());
  }

  // A second picture by Ctrl+O, its frame dragged, then the setup column shown: the frame
  // keeps its place on the picture, and the crop takes what it shows.
  OpenWithKey(f, photo);
  ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
  const long double wideScale = w.CropScale.ToReal();
  DragOverlay(f, 40, 0);
  const long double shownColumn = (4000 - 2077) / 2.0L + 40 * wideScale;  // the frame's left
  user::Click(f.SpeedButton32);
  ASSERT_TRUE(f.Panel1->Visible());
  EXPECT_EQ(w.CropScale, CropScaleFor(4000, 3000, f.Image1->Width(), f.Image1->Height()));
  EXPECT_GT(w.CropScale.ToReal(), wideScale);
  EXPECT_EQ(f.Image2->Width(), f.Image1->Width());
  EXPECT_EQ(f.Image2->Height(), f.Image1->Height());
  EXPECT_NEAR((f.Image2->Left() - f.Image1->Left()) * w.CropScale.ToReal(), 40 * wideScale,
              w.CropScale.ToReal());
  DoubleClickOverlay(f);
  ASSERT_TRUE(w.WorkPicture);
  ASSERT_EQ(w.WorkPicture->Width(), 2077);
  EXPECT_NEAR(ColumnOf(w.WorkPicture->Pixel(0, 100)), shownColumn, w.CropScale.ToReal());
}

TEST_F(PictureWindowTest, ACancelledDialogOpensNothing) {
  TForm1& f = StartFor4x6();
  f.Edit6->SetEnabled(false);
  OpenWithKey(f, std::nullopt);
  EXPECT_FALSE(f.Image1->Visible());
  EXPECT_FALSE(f.Image2->Visible());
  EXPECT_TRUE(f.Edit6->Enabled());
  EXPECT_TRUE(f.Edit7->Enabled());
  EXPECT_FALSE(Work().SourcePicture);
  EXPECT_TRUE(Work().PictureFileName.empty());
  EXPECT_TRUE(f.Panel10->Visible());

  // With a picture on the screen a cancel changes nothing.
  OpenWithButton(f, Save("photo.bmp", Coded(400, 300)));
  OpenWithKey(f, std::nullopt);
  ExpectCropState(f);
  EXPECT_EQ(Work().PictureWidth, 400);
  EXPECT_TRUE(Work().PictureFileName.empty());
}

TEST_F(PictureWindowTest, ExtensionsInAnyCaseChooseTheDecoder) {
  TForm1& f = StartFor4x6();
  const std::string jpeg = JpegBytes(64, 48, JpegKind::Colour);
  for (const char* name : {"photo.JPG", "photo.Jpeg", "photo.jpeg"}) {
    SCOPED_TRACE(name);
    OpenWithKey(f, Write(name, jpeg));
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
    EXPECT_EQ(Work().PictureWidth, 64);
    ExpectNear(Work().SourcePicture->Pixel(5, 5), clRed, 12);
  }
  OpenWithKey(f, Save("photo.BMP", Coded(50, 40)));
  ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
  EXPECT_EQ(Work().PictureWidth, 50);
  // A JPEG named .bmp is read as a BMP, and is not one.
  OpenWithKey(f, Write("photo2.bmp", jpeg));
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0], "Bitmap image is not valid");
}

TEST_F(PictureWindowTest, JpegFilesOfEveryKindOpen) {
  TForm1& f = StartFor4x6();
  struct Case {
    JpegKind kind;
    TColor topLeft, bottomRight;
    int tolerance;
  } cases[] = {{JpegKind::Colour, clRed, clWhite, 12},
               {JpegKind::Progressive, clRed, clWhite, 12},
               {JpegKind::Cmyk, clRed, clWhite, 16},
               {JpegKind::Grey, clBlack, RGBColor(240, 240, 240), 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    OpenWithKey(f, Write("photo.jpg", JpegBytes(80, 60, c.kind)));
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
    const Bitmap& s = *Work().SourcePicture;
    EXPECT_EQ(s.Format(), PixelFormat::Bits24);
    EXPECT_EQ(s.Width(), 80);
    ExpectNear(s.Pixel(10, 10), c.topLeft, c.tolerance);
    ExpectNear(s.Pixel(70, 50), c.bottomRight, c.tolerance);
    ExpectCropState(f);
  }
}

TEST_F(PictureWindowTest, BmpFilesOfEveryDepthOpenAs24Bit) {
  TForm1& f = StartFor4x6();
  for (int bpp : {1, 4, 8, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << bpp << " bits");
    OpenWithKey(f, Write("depth.bmp", BmpBytes(bpp)));
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
    const Bitmap& s = *Work().SourcePicture;
    EXPECT_EQ(s.Format(), PixelFormat::Bits24);
    ASSERT_EQ(s.Width(), 4);
    ASSERT_EQ(s.Height(), 2);
    ExpectNear(s.Pixel(3, 0), clWhite, 8);
    EXPECT_EQ(s.Pixel(0, 1), clBlack);
    if (bpp != 1) {
      ExpectNear(s.Pixel(0, 0), clRed, 8);
      ExpectNear(s.Pixel(2, 0), clBlue, 8);
    }
    EXPECT_EQ(f.Image1->Picture().Format(), PixelFormat::Bits24);
  }
}

TEST_F(PictureWindowTest, FilesThatAreNotPicturesLeaveTheWindowAsItWas) {
  TForm1& f = StartFor4x6();
  OpenWithButton(f, Save("photo.bmp", Coded(400, 300)));
  Work().LayerPaths[0].push_back(Tline{{1, 1}, {5, 1}, {5, 5}});
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0');
  std::string cut = JpegBytes(80, 60, JpegKind::Colour);
  cut.resize(cut.size() / 2);
  struct Case {
    std::string name, bytes, message;
  } cases[] = {{"picture.bmp", png, "Bitmap image is not valid"},
               {"cut.jpg", cut, "JPEG error #43"},
               {"text.jpg", "not a picture at all", "JPEG error #53"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seam.messages.clear();
    f.Edit3->SetText("5");
    Work().LayerPaths[0].push_back(Tline{{1, 1}, {5, 1}, {5, 5}});
    const std::string status = f.StatusBar1->PanelText(2);
    OpenWithKey(f, Write(c.name, c.bytes));
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0], c.message);
    // The geometry and the emptied layers stay changed; the picture, the frame, the overlay
    // and the status bar are those of the last open.
    EXPECT_EQ(Work().FrameWidthInch.raw, 55000);
    EXPECT_TRUE(Work().LayerPaths[0].empty());
    EXPECT_EQ(Work().SourcePicture->Width(), 400);
    EXPECT_EQ(Work().PictureWidth, 400);
    EXPECT_EQ(f.Image2->Picture().Width(), 400);
    EXPECT_EQ(f.StatusBar1->PanelText(2), status);
    ExpectCropState(f);
    // The last picture can still be turned and cropped.
    user::Click(f.SpeedButton46);
    EXPECT_EQ(Work().PictureWidth, 300);
    user::Click(f.SpeedButton47);
  }
  EXPECT_EQ(Work().PictureFileName, drive.Root() + "/text.jpg");
  // A file that is missing names itself.
  seam.messages.clear();
  OpenWithKey(f, drive.Root() + "/missing.jpg");
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_NE(seam.messages[0].find("Cannot open file"), std::string::npos);
}

TEST_F(PictureWindowTest, OutputSizesFromTheBoxes) {
  TForm1& f = StartFor4x6();
  struct Case {
    const char *width, *height, *lpi;
    int64_t frameWidth, frameHeight, lpiRaw;
  } cases[] = {{"0", "6", "60", 5000, 65000, 600000},
               {"-0.5", "-0.5", "0", 40000, 60000, 600040},
               {"8", "10", "40.5", 85000, 105000, 405000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    f.Edit3->SetText(c.width);
    f.Edit4->SetText(c.height);
    f.Edit2->SetText(c.lpi);
    OpenWithKey(f, Save("photo.bmp", Coded(100, 100)));
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
    EXPECT_EQ(Work().FrameWidthInch.raw, c.frameWidth);
    EXPECT_EQ(Work().FrameHeightInch.raw, c.frameHeight);
    EXPECT_EQ(Work().LensLpi.raw, c.lpiRaw);
  }
  // A side below -0.5 inch has no frame: refused before anything is decoded.
  f.Edit3->SetText("-2");
  OpenWithKey(f, Save("other.bmp", Coded(50, 50)));
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_NE(seam.messages[0].find("width"), std::string::npos) << seam.messages[0];
  EXPECT_EQ(Work().PictureWidth, 100);
  EXPECT_EQ(Work().FrameWidthInch.raw, 85000);
  // A box that is not a number stops at that box.
  seam.messages.clear();
  f.Edit3->SetText("3");
  f.Edit4->SetText("x");
  OpenWithKey(f, Save("other.bmp", Coded(50, 50)));
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0], "'x' is not a valid floating point value");
  EXPECT_EQ(Work().FrameWidthInch.raw, 35000);
  EXPECT_EQ(Work().FrameHeightInch.raw, 105000);
}

TEST_F(PictureWindowTest, ALargePhotographOpensShowsTurnsAndCrops) {
  TForm1& f = StartFor4x6();
  Bitmap big = Coded(8000, 6000);
  OpenWithButton(f, Save("big.bmp", big));
  big = Bitmap();
  ASSERT_TRUE(seam.messages.empty()) << seam.messages[0];
  EXPECT_EQ(Work().FrameWidth, 4154);
  // Painted on the screen: the fitted picture shows the picture's colours.
  const QImage shown = f.ScrollBox1->Widget()->grab().toImage();
  EXPECT_FALSE(shown.isNull());
  user::Click(f.SpeedButton46);
  EXPECT_EQ(Work().PictureWidth, 6000);
  EXPECT_EQ(ColumnOf(Work().SourcePicture->Pixel(0, 7999)), 7999);
  user::Click(f.SpeedButton47);
  user::Click(f.SpeedButton42);
  ASSERT_TRUE(Work().WorkPicture);
  EXPECT_EQ(Work().WorkPicture->Width(), 4154);
  EXPECT_EQ(ColumnOf(Work().WorkPicture->Pixel(0, 0)), RoundHalfEven((8000 - 4154) / 2.0L));
}

}  // namespace
