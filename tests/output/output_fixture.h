#pragma once
// The main window in the Output state, as a merge leaves it: seven views at 420.028 PPI
// written to the view files and held in ViewBitmaps, no output picture yet, the output
// tools shown. Messages are recorded with the cursor shown at that moment.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "output/form4.h"
#include "platform/forms/printer.h"
#include "platform/graphics/bmp_file.h"
#include "tests/mainwindow/main_window_fixture.h"
#include "tests/output/pdf_probe.h"
#include "testing/bmp_header.h"

class CursorSeam : public RecordingSeam {
 public:
  using RecordingSeam::RecordingSeam;
  void MessageBox(const std::string& text) override {
    RecordingSeam::MessageBox(text);
    cursorAtMessage.push_back(Screen::Cursor());
  }
  std::vector<TCursor> cursorAtMessage;
};

class OutputWindowTest : public MainWindowTest {
 protected:
  static constexpr Fixed4 k420 = Fixed4::FromRaw(4200280);  // 7 views of 60.004 LPI

  void TearDown() override {
    Printer::Instance().UseSystemPrinters();
    MainWindowTest::TearDown();
  }

  // 1 x 2 inches of output: 420 x 840 pixels.
  TForm1& StartInOutput() {
    TForm1& f = Start();
    // The timer fires once after the start; until then it looks like a frame wait.
    Application::WaitWhile([&] { return f.Timer1->Enabled(); });
    WorkingState& w = Work();
    w.ViewCount = 7;
    w.OutputPpi = k420;
    w.FrameWidthInch = Fixed4::FromRaw(15000);
    w.FrameHeightInch = Fixed4::FromRaw(25000);
    w.StripWidth = 1;
    w.ViewBitmaps.clear();
    for (int n = 1; n <= 7; ++n) {
      Bitmap view(30, 60);
      Canvas c(view);
      c.brush.color = RGBColor(uint8_t(n * 30), 0, 0);
      c.FillRect(Rect{0, 0, 30, 60});
      SaveBitmapFile(view, "c:\\vrex_kx\\x" + std::to_string(n) + ".bmp");
      w.ViewBitmaps.push_back(view);
    }
    f.ShowColumns(TForm1::State::Edit);
    f.ShowColumns(TForm1::State::Output);
    return f;
  }

  // A picture of w x h pixels: its left half red, right half blue, its top half with green
  // and its bottom half without, so that lines across and down it show where it lies and
  // which of it a cut kept.
  static Bitmap Quadrants(int32_t w, int32_t h) {
    Bitmap b = Bitmap::Uninitialized(w, h);
    for (int32_t y = 0; y < h; ++y) {
      uint8_t* row = b.ScanLine(y);
      for (int32_t x = 0; x < w; ++x) {
        row[3 * x] = x < w / 2 ? 0 : 255;      // blue
        row[3 * x + 1] = y < h / 2 ? 255 : 0;  // green
        row[3 * x + 2] = x < w / 2 ? 255 : 0;  // red
      }
    }
    return b;
  }

  std::string HostFile(const std::string& name) const { return drive.Root() + "/" + name; }

  static bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
  }

  CursorSeam ui{drive};

 private:
  ScopedSeam uiScope_{ui};
};
