// The whole road through the main window, driven from outside as a user drives it (only
// the file dialogs answer through the seam): set up the print, open a JPEG, crop, outline
// two objects in two layers, move a depth marker, merge, save the output, save the path
// file, close the picture, open the path file, merge and save again. Both outputs must be
// the same bytes, and the same as the render and output logic make without any window.
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "common/bmp_resolution.h"
#include "output/interlace.h"
#include "platform/graphics/bmp_file.h"
#include "render/pipeline.h"
#include "tests/mainwindow/main_window_fixture.h"

namespace {

// A photograph stand-in: smooth shading with two objects of their own colours.
void WriteJpeg(const std::string& path) {
  QImage image(480, 640, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(60 + x / 4, 120 + y / 8, 200 - y / 5));
  QPainter p(&image);
  p.setBrush(QColor(200, 40, 30));
  p.drawEllipse(QPoint(170, 420), 80, 80);
  p.setBrush(QColor(40, 160, 60));
  p.drawRect(260, 160, 140, 200);
  p.end();
  ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG", 90));
}

}  // namespace

class WholeRoadTest : public MainWindowTest {
 protected:
  std::string InRoad(const std::string& name) const { return drive.Host("c:\\road\\" + name); }

  void Answer(const std::string& hostPath) { seam.fileAnswers.push_back(hostPath); }

  // A click at a point of Image1's client area; the last corner of a path is double-clicked.
  static void ClickImage(TForm1& f, QPoint at, bool last) {
    QWidget* w = f.Image1->Widget();
    if (last) user::DoubleClick(w, at.x(), at.y());
    else user::Click(w, at.x(), at.y());
  }
  static void Outline(TForm1& f, std::initializer_list<QPoint> corners) {
    size_t i = 0;
    for (QPoint c : corners) ClickImage(f, c, ++i == corners.size());
  }
  static void ClickItem(RadioGroup* group, int32_t item) {
    // On the caption: the layer boxes and markers lie over the rest of the item's row.
    QWidget* w = group->ItemWidget(item);
    user::Click(w, 12, w->height() / 2);
  }
  static void DragMarker(Shape* marker, int dy) {
    QWidget* w = marker->Widget();
    user::Drag(w, {w->width() / 2, w->height() / 2}, {0, dy}, 2);
  }
};

TEST_F(WholeRoadTest, APathFileBringsBackTheSameOutput) {
  std::filesystem::create_directories(InRoad(""));
  WriteJpeg(InRoad("garden.jpg"));
  TForm1& f = Start();

  // The set-up: preset "2", a print of 2 x 3 inches, 3 views, depth 2.5.
  user::Paste(f.ComboBox2, "2");
  if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
  user::Paste(f.Edit6, "2");
  user::Paste(f.Edit7, "3");
  user::Paste(f.ComboBox1, "3");
  if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
  user::Paste(f.Edit5, "2.5");
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  ASSERT_EQ(Work().ViewCount, 3);

  Answer(InRoad("garden.jpg"));
  user::Click(f.SpeedButton5);
  ASSERT_TRUE(f.Panel11->Visible());  // the Crop state
  user::Click(f.SpeedButton42);
  ASSERT_TRUE(f.Panel12->Visible());  // the Edit state

  // A triangle in "Front", a square in layer "2".
  const int w = f.Image1->Width(), h = f.Image1->Height();
  Outline(f, {QPoint(w / 4, h / 2), QPoint(w / 2, h / 2), QPoint(w / 3, 3 * h / 4)});
  ClickItem(f.RadioGroup1, 1);
  Outline(f, {QPoint(w / 2, h / 5), QPoint(3 * w / 4, h / 5), QPoint(3 * w / 4, h / 2),
              QPoint(w / 2, h / 2)});
  ASSERT_EQ(Work().LayerPaths[0].size(), 1u);
  ASSERT_EQ(Work().LayerPaths[1].size(), 1u);
  const int32_t top = f.Shape2->Top();
  DragMarker(f.Shape2, 15);  // stays 10 above Shape3
  ASSERT_EQ(f.Shape2->Top(), top + 15);
  // The focus two layers further back.
  user::KeyInto(f.TrackBar3->Widget(), Qt::Key_Down);
  user::KeyInto(f.TrackBar3->Widget(), Qt::Key_Down);
  ASSERT_NE(f.TrackBar3->Position(), 6);
  const Fixed4 depthStrength = Work().DepthStrength;
  ASSERT_EQ(depthStrength.raw, 10000);

  user::Click(f.SpeedButton3);
  ASSERT_TRUE(f.Panel14->Visible());  // the Output state
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  // The inputs of this render, for the run without windows below.
  const Bitmap workPicture = *Work().WorkPicture;
  const Tnlayer layerPaths = Work().LayerPaths;
  RenderSettings settings;
  for (int32_t layer = 0; layer < 20; ++layer)
    settings.markerTops[size_t(layer)] = f.Marker(layer)->Top();
  settings.focusPosition = f.TrackBar3->Position();
  settings.viewCount = Work().ViewCount;
  settings.depthStrength = depthStrength;
  settings.frameWidthInch = Work().FrameWidthInch;
  settings.frameHeightInch = Work().FrameHeightInch;
  const Fixed4 outputPpi = Work().OutputPpi;

  Answer(InRoad("first.bmp"));
  user::Click(f.SpeedButton36);
  ASSERT_TRUE(std::filesystem::exists(InRoad("first.bmp")));
  Answer(InRoad("garden"));
  user::Click(f.SpeedButton45);
  user::Click(f.SpeedButton16);  // "Close the picture"
  ASSERT_TRUE(f.Panel10->Visible());
  Answer(InRoad("garden.vrex"));
  user::Click(f.SpeedButton44);
  ASSERT_TRUE(f.Panel12->Visible());
  user::Click(f.SpeedButton3);
  ASSERT_TRUE(f.Panel14->Visible());
  Answer(InRoad("second.bmp"));
  user::Click(f.SpeedButton36);
  ASSERT_EQ(seam.messages, std::vector<std::string>{});

  const std::string first = TempDrive::ReadAll(InRoad("first.bmp"));
  EXPECT_GT(first.size(), 54u);
  EXPECT_TRUE(first == TempDrive::ReadAll(InRoad("second.bmp")));

  // The work taken up in a later run, which starts from the design's markers and focus
  // and the depth and views of the settings file.
  Stop();
  TForm1& g = Start();
  Answer(InRoad("garden.vrex"));
  user::Click(g.SpeedButton44);
  ASSERT_TRUE(g.Panel12->Visible());
  user::Click(g.SpeedButton3);
  ASSERT_TRUE(g.Panel14->Visible());
  Answer(InRoad("third.bmp"));
  user::Click(g.SpeedButton36);
  ASSERT_EQ(seam.messages, std::vector<std::string>{});
  EXPECT_TRUE(first == TempDrive::ReadAll(InRoad("third.bmp")));

  // The same inputs through the logic alone.
  MarkerDepths markerDepth{};
  int32_t focusDepth = 0;
  Tbytegrid depthField;
  Tviews views;
  std::optional<Bitmap> interlaced;
  ASSERT_TRUE(RunRenderPipeline(&workPicture, workPicture.Width(), workPicture.Height(),
                                layerPaths, settings,
                                {markerDepth, focusDepth, depthField, views, interlaced}));
  InterlaceSettings interlace;
  interlace.viewCount = settings.viewCount;
  interlace.frameWidthInch = settings.frameWidthInch;
  interlace.frameHeightInch = settings.frameHeightInch;
  interlace.outputPpi = outputPpi;
  Bitmap output = InterlaceViews(views, interlace);
  ASSERT_TRUE(g.CheckBox23->Checked());  // the alignment bars
  AddAlignmentBars(output, settings.viewCount);
  SaveBitmapFile(output, InRoad("logic.bmp"));
  WriteBmpResolution(InRoad("logic.bmp"), outputPpi);
  EXPECT_TRUE(first == TempDrive::ReadAll(InRoad("logic.bmp")));
}
