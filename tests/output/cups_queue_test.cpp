// Printing through a real CUPS queue: the page preview's "Print" sends the job to the
// system's default printer, a virtual PDF printer (cups-pdf), and the PDF it writes is read
// back. scripts/test.sh starts CUPS and adds the queue; where it could not, these skip.
#include <pwd.h>

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <functional>

#include "tests/output/output_fixture.h"

namespace {

std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

class CupsQueueTest : public OutputWindowTest {
 protected:
  void SetUp() override {
    OutputWindowTest::SetUp();
    queue_ = EnvOr("PARALLOR_PDF_QUEUE", "Parallor_PDF");
    // scripts/print-queue.sh has the queue write each user's PDFs into a folder of theirs.
    const passwd* user = ::getpwuid(::geteuid());
    folder_ = EnvOr("PARALLOR_PDF_DIR",
                    ("/var/spool/cups-pdf/" + std::string(user ? user->pw_name : "")).c_str());
    if (QPrinterInfo::printerInfo(QString::fromStdString(queue_)).isNull())
      GTEST_SKIP() << "no CUPS print queue \"" << queue_
                   << "\" (scripts/test.sh starts CUPS and adds it where it can): "
                      "the print-queue tests skip";
    if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed";
    // The queue is the default printer of this process, whatever the desktop's is.
    ::setenv("PRINTER", queue_.c_str(), 1);
    static int job = 0;
    title_ = "parallor-test-" + std::to_string(::getpid()) + "-" + std::to_string(++job);
    Printer::Instance().SetTitle(title_);
  }
  void TearDown() override {
    Printer::Instance().SetTitle("");
    if (!pdf_.empty()) std::filesystem::remove(pdf_);
    OutputWindowTest::TearDown();
  }

  // Prints the output picture as the user does and returns the PDF the queue wrote;
  // `setUp` stands for the choices made in the print-setup dialog.
  std::string PrintThroughTheQueue(TForm1& f, const std::function<void(QPrinter&)>& setUp = {}) {
    user::Click(f.SpeedButton37);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    if (!Form4) return {};
    if (setUp) setUp(*Printer::Instance().QtPrinter());
    user::Click(Form4->Button1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::string found;
    uintmax_t lastSize = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(folder_, ec))
        if (e.path().filename().string().rfind(title_, 0) == 0) found = e.path().string();
      if (!found.empty()) {
        // Complete once its size holds still and poppler reads its pages.
        const uintmax_t size = std::filesystem::file_size(found, ec);
        if (!ec && size > 0 && size == lastSize && pdf_probe::Pages(found) > 0) break;
        lastSize = size;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    pdf_ = found;
    return found;
  }

  std::string queue_, folder_, title_, pdf_;
};

TEST_F(CupsQueueTest, ThePictureComesOutAtItsPhysicalSizeCentredOnThePrintableArea) {
  TForm1& f = StartInOutput();
  f.CheckBox23->SetChecked(false);
  // 1400 x 2100 pixels at 420.028 PPI: 3.333 x 5.000 inches, black.
  Bitmap picture(1400, 2100);
  for (int32_t y = 0; y < picture.Height(); ++y) std::memset(picture.ScanLine(y), 0, 3 * 1400);
  Work().InterlacedPicture = std::move(picture);
  const std::string pdf = PrintThroughTheQueue(f);
  ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF for " << title_ << " into " << folder_;
  EXPECT_EQ(pdf_probe::Pages(pdf), 1);

  Printer& printer = Printer::Instance();
  const int dpi = int(Work().PrinterDpi.raw / 10000);
  ASSERT_GT(dpi, 0);
  const Rect paper = printer.PaperSize();
  const Rect area = printer.PrintableAreaOnPaper();
  const double width = 1400.0 * dpi / k420.ToReal(), height = 2100.0 * dpi / k420.ToReal();
  const auto across = pdf_probe::Inked(
      pdf_probe::Row(pdf, dpi, (area.top + area.bottom) / 2, paper.Width()));
  const auto down = pdf_probe::Inked(
      pdf_probe::Column(pdf, dpi, (area.left + area.right) / 2, paper.Height()));
  ASSERT_TRUE(across && down);
  // Within a printer dot: its size, and its middle on the printable area's middle.
  EXPECT_NEAR(across->end - across->begin, width, 1.0);
  EXPECT_NEAR(down->end - down->begin, height, 1.0);
  EXPECT_NEAR((across->begin + across->end) / 2.0, (area.left + area.right) / 2.0, 1.0);
  EXPECT_NEAR((down->begin + down->end) / 2.0, (area.top + area.bottom) / 2.0, 1.0);
}

TEST_F(CupsQueueTest, APictureLargerThanTheAreaIsCutEquallyOnBothSides) {
  TForm1& f = StartInOutput();
  f.CheckBox23->SetChecked(false);
  Work().OutputPpi = Fixed4::FromInt(50);
  Work().InterlacedPicture = Quadrants(600, 700);  // 12 x 14 inches
  const std::string pdf = PrintThroughTheQueue(f);
  ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF for " << title_ << " into " << folder_;
  EXPECT_EQ(pdf_probe::Pages(pdf), 1);

  Printer& printer = Printer::Instance();
  const int dpi = int(Work().PrinterDpi.raw / 10000);
  const Rect paper = printer.PaperSize();
  const Rect area = printer.PrintableAreaOnPaper();
  const auto row = pdf_probe::Row(pdf, dpi, (area.top + area.bottom) / 2 - 20, paper.Width());
  const auto column = pdf_probe::Column(pdf, dpi, (area.left + area.right) / 2 - 20, paper.Height());
  ASSERT_EQ(int(row.size()), paper.Width());
  ASSERT_EQ(int(column.size()), paper.Height());
  // It fills the whole area, and its middle lies on the area's middle both ways.
  const auto across = pdf_probe::Inked(row), down = pdf_probe::Inked(column);
  ASSERT_TRUE(across && down);
  EXPECT_NEAR(across->begin, area.left, 1);
  EXPECT_NEAR(across->end, area.right, 1);
  EXPECT_NEAR(down->begin, area.top, 1);
  EXPECT_NEAR(down->end, area.bottom, 1);
  int red = across->begin;
  while (red < across->end && row[size_t(red)].r > 128) ++red;
  int green = down->begin;
  while (green < down->end && column[size_t(green)].g > 128) ++green;
  EXPECT_NEAR(red, (area.left + area.right) / 2.0, 1.0);
  EXPECT_NEAR(green, (area.top + area.bottom) / 2.0, 1.0);
}

TEST_F(CupsQueueTest, ThePrintedImageIsTheOutputPicturePixelForPixelInOneJob) {
  TForm1& f = StartInOutput();
  f.CheckBox23->SetChecked(false);
  // 1.5 x 1 inches at 200 PPI, each pixel its own colour: a pixel lost, moved or blended
  // on the way to the queue shows.
  Work().OutputPpi = Fixed4::FromInt(200);
  Bitmap picture = Bitmap::Uninitialized(300, 200);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 3 * 300; ++x) {
      uint32_t v = uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u;
      v ^= v >> 15;
      picture.ScanLine(y)[x] = uint8_t(v * 0x5bd1e995u >> 24);
    }
  const Bitmap original = picture;
  Work().InterlacedPicture = std::move(picture);
  const std::string pdf = PrintThroughTheQueue(f);
  ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF for " << title_ << " into " << folder_;
  EXPECT_EQ(pdf_probe::Pages(pdf), 1);
  int jobs = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder_))
    jobs += e.path().filename().string().rfind(title_, 0) == 0;
  EXPECT_EQ(jobs, 1);

  const pdf_probe::Picture held = pdf_probe::FirstPicture(pdf);
  ASSERT_EQ(held.width, 300);
  ASSERT_EQ(held.height, 200);
  int wrong = 0;
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x) {
      const TColor want = original.Pixel(x, y);
      const pdf_probe::Rgb got = held.pixels[size_t(y) * 300 + size_t(x)];
      wrong += got.r != RedOf(want) || got.g != GreenOf(want) || got.b != BlueOf(want);
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(CupsQueueTest, ThePaperOrientationAndCopiesChosenReachTheQueue) {
  TForm1& f = StartInOutput();
  f.CheckBox23->SetChecked(false);
  Work().OutputPpi = Fixed4::FromInt(100);
  Work().InterlacedPicture = Quadrants(300, 200);
  const std::string pdf = PrintThroughTheQueue(f, [](QPrinter& p) {
    p.setPageSize(QPageSize(QPageSize::A5));
    p.setPageOrientation(QPageLayout::Landscape);
    p.setCopyCount(2);
  });
  ASSERT_FALSE(pdf.empty()) << "the queue wrote no PDF for " << title_ << " into " << folder_;
  // One page a copy, on A5 paper with the picture (3 x 2 inches) turned as a landscape
  // page is on it: 2 inches across and 3 down.
  EXPECT_EQ(pdf_probe::Pages(pdf), 2);
  const std::string size = pdf_probe::Info(pdf, "Page size");
  EXPECT_NE(size.find("(A5)"), std::string::npos) << size;
  const auto across = pdf_probe::Inked(pdf_probe::Row(pdf, 72, 595 / 2, 421));
  const auto down = pdf_probe::Inked(pdf_probe::Column(pdf, 72, 421 / 2, 595));
  ASSERT_TRUE(across && down);
  EXPECT_NEAR(across->end - across->begin, 144, 2);
  EXPECT_NEAR(down->end - down->begin, 216, 2);
}

}  // namespace
