// The printer object with the PDF test printer, and the shell's program starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPrinterInfo>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/forms/shell.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/errors.h"
#include "testing/pictures.h"
#include "testing/temp_drive.h"
#include "tests/output/pdf_probe.h"

namespace {

// Printer is one shared instance, so a test's choice of PDF printer would outlast the test. The
// destructor returns to the system printers, and the temporary drive gives each test its own place
// for the job file.
class PrinterObject : public ::testing::Test {
 protected:
  PrinterObject() { Application::Initialize(); }
  ~PrinterObject() override { Printer::Instance().UseSystemPrinters(); }
  TempDrive drive;
};

TEST_F(PrinterObject, TestPrinterWritesTheJobIntoAPdf) {
  const std::string pdf = drive.Root() + "/job.pdf";
  Printer& printer = Printer::Instance();
  printer.UseTestPdf(pdf, 600);
  // Index -1 asks for the default printer. With the test printer in use that resolves to a real
  // index, 0.
  printer.SetPrinterIndex(-1);
  EXPECT_EQ(printer.PrinterIndex(), 0);
  EXPECT_EQ(printer.ResolutionX(), 600);
  // The printable area of an A4 page (8.27 x 11.69 inches, 595 x 842 points) at 600 dots
  // per inch; the PDF printer prints to the paper's edges.
  const int32_t w = printer.PageWidth(), h = printer.PageHeight();
  // The upper bounds sit just above the A4 size at 600 dpi: 210 mm is 4960.6 dots, and 842 points
  // / 72 x 600 is 7016.7. The lower bounds are loose, but still fail if the resolution or the
  // paper is wrong.
  EXPECT_LE(w, 4961);
  EXPECT_GT(w, 4500);
  EXPECT_LE(h, 7017);
  EXPECT_GT(h, 6500);
  EXPECT_EQ(printer.PrintableArea(), printer.PaperSize());

  Bitmap picture(30, 20);
  picture.SetPixel(3, 4, clRed);
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  // The target starts 20 dots left of the page, so drawing must accept a rectangle that is partly
  // off the paper.
  printer.Canvas().StretchDraw(Rect{-20, 300, 4820, 6300}, picture);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  // Read after EndDoc, when the job has been written out; the first five bytes are the PDF
  // signature.
  EXPECT_EQ(TempDrive::ReadAll(pdf).substr(0, 5), "%PDF-");
}

// The number of pixels of the image the job holds that differ from `want(x, y)`.
template <class F>
int64_t Wrong(const pdf_probe::Picture& held, F&& want) {
  // Pixels are stored row by row from the top left. A pixel counts once however many of its
  // channels differ, so zero means an exact match. The size is taken from `held`, so callers check
  // it first; otherwise `want` could be asked for places outside its picture.
  int64_t wrong = 0;
  for (int32_t y = 0; y < held.height; ++y)
    for (int32_t x = 0; x < held.width; ++x) {
      const TColor c = want(x, y);
      const pdf_probe::Rgb got = held.pixels[size_t(y) * size_t(held.width) + size_t(x)];
      wrong += got.r != RedOf(c) || got.g != GreenOf(c) || got.b != BlueOf(c);
    }
  return wrong;
}

class PrintedImage : public PrinterObject {
 protected:
  // Skipping in SetUp keeps the test body from running, since without these tools the images
  // inside the PDF cannot be read back.
  void SetUp() override {
    if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed";
  }
  // Prints `picture` into `dest` on paper of 4 x 3 inches at 300 dpi (1200 x 900 dots) and
  // returns the image the job holds.
  pdf_probe::Picture Print(const Rect& dest, const Bitmap& picture) {
    // Each call writes to the same file, so the PDF on disk belongs to the latest call. The
    // one-page check makes sure that the first picture found is the one just printed.
    Printer& printer = Printer::Instance();
    printer.UseTestPdf(pdf_, 300, 4.0, 3.0);
    EXPECT_EQ(printer.PrintableArea(), (Rect{0, 0, 1200, 900}));
    printer.BeginDoc();
    printer.Canvas().StretchDraw(dest, picture);
    printer.EndDoc();
    EXPECT_EQ(pdf_probe::Pages(pdf_), 1);
    return pdf_probe::FirstPicture(pdf_);
  }
  // Built from `drive`, a member of the base class, which is constructed before this one.
  const std::string pdf_ = drive.Root() + "/job.pdf";
};

TEST_F(PrintedImage, MoreDotsThanPixelsTheJobHoldsThePicturesOwnPixelsThatReachThePage) {
  const Bitmap picture = NoisePicture(500, 400, 1u);  // a pixel from a wrong place shows
  struct Case {
    Rect dest;
    Rect held;  // the picture's pixels whose dots reach the printable area
  };
  // In the second case pixel column 50 covers dots -1 and 0, so its second dot is on the page and
  // the column is kept, while column 49 ends at dot -2 and is dropped. In the third, 600 dots
  // remain to the right and below, and 600 / 2.5 = 240 pixels.
  const Case cases[] = {
      {Rect{100, 50, 1100, 850}, Rect{0, 0, 500, 400}},       // two dots a pixel, whole
      {Rect{-101, -20, 899, 780}, Rect{50, 10, 500, 400}},     // cut left and top
      {Rect{600, 300, 1850, 1300}, Rect{0, 0, 240, 240}},      // 2.5 dots a pixel, cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dest.left) + "," + std::to_string(c.dest.top));
    const pdf_probe::Picture held = Print(c.dest, picture);
    ASSERT_EQ(held.width, c.held.Width());
    ASSERT_EQ(held.height, c.held.Height());
    EXPECT_EQ(Wrong(held, [&](int32_t x, int32_t y) {
                return picture.Pixel(c.held.left + x, c.held.top + y);
              }),
              0);
  }
}

TEST_F(PrintedImage, FewerDotsThanPixelsEachDotIsTheCanvasNearestPixelUnderItsCentre) {
  const Bitmap picture = NoisePicture(1700, 1300, 2u);
  for (const Rect& dest : {Rect{-40, 25, 1103, 868}, Rect{100, -30, 1300, 950},
                           Rect{0, 0, 1200, 900}}) {
    SCOPED_TRACE(std::to_string(dest.left) + "," + std::to_string(dest.top));
    const pdf_probe::Picture held = Print(dest, picture);
    // The same picture stretched by the canvas onto a bitmap of the printable area.
    Bitmap page(1200, 900);
    ::Canvas(page).StretchDraw(dest, picture);
    // The job holds an image of the visible part alone. The first target, -40..1103 by 25..868, is
    // cut to 0..1103, so the image must be 1103 x 843, and its pixel (0, 0) is page dot (0, 25).
    const Rect seen = Intersect(dest, Rect{0, 0, 1200, 900});
    ASSERT_EQ(held.width, seen.Width());
    ASSERT_EQ(held.height, seen.Height());
    EXPECT_EQ(Wrong(held, [&](int32_t x, int32_t y) {
                return page.Pixel(seen.left + x, seen.top + y);
              }),
              0);
  }
}

TEST_F(PrintedImage, ATwoColourPictureKeepsItsColoursWithMoreOrFewerDots) {
  // The job holds such a picture as bits and its two colours; the page is read at five
  // dots a printer dot, at the centre of each printer dot.
  Bitmap picture(900, 700, PixelFormat::Bits1);
  picture.SetPaletteEntry(0, RGBColor(200, 30, 40));
  picture.SetPaletteEntry(1, RGBColor(20, 60, 220));
  // The pattern varies along both axes, so a shifted or mirrored row or column shows up as wrong
  // colours.
  for (int32_t y = 0; y < 700; ++y)
    for (int32_t x = 0; x < 900; ++x)
      if ((x * 7 + y * 13 + x * y) % 5 < 2) picture.SetPixel(x, y, picture.PaletteEntry(1));
  // The first target puts 900 x 700 pixels on 450 x 350 dots, two pixels a dot; the second spreads
  // them over 1350 x 920 dots. Both run past the page's left edge.
  for (const Rect& dest : {Rect{-10, 20, 440, 370}, Rect{-150, -20, 1200, 900}}) {
    SCOPED_TRACE(std::to_string(dest.Width()) + " dots across");
    Print(dest, picture);
    Bitmap page(1200, 900);
    ::Canvas(page).StretchDraw(dest, picture);
    const Rect seen = Intersect(dest, Rect{0, 0, 1200, 900});
    int width = 0;
    // The job is 300 dpi, so reading at 1500 gives five dots a printer dot, and the area's origin
    // and size are scaled by five to match.
    const std::vector<pdf_probe::Rgb> shown = pdf_probe::Raster(
        pdf_, 1500, 5 * seen.left, 5 * seen.top, 5 * seen.Width(), 5 * seen.Height(), &width);
    ASSERT_EQ(width, 5 * seen.Width());
    int64_t wrong = 0;
    for (int32_t y = 0; y < seen.Height(); ++y)
      for (int32_t x = 0; x < seen.Width(); ++x) {
        const TColor want = page.Pixel(seen.left + x, seen.top + y);
        // Printer dot 3 covers raster columns 15 to 19, and 5 * 3 + 2 = 17 is the middle one.
        // Sampling there keeps clear of blending at the edges between dots.
        const pdf_probe::Rgb got = shown[size_t(5 * y + 2) * size_t(width) + size_t(5 * x + 2)];
        wrong += got.r != RedOf(want) || got.g != GreenOf(want) || got.b != BlueOf(want);
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(PrinterObject, CanvasOnlyDuringAJob) {
  Printer& printer = Printer::Instance();
  printer.UseTestPdf(drive.Root() + "/x.pdf");
  // No BeginDoc has been called, so there is neither a page to draw on nor a job to end.
  EXPECT_THROW(printer.Canvas(), EPrinter);
  EXPECT_THROW(printer.EndDoc(), EPrinter);
}

TEST_F(PrinterObject, NoInstalledPrinter) {
  // The expected error depends on the machine having no default printer, so the test steps aside
  // where there is one.
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  Printer& printer = Printer::Instance();
  printer.UseSystemPrinters();
  try {
    printer.SetPrinterIndex(-1);
    FAIL() << "no exception";
  } catch (const EPrinter& e) {
    EXPECT_EQ(ExceptionMessageText(e), "There is no default printer currently selected");
  }
  // After the failed selection, asking for a page size must also raise an error rather than return
  // a made-up number.
  EXPECT_THROW(printer.PageWidth(), EPrinter);
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
}

TEST(Shell, FixedProgramPathsStandForTheDesktopsOwn) {
  Application::Initialize();
  TempDrive drive;
  // Declares which fixed path stands for this program. Starting that path must resolve to the
  // executable now running, which is `self`.
  SetOwnProgramFile("c:/vrex_kx/KX_VREX.exe");
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  struct Case {
    const char* file;
    const char* parameters;
    ShellAction::Kind kind;
    std::string target;
  };
  // The pairs show that paths match regardless of letter case and slash direction, and that blanks
  // around an address are dropped. A web address given as the file itself opens as an address. A
  // path that is neither the browser nor this program is started from its place on the temporary
  // drive.
  const Case cases[] = {
      {"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE", "http://www.parallor.example",
       ShellAction::Kind::OpenAddress, "http://www.parallor.example"},
      {"c:/program files/internet explorer/iexplore.exe", " www.parallor.example ",
       ShellAction::Kind::OpenAddress, "www.parallor.example"},
      {"https://www.parallor.example/help", "", ShellAction::Kind::OpenAddress,
       "https://www.parallor.example/help"},
      {"c:/vrex_kx/KX_VREX.exe", "", ShellAction::Kind::StartProgram, self},
      {"C:\\VREX_KX\\kx_vrex.EXE", "", ShellAction::Kind::StartProgram, self},
      {"c:\\tools\\viewer", "", ShellAction::Kind::StartProgram, drive.Host("c:\\tools\\viewer")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ShellAction a = ResolveShellExecute(c.file, c.parameters);
    EXPECT_EQ(a.kind, c.kind);
    // An action carries its target in `address` or in `program`, depending on its kind.
    EXPECT_EQ(a.kind == ShellAction::Kind::OpenAddress ? a.address : a.program, c.target);
  }
  // Two blanks in a row separate arguments just as one does; no empty argument appears between
  // them.
  EXPECT_EQ(ResolveShellExecute("c:\\tools\\viewer", "a  b").arguments,
            (std::vector<std::string>{"a", "b"}));
}

TEST(Shell, TheSeamReceivesWhatWouldStart) {
  Application::Initialize();
  SetOwnProgramFile("c:/vrex_kx/KX_VREX.exe");
  ScriptedSeam seam;
  // While this scope lives, ShellExecute hands its resolved actions to the seam, where the test
  // reads them. An empty verb and "open" are both accepted.
  ScopedSeam scope(seam);
  ShellExecute(nullptr, "", "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE",
               "http://www.parallor.example", "", SW_SHOWNORMAL);
  ShellExecute(nullptr, "open", "c:/vrex_kx/KX_VREX.exe", "", "", SW_SHOW);
  // Must stop the test on a mismatch, since the next lines index into the list.
  ASSERT_EQ(seam.shellActions.size(), 2u);
  EXPECT_EQ(seam.shellActions[0].address, "http://www.parallor.example");
  EXPECT_EQ(seam.shellActions[1].program, QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace
