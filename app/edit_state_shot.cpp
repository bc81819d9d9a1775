// Makes a picture of the main window in the Edit state, for the documentation: the main
// window starts on the drive C: that $PARALLOR_DRIVE_C names (an empty folder gives a first
// run), opens a path file of a drawn garden scene with three outlined layers through its
// "Open Path file" button, and saves what the window shows as a PNG file.
//
//   parallor_edit_shot <output.png>
#include <QPixmap>
#include <QThread>
#include <QWidget>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "layers/marker_depth.h"
#include "layers/path_file.h"
#include "mainwindow/form1.h"
#include "platform/forms/application.h"
#include "platform/forms/test_seam.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/drive.h"

namespace {

constexpr int32_t kWidth = 554, kHeight = 800;  // the aspect of a 4 x 6 inch print's frame

std::vector<Point> Circle(int32_t cx, int32_t cy, int32_t r, int corners) {
  std::vector<Point> points;
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * M_PI * i / corners;
    points.push_back({int32_t(std::lround(cx + r * std::cos(a))),
                      int32_t(std::lround(cy + r * std::sin(a)))});
  }
  return points;
}

// A sky, a meadow, a house far off, a tree and a ball in front.
Bitmap GardenPicture() {
  Bitmap picture(kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    uint8_t* row = picture.ScanLine(y);
    const bool sky = y < 430;
    for (int32_t x = 0; x < kWidth; ++x) {
      const int shade = sky ? 255 - y / 4 : 120 + (x * 7 + y * 3) % 40;
      row[3 * x] = uint8_t(sky ? 250 : 40);                   // blue
      row[3 * x + 1] = uint8_t(sky ? 190 + y / 8 : shade);    // green
      row[3 * x + 2] = uint8_t(sky ? shade / 2 : shade / 3);  // red
    }
  }
  Canvas c(picture);
  c.pen.color = RGBColor(90, 60, 40);
  c.brush.color = RGBColor(200, 170, 130);
  c.Rectangle(Rect{300, 300, 470, 440});  // the house
  c.brush.color = RGBColor(150, 40, 30);
  const Point roof[] = {{285, 300}, {385, 230}, {485, 300}};
  c.Polygon(roof);
  c.brush.color = RGBColor(110, 70, 40);
  c.FillRect(Rect{120, 380, 150, 560});  // the trunk
  c.pen.color = RGBColor(20, 80, 20);
  c.brush.color = RGBColor(40, 120, 40);
  c.Polygon(Circle(135, 330, 90, 48));  // the crown
  c.pen.color = RGBColor(20, 30, 110);
  c.brush.color = RGBColor(50, 90, 220);
  c.Polygon(Circle(330, 650, 75, 48));  // the ball
  return picture;
}

void WriteGarden(const std::string& name) {
  Tnlayer layers(kPathLayerCount);
  layers[0].push_back(Circle(330, 650, 80, 16));
  std::vector<Point> tree = Circle(135, 330, 95, 16);
  tree.insert(tree.begin() + 4, {{155, 425}, {155, 565}, {115, 565}, {115, 425}});
  layers[1].push_back(tree);
  layers[2].push_back({{280, 302}, {385, 225}, {490, 302}, {475, 302}, {475, 445}, {295, 445},
                       {295, 302}});
  MarkerTops tops = kDesignMarkerTops;
  tops[1] = 150;  // "2", the tree
  tops[2] = 320;  // "3", the house
  PathFileSetup setup;
  setup.WidthText = "4";
  setup.HeightText = "6";
  setup.LpiText = "60.004";
  setup.ViewCount = 7;
  setup.PresetSlot = 0;
  setup.LayersInUse = 3;
  setup.DepthText = "2";
  setup.FocusLayer = 1;
  SavePathFile(name, GardenPicture(), setup, MarkerDepthsFromTops(tops), layers);
}

void Settle() {
  for (int i = 0; i < 20; ++i) {
    Application::ProcessMessages();
    QThread::msleep(25);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  const std::string output = std::filesystem::absolute(argv[1]).string();
  Application::Initialize(argc, argv);
  try {
    TForm1* form = Application::CreateForm<TForm1>();
    form->Show();
    Settle();

    std::filesystem::create_directories(HostPath("c:\\garden"));
    WriteGarden("c:\\garden\\garden.vrex");
    ScriptedSeam seam;
    ScopedSeam scope(seam);
    seam.fileAnswers.push_back(HostPath("c:\\garden\\garden.vrex"));
    form->SpeedButton44Click(form);
    if (!seam.messages.empty()) {
      std::fprintf(stderr, "%s\n", seam.messages.front().c_str());
      return 1;
    }
    Settle();
    if (!form->Widget()->grab().save(QString::fromStdString(output), "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", output.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  Application::Finalize();
  return 0;
}
