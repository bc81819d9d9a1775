// The road of one merge-then-print request through the main window: a real merge of a
// picture with an outlined layer, the print shortcut while the merge's animation runs, then
// the save and the print of its output.
#include "output/page_layout.h"
#include "tests/output/output_fixture.h"

namespace {

class MergeThenOutputTest : public OutputWindowTest {
 protected:
  // A working picture as the crop leaves it: 200 x 144 at 4.5 x 3.25 inches with an outline
  // in "Front", 7 views of 60.004 LPI.
  TForm1& StartEditing() {
    TForm1& f = Start();
    Application::WaitWhile([&] { return f.Timer1->Enabled(); });
    EditOutlinedPicture(f);
    WorkingState& w = Work();
    w.StripWidth = 1;
    EXPECT_EQ(w.ViewCount, 7);
    EXPECT_EQ(w.OutputPpi, k420);
    return f;
  }
};

TEST_F(MergeThenOutputTest, PrintShortcutDuringTheMergeWaitsThenSaveAndPrintTheOutput) {
  TForm1& f = StartEditing();
  const std::string pdf = HostFile("page.pdf");
  Printer::Instance().UseTestPdf(pdf, 600, 8.0, 11.0);
  // Every frame wait of the merge's animation ends at once; at the fifth the user presses
  // Ctrl+P.
  int waits = 0;
  size_t viewsAtKey = 0;
  ui.onWaitStep = [&] {
    if (++waits == 5) {
      user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
      viewsAtKey = Work().ViewBitmaps.size();
    }
    f.Timer1->OnTimer(f.Timer1);
  };
  user::Click(f.SpeedButton3);
  ui.onWaitStep = nullptr;
  ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
  ASSERT_TRUE(f.Panel14->Visible());  // the Output state
  EXPECT_EQ(waits, 27);
  // The shortcut did nothing while the animation showed the views.
  EXPECT_EQ(viewsAtKey, 7u);
  EXPECT_EQ(Form4, nullptr);
  EXPECT_EQ(ui.printerSetupCount, 0);
  EXPECT_FALSE(Work().InterlacedPicture);

  // 4 x 2.75 inches at 420.028 PPI: 1680 x 1155 pixels, and the bars.
  ui.fileAnswers = {HostFile("output.bmp")};
  user::Click(f.SpeedButton36);
  ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
  const std::string saved = TempDrive::ReadAll(HostFile("output.bmp"));
  EXPECT_EQ(ReadBmpHeader(saved).width, 1680 + 28);
  EXPECT_EQ(ReadBmpHeader(saved).height, 1155);
  EXPECT_EQ(ReadBmpHeader(saved).xPixelsPerMetre, 16533);
  EXPECT_TRUE(Work().ViewBitmaps.empty());

  // The print after the save prints the picture the save wrote: one band of bars.
  user::Key(f.Widget(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_NE(Form4, nullptr);
  EXPECT_EQ(Work().InterlacedPicture->Width(), 1680 + 28);
  const PagePreview expected =
      PagePreviewLayout(4800, 6600, Fixed4::FromInt(600), 1680 + 28, 1155, k420);
  EXPECT_EQ(Form4->Image1->Left(), expected.image.left);
  EXPECT_EQ(Form4->Image1->Width(), expected.image.Width());
  EXPECT_EQ(Form4->Label1->Caption(), "");
  user::Click(Form4->Button1);
  EXPECT_FALSE(Form4->Visible());
  ASSERT_TRUE(FileExists(pdf));
  if (!pdf_probe::ToolsPresent()) GTEST_SKIP() << "poppler-utils not installed: the PDF is not read back";
  EXPECT_EQ(pdf_probe::Pages(pdf), 1);
  const Rect dest = PrintRectangle(4800, 6600, Fixed4::FromInt(600), 1680 + 28, 1155, k420);
  const auto across = pdf_probe::Inked(pdf_probe::Row(pdf, 600, 3300, 4800));
  ASSERT_TRUE(across);
  EXPECT_NEAR(across->begin, dest.left, 1);
}

}  // namespace
