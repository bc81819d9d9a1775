// Saving the output and the page preview, driven through the main window.
#include <QFontInfo>
#include <QFontMetrics>

#include "output/page_layout.h"
#include "tests/output/output_fixture.h"
#include "testing/bmp_header.h"
#include "testing/file_limits.h"
#include "testing/same_pixels.h"

namespace {

// ---- Saving ----

// Every save of one picture writes the same picture: one band of bars while "Alignment
// Line" is ticked, none once it is unticked, the band again once it is ticked again.
TEST_F(OutputWindowTest, EverySaveOfOnePictureHasOneBandOfBarsOrNone) {
  TForm1& f = StartInOutput();
  ASSERT_TRUE(f.CheckBox23->Checked());  // "Alignment Line" is ticked by default
  const std::string first = HostFile("first.bmp"), second = HostFile("second.bmp");
  const std::string plain = HostFile("plain.bmp"), again = HostFile("again.bmp");
  // A file that the second save replaces keeps its permissions.
  TempDrive::WriteAll(second, "older");
  ::chmod(second.c_str(), 0640);
  ui.fileAnswers = {first, second, plain, again};

  user::Click(f.SpeedButton36);
  EXPECT_TRUE(Work().ViewBitmaps.empty());  // interlacing frees the views
  user::Click(f.SpeedButton36);
  // The box lies in the special setup, which the Output tools do not show.
  f.CheckBox23->SetChecked(false);
  user::Click(f.SpeedButton36);
  f.CheckBox23->SetChecked(true);
  user::Click(f.SpeedButton36);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  ASSERT_EQ(ui.fileRequests.size(), 4u);
  EXPECT_EQ(ui.fileRequests[0].kind, FileDialogKind::SavePicture);
  EXPECT_EQ(ui.fileRequests[0].filter, "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(ui.fileRequests[1].fileName, first);  // the last name is proposed

  struct Case {
    std::string file;
    int32_t width;
  };
  for (const Case& c : {Case{first, 420 + 28}, Case{second, 420 + 28}, Case{plain, 420},
                        Case{again, 420 + 28}}) {
    SCOPED_TRACE(c.file);
    const std::string bytes = TempDrive::ReadAll(c.file);
    EXPECT_EQ(ReadBmpHeader(bytes).width, c.width);
    EXPECT_EQ(ReadBmpHeader(bytes).height, 840);
    EXPECT_EQ(ReadBmpHeader(bytes).xPixelsPerMetre, 16533);  // 420.028 PPI in pixels per metre
    EXPECT_EQ(ReadBmpHeader(bytes).yPixelsPerMetre, 16533);
    const Bitmap saved = LoadBitmapFile(c.file);
    EXPECT_EQ(saved.Pixel(0, 0), RGBColor(30, 0, 0));     // view 1
    EXPECT_EQ(saved.Pixel(6, 0), RGBColor(210, 0, 0));    // view 7
    EXPECT_EQ(saved.Pixel(419, 5), RGBColor(210, 0, 0));  // 419 = 59 x 7 + 6: view 7
  }
  // The band: four bars 3 columns wide, 7 apart, the first after 3 white columns.
  const Bitmap barred = LoadBitmapFile(first);
  for (int32_t x = 420; x < 448; ++x) {
    const int32_t inLens = (x - 420) % 7;
    EXPECT_EQ(barred.Pixel(x, 100), inLens >= 3 && inLens < 6 ? clBlack : clWhite) << x;
  }
  // The same file each time the band is asked for.
  EXPECT_EQ(TempDrive::ReadAll(second), TempDrive::ReadAll(first));
  EXPECT_EQ(TempDrive::ReadAll(again), TempDrive::ReadAll(first));
  struct stat st;
  ASSERT_EQ(::stat(second.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Nothing is left beside the saved files.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(drive.Root()))
    files += e.is_regular_file();
  EXPECT_EQ(files, 4);
}

TEST_F(OutputWindowTest, WithoutTheBarsThePictureKeepsItsSize) {
  TForm1& f = StartInOutput();
  f.CheckBox23->SetChecked(false);
  ui.fileAnswers = {HostFile("a.bmp"), HostFile("b.bmp")};
  user::Click(f.SpeedButton36);
  user::Click(f.SpeedButton36);
  EXPECT_EQ(ReadBmpHeader(TempDrive::ReadAll(HostFile("a.bmp"))).width, 420);
  EXPECT_EQ(ReadBmpHeader(TempDrive::ReadAll(HostFile("b.bmp"))).width, 420);
  ASSERT_TRUE(Work().InterlacedPicture);
  EXPECT_EQ(Work().InterlacedPicture->Width(), 420);
}

TEST_F(OutputWindowTest, ACancelledDialogOrAnEmptyNameDoesNothing) {
  TForm1& f = StartInOutput();
  ui.fileAnswers = {std::nullopt, std::string()};
  user::Click(f.SpeedButton36);
  user::Click(f.SpeedButton36);
  EXPECT_EQ(ui.fileRequests.size(), 2u);
  EXPECT_FALSE(Work().InterlacedPicture);
  EXPECT_EQ(Work().ViewBitmaps.size(), 7u);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
}

TEST_F(OutputWindowTest, AFolderThatTakesNoFileFailsWithTheNameChosen) {
  TForm1& f = StartInOutput();
  TempDrive::WriteAll(HostFile("plain"), "x");
  const std::string locked = HostFile("locked");
  std::filesystem::create_directory(locked);
  ::chmod(locked.c_str(), 0555);
  struct Case {
    std::string name;
    bool applies;
  };
  const Case cases[] = {
      {HostFile("missing/out.bmp"), true},
      {HostFile("plain/out.bmp"), true},
      // The super-user writes into any folder.
      {locked + "/out.bmp", ::access(locked.c_str(), W_OK) != 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.applies) continue;
    ui.messages.clear();
    ui.cursorAtMessage.clear();
    ui.fileAnswers = {c.name};
    user::Click(f.SpeedButton36);
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string head = "Cannot create file \"" + c.name + "\". ";
    EXPECT_EQ(ui.messages[0].substr(0, head.size()), head);
    EXPECT_GT(ui.messages[0].size(), head.size());  // the system's reason
    // The busy cursor is up while the message shows, and gone afterwards.
    EXPECT_EQ(ui.cursorAtMessage[0], TCursor::crHourGlass);
    EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
    EXPECT_FALSE(FileExists(c.name));
  }
  ::chmod(locked.c_str(), 0755);
  EXPECT_TRUE(std::filesystem::is_empty(locked));
}

TEST_F(OutputWindowTest, ASaveFailingPartWayLeavesTheOldFileWhole) {
  TForm1& f = StartInOutput();
  ui.fileAnswers = {HostFile("first.bmp")};
  user::Click(f.SpeedButton36);  // interlaced and saved once, so the view files are written
  ASSERT_TRUE(ui.messages.empty());

  const std::string old = HostFile("keep.bmp");
  const std::string precious = TempDrive::ReadAll(HostFile("first.bmp"));
  TempDrive::WriteAll(old, precious);
  // Files may grow to 64 KiB only: the next save (over 1 MB) fails part-way.
  {
    const ScopedFileSizeLimit full(64 * 1024);
    ui.fileAnswers = {old};
    user::Click(f.SpeedButton36);
  }

  ASSERT_EQ(ui.messages, std::vector<std::string>{"Stream write error"});
  EXPECT_EQ(ui.cursorAtMessage[0], TCursor::crHourGlass);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_EQ(TempDrive::ReadAll(old), precious);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(drive.Root()))
    files += e.is_regular_file();
  EXPECT_EQ(files, 2);  // first.bmp and keep.bmp, no partial file beside them
}

TEST_F(OutputWindowTest, AMissingViewFileEndsTheSaveWithItsMessage) {
  TForm1& f = StartInOutput();
  std::filesystem::remove(drive.Host("c:\\vrex_kx\\x4.bmp"));
  ui.fileAnswers = {HostFile("out.bmp")};
  user::Click(f.SpeedButton36);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("Cannot open file \"", 0), 0u) << ui.messages[0];
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_FALSE(Work().InterlacedPicture);  // the next save interlaces again
  EXPECT_FALSE(FileExists(HostFile("out.bmp")));
}

// Before any picture the output has no size and no view file has been written: the print
// shortcut names the first missing view file, and the window stays as it was.
TEST_F(OutputWindowTest, CtrlPBeforeAnyPictureNamesTheMissingViewFile) {
  TForm1& f = Start();
  user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Cannot open file \"c:\\vrex_kx\\x1.bmp\". No such file or directory.");
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_EQ(Form4, nullptr);
  EXPECT_EQ(ui.printerSetupCount, 0);
  EXPECT_FALSE(Work().InterlacedPicture);
  EXPECT_TRUE(f.Panel10->Visible());
  EXPECT_FALSE(f.Panel11->Visible());
  EXPECT_TRUE(f.Panel1->Visible());
  EXPECT_EQ(Work().ReminderStep, 1);
  EXPECT_FALSE(FileExists(drive.Host("c:\\vrex_kx\\v1.bmp")));
}

// ---- The page preview, on the PDF test printer ----

class PagePreviewTest : public OutputWindowTest {
 protected:
  // By default paper of 8 x 11 inches at 600 dpi, printable to its edges: 4800 x 6600
  // dots.
  TForm1& StartWithPrinter(int32_t dpi = 600, double width = 8.0, double height = 11.0) {
    TForm1& f = StartInOutput();
    pdf_ = HostFile("page.pdf");
    Printer::Instance().UseTestPdf(pdf_, dpi, width, height);
    return f;
  }
  const std::string& Pdf() const { return pdf_; }

 private:
  std::string pdf_;
};

TEST_F(PagePreviewTest, TheLetterExample) {
  TForm1& f = StartWithPrinter();
  Bitmap picture = Bitmap::Uninitialized(3360, 4200);
  for (int32_t y = 0; y < picture.Height(); ++y)
    std::memset(picture.ScanLine(y), 0, 3 * 3360);
  Work().InterlacedPicture = std::move(picture);  // the bars make it 3388 wide
  user::Click(f.SpeedButton37);

  ASSERT_TRUE(ui.messages.empty()) << ui.messages[0];
  EXPECT_EQ(ui.printerSetupCount, 1);
  EXPECT_EQ(Work().PrinterDpi, Fixed4::FromInt(600));
  EXPECT_EQ(Work().InterlacedPicture->Width(), 3388);
  ASSERT_NE(Form4, nullptr);
  TForm4& p = *Form4;
  EXPECT_EQ(p.Owner(), &f);
  EXPECT_TRUE(p.Visible());
  EXPECT_TRUE(f.Enabled());  // modeless
  EXPECT_EQ(p.Caption(), "Print Preview");
  EXPECT_EQ(p.Width(), 485);
  EXPECT_EQ(p.Height(), 492);
  EXPECT_EQ(p.FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);

  EXPECT_EQ(p.Image1->Left(), 142);
  EXPECT_EQ(p.Image1->Top(), 108);
  EXPECT_EQ(p.Image1->Width(), 200);
  EXPECT_EQ(p.Image1->Height(), 275);
  const Bitmap& page = p.Image1->Picture();
  ASSERT_EQ(page.Width(), 200);
  ASSERT_EQ(page.Height(), 275);
  // The outline (0, 13)-(200, 262) and the diagonals through its centre.
  struct Dot {
    int32_t x, y;
    bool black;
  };
  for (const Dot& d : {Dot{0, 13, true}, Dot{199, 13, true}, Dot{0, 261, true},
                       Dot{199, 261, true}, Dot{100, 13, true}, Dot{100, 261, true},
                       Dot{0, 12, false}, Dot{100, 263, false}, Dot{100, 137, true},
                       Dot{100, 262, true},  // the diagonals' join along the bottom edge
                       Dot{50, 100, false}, Dot{100, 12, false}}) {
    SCOPED_TRACE(std::to_string(d.x) + "," + std::to_string(d.y));
    EXPECT_EQ(page.Pixel(d.x, d.y) == clBlack, d.black);
  }
  EXPECT_EQ(p.Label1->Caption(), "");

  user::Click(p.Button1);
  EXPECT_FALSE(p.Visible());  // hidden, not freed
  EXPECT_EQ(Form4, &p);
  ASSERT_TRUE(FileExists(Pdf()));
  if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed: the PDF is not read back";
  EXPECT_EQ(pdf_probe::Pages(Pdf()), 1);
  // Drawn into (-20, 300, 4820, 6300): across, it is cut at the page's left edge (its right
  // edge is the bars' band); down, it starts 300 dots from the top and ends 300 dots above
  // the bottom.
  const auto across = pdf_probe::Inked(pdf_probe::Row(Pdf(), 600, 3300, 4800));
  const auto down = pdf_probe::Inked(pdf_probe::Column(Pdf(), 600, 1000, 6600));
  ASSERT_TRUE(across && down);
  EXPECT_EQ(across->begin, 0);
  EXPECT_NEAR(down->begin, 300, 1);
  EXPECT_NEAR(down->end, 6300, 1);
}

TEST_F(PagePreviewTest, TheWarningShowsForAPictureMoreThanAnInchWider) {
  TForm1& f = StartWithPrinter();
  f.CheckBox23->SetChecked(false);
  Work().OutputPpi = Fixed4::FromInt(100);
  struct Case {
    int32_t width;
    const char* label;
  };
  for (const Case& c : {Case{1000, "Print size over!"}, Case{890, ""}}) {
    SCOPED_TRACE(c.width);
    Work().InterlacedPicture = Bitmap(c.width, 500);
    user::Click(f.SpeedButton37);
    ASSERT_NE(Form4, nullptr);
    EXPECT_EQ(Form4->Label1->Caption(), c.label);
    EXPECT_TRUE(Form4->Visible());
  }
}

TEST_F(PagePreviewTest, TheWarningShowsInABoldHeiFaceAtTheFormsWidths) {
  TForm1& f = StartWithPrinter();
  Work().InterlacedPicture = Bitmap(6000, 840);  // 14 inches wide on 8
  user::Click(f.SpeedButton37);
  ASSERT_NE(Form4, nullptr);
  Label& label = *Form4->Label1;
  EXPECT_EQ(label.Caption(), "Print size over!");
  EXPECT_EQ(label.Left(), 160);
  EXPECT_EQ(label.Top(), 80);
  const QFont font = label.Widget()->font();
  const QFontInfo face(font);
  if (!face.family().contains("CJK") && face.family() != "SimHei")
    GTEST_SKIP() << "no Hei face installed (package fonts-noto-cjk); the label shows in "
                 << face.family().toStdString();
  EXPECT_TRUE(face.bold());
  EXPECT_EQ(face.pixelSize(), 16);
  // Half an em for every Latin letter, as the Hei face of the design sets them, and the
  // label sized to its text.
  const QFontMetrics metrics(font);
  EXPECT_EQ(metrics.horizontalAdvance("Print size over!"), 16 * 8);
  EXPECT_GE(label.Width(), 16 * 8);
  EXPECT_EQ(label.Font().color, clRed);
}

TEST_F(PagePreviewTest, AnEightPointNineInchPictureIsCutEquallyOnBothSides) {
  TForm1& f = StartWithPrinter();
  f.CheckBox23->SetChecked(false);
  Work().OutputPpi = Fixed4::FromInt(100);
  Work().InterlacedPicture = Quadrants(890, 500);  // 8.9 x 5 inches on 8 x 11
  user::Click(f.SpeedButton37);
  ASSERT_NE(Form4, nullptr);
  user::Click(Form4->Button1);
  if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed: the PDF is not read back";
  const auto row = pdf_probe::Row(Pdf(), 600, 3300, 4800);
  ASSERT_EQ(row.size(), 4800u);
  // 0.45 inch (270 dots) cut on each side: the page is covered edge to edge, and the
  // picture's middle lies at the page's middle.
  const auto inked = pdf_probe::Inked(row);
  ASSERT_TRUE(inked);
  EXPECT_EQ(inked->begin, 0);
  EXPECT_EQ(inked->end, 4800);
  int redEnd = 0;
  while (redEnd < 4800 && row[size_t(redEnd)].r > 128) ++redEnd;
  EXPECT_NEAR(redEnd, 2400, 1);
}

TEST_F(PagePreviewTest, APrinterWithFewerDotsThanPixelsPrintsThePixelUnderEachDot) {
  TForm1& f = StartWithPrinter(300);  // 2400 x 3300 dots
  f.CheckBox23->SetChecked(false);
  // Seven views side by side, each column in its view's colour: 1400 x 900 pixels at
  // 420.028 PPI, 0.714 dots a pixel.
  auto colour = [](int32_t x) {
    const int v = x % 7;
    return RGBColor(uint8_t(30 * v), uint8_t(255 - 30 * v), uint8_t((97 * v) % 256));
  };
  Bitmap picture(1400, 900);
  for (int32_t y = 0; y < 900; ++y)
    for (int32_t x = 0; x < 1400; ++x) picture.SetPixel(x, y, colour(x));
  Work().InterlacedPicture = std::move(picture);
  user::Click(f.SpeedButton37);
  ASSERT_NE(Form4, nullptr);
  user::Click(Form4->Button1);
  if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed: the PDF is not read back";
  const Rect dest = PrintRectangle(2400, 3300, Fixed4::FromInt(300), 1400, 900, k420);
  const auto row = pdf_probe::Row(Pdf(), 300, (dest.top + dest.bottom) / 2, 2400);
  ASSERT_EQ(row.size(), 2400u);
  const auto inked = pdf_probe::Inked(row);
  ASSERT_TRUE(inked);
  EXPECT_NEAR(inked->begin, dest.left, 1);  // within a dot
  EXPECT_NEAR(inked->end, dest.right, 1);
  // The job holds one dot for each dot of the printer, each the canvas's nearest pixel:
  // floor((2i + 1) m / 2n).
  const pdf_probe::Picture held = pdf_probe::FirstPicture(Pdf());
  ASSERT_EQ(held.width, dest.Width());
  ASSERT_GT(held.height, 0);
  int wrong = 0;
  for (int32_t i = 0; i < held.width; ++i) {
    const TColor want = colour(int32_t((2 * int64_t(i) + 1) * 1400 / (2 * int64_t(dest.Width()))));
    const pdf_probe::Rgb got = held.pixels[size_t(held.height / 2) * held.width + size_t(i)];
    wrong += got.r != RedOf(want) || got.g != GreenOf(want) || got.b != BlueOf(want);
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PagePreviewTest, ABigPictureGoesInBandsThatLeaveNoGap) {
  // 5000 x 2600 pixels (39 MB) at 500 PPI on 600 dpi: more than one band, each band's edge
  // between two dots.
  TForm1& f = StartWithPrinter(600, 11.0, 8.0);
  f.CheckBox23->SetChecked(false);
  Work().OutputPpi = Fixed4::FromInt(500);
  Bitmap picture = Bitmap::Uninitialized(5000, 2600);
  for (int32_t y = 0; y < 2600; ++y) std::memset(picture.ScanLine(y), 0, 3 * 5000);
  Work().InterlacedPicture = std::move(picture);
  user::Click(f.SpeedButton37);
  ASSERT_NE(Form4, nullptr);
  user::Click(Form4->Button1);
  if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed: the PDF is not read back";
  const Rect dest = PrintRectangle(6600, 4800, Fixed4::FromInt(600), 5000, 2600,
                                   Fixed4::FromInt(500));
  for (int32_t x : {dest.left + 1, 3300, dest.right - 2}) {
    SCOPED_TRACE(x);
    const auto column = pdf_probe::Column(Pdf(), 600, x, 4800);
    const auto inked = pdf_probe::Inked(column);
    ASSERT_TRUE(inked);
    EXPECT_NEAR(inked->begin, dest.top, 1);
    EXPECT_NEAR(inked->end, dest.bottom, 1);
    int white = 0;
    for (int y = inked->begin; y < inked->end; ++y) white += column[size_t(y)].White();
    EXPECT_EQ(white, 0);
  }
}

TEST_F(PagePreviewTest, ACancelledPrintSetupStillOpensThePreview) {
  TForm1& f = StartWithPrinter();
  Work().InterlacedPicture = Bitmap(420, 840);
  ui.printerSetupAnswers = {false};
  user::Click(f.SpeedButton37);
  EXPECT_EQ(ui.printerSetupCount, 1);
  ASSERT_NE(Form4, nullptr);
  EXPECT_TRUE(Form4->Visible());
  EXPECT_EQ(Form4->Image1->Width(), 200);
}

TEST_F(PagePreviewTest, CtrlPInTheOutputStateIsThePrintButton) {
  TForm1& f = StartWithPrinter();
  user::Click(f.SpeedButton37);
  ASSERT_NE(Form4, nullptr);
  TForm4* byButton = Form4;
  user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_NE(Form4, byButton);
  TForm4* byKey = Form4;
  // Both windows stay open and show the same picture, with one band of bars.
  EXPECT_TRUE(byButton->Visible());
  EXPECT_TRUE(byKey->Visible());
  EXPECT_EQ(ui.printerSetupCount, 2);
  EXPECT_EQ(Work().InterlacedPicture->Width(), 420 + 28);
  EXPECT_TRUE(SamePixels(byKey->Image1->Picture(), byButton->Image1->Picture()));
  EXPECT_EQ(byKey->Image1->Left(), byButton->Image1->Left());
  EXPECT_EQ(byKey->Image1->Width(), byButton->Image1->Width());
  EXPECT_EQ(byKey->Image1->Height(), byButton->Image1->Height());
  // Cancel hides the window; it stays, owned by the main window.
  user::Click(byKey->Button2);
  EXPECT_FALSE(byKey->Visible());
  EXPECT_EQ(byKey->Owner(), &f);
  EXPECT_FALSE(FileExists(Pdf()));
}

// A print after a save, or after a page preview closed with "cancel", prints the picture
// the save wrote; unticked, the bars are gone from the print and from the next save.
TEST_F(PagePreviewTest, ASaveAndThePrintsAfterItGiveOnePicture) {
  TForm1& f = StartWithPrinter();
  ui.fileAnswers = {HostFile("saved.bmp"), HostFile("plain.bmp")};
  user::Click(f.SpeedButton36);
  EXPECT_EQ(ReadBmpHeader(TempDrive::ReadAll(HostFile("saved.bmp"))).width, 420 + 28);

  struct Case {
    bool bars;
    int32_t width;
  };
  for (const Case& c : {Case{true, 420 + 28}, Case{true, 420 + 28}, Case{false, 420}}) {
    SCOPED_TRACE(c.width);
    f.CheckBox23->SetChecked(c.bars);
    user::Click(f.SpeedButton37);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0];
    ASSERT_NE(Form4, nullptr);
    EXPECT_EQ(Work().InterlacedPicture->Width(), c.width);
    const PagePreview expected =
        PagePreviewLayout(4800, 6600, Fixed4::FromInt(600), c.width, 840, k420);
    EXPECT_EQ(Form4->Image1->BoundsRect(), expected.image);
    user::Click(c.bars ? Form4->Button2 : Form4->Button1);  // cancel, then the plain one printed
  }
  user::Click(f.SpeedButton36);
  EXPECT_EQ(ReadBmpHeader(TempDrive::ReadAll(HostFile("plain.bmp"))).width, 420);
  ASSERT_TRUE(FileExists(Pdf()));
  if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed: the PDF is not read back";
  const Rect dest = PrintRectangle(4800, 6600, Fixed4::FromInt(600), 420, 840, k420);
  const auto across = pdf_probe::Inked(pdf_probe::Row(Pdf(), 600, 3300, 4800));
  ASSERT_TRUE(across);
  EXPECT_NEAR(across->begin, dest.left, 1);
  EXPECT_NEAR(across->end, dest.right, 1);
}

TEST_F(PagePreviewTest, CtrlPWhileAnAnimationWaitsDoesNothing) {
  TForm1& f = StartWithPrinter();
  f.Timer1->SetEnabled(true);  // as in a frame wait, with the views shown
  user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
  f.Timer1->SetEnabled(false);
  EXPECT_EQ(Form4, nullptr);
  EXPECT_EQ(ui.printerSetupCount, 0);
  EXPECT_EQ(Work().ViewBitmaps.size(), 7u);
  EXPECT_FALSE(Work().InterlacedPicture);
  // Once the animation is over the shortcut prints.
  user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_NE(Form4, nullptr);
}

TEST_F(PagePreviewTest, PrintAfterALaterRenderEmptiedThePictureStartsNoJob) {
  TForm1& f = StartWithPrinter();
  user::Click(f.SpeedButton37);
  ASSERT_NE(Form4, nullptr);
  Work().InterlacedPicture.reset();  // a preview or merge since
  user::Click(Form4->Button1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].find("no 3D picture to print"), std::string::npos);
  EXPECT_FALSE(Form4->Visible());
  EXPECT_FALSE(FileExists(Pdf()));
}

TEST_F(PagePreviewTest, AFailedPrintRequestRestoresTheCursorAfterItsMessage) {
  TForm1& f = StartWithPrinter();
  std::filesystem::remove(drive.Host("c:\\vrex_kx\\x1.bmp"));
  user::Click(f.SpeedButton37);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("Cannot open file \"", 0), 0u);
  EXPECT_EQ(ui.cursorAtMessage[0], TCursor::crHourGlass);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  EXPECT_EQ(Form4, nullptr);
  EXPECT_EQ(ui.printerSetupCount, 0);
}

}  // namespace
