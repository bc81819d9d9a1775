// The pitch-test window driven as a user drives it: clicks and keys go through the window,
// dialogs and messages are answered by a scripted seam.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pitchtest/form6.h"
#include "platform/forms/application.h"
#include "platform/forms/test_seam.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "testing/temp_drive.h"
#include "testing/user_input.h"
#include "testing/bmp_header.h"

namespace {


// Each test runs against a freshly shown window with its own temporary drive and scripted seam.
// The test acts on the controls through the user:: helpers, the seam supplies file names from
// fileAnswers and records requests and messages, and the test then reads back the controls,
// PitchPattern and the saved files. PitchPattern and the screen cursor outlive a window, so they
// are reset both before and after each test.
class PitchWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Initialize();
    SetDecimalSeparator('.');
    PitchPattern = PitchPatternState{};
    Screen::SetCursor(TCursor::crDefault);
    // Assigning over an earlier window builds and stores the new one before the old one is
    // destroyed. Tests that call SetUp again in a loop rely on this to get default inputs and an
    // empty PitchPattern for every case.
    form_ = std::make_unique<TForm6>(nullptr);
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_->Widget()->windowHandle()));
  }
  void TearDown() override {
    // The window goes first, while the seam and the drive are still alive, and only then is the
    // state it worked on cleared.
    form_.reset();
    PitchPattern = PitchPatternState{};
    Screen::SetCursor(TCursor::crDefault);
  }

  TForm6& W() { return *form_; }

  // Takes a name relative to the root of drive c: and reads the bytes from the host path that the
  // temporary drive maps it to.
  std::string Saved(const std::string& name) const {
    return TempDrive::ReadAll(drive.Host("c:\\" + name));
  }

  TempDrive drive;
  ScriptedSeam seam;

 private:
  // Declared after seam because it binds to it. Members are destroyed in reverse order, so the
  // window goes first, then this scope, then the seam.
  ScopedSeam seamScope_{seam};
  std::unique_ptr<TForm6> form_;
};

TEST_F(PitchWindowTest, StartsWithTheDesignedControls) {
  EXPECT_EQ(W().Caption(), "Pitch Test");
  EXPECT_EQ(W().Width(), 696);
  EXPECT_EQ(W().Height(), 599);
  EXPECT_EQ(W().ComboBox1->Text(), "A4");
  EXPECT_EQ(W().ComboBox1->Items().size(), 6u);
  EXPECT_EQ(W().Edit4->Text(), "21");
  EXPECT_EQ(W().Edit5->Text(), "29");
  EXPECT_EQ(W().ComboBox2->Text(), "1200");
  EXPECT_EQ(W().ComboBox2->Items().back(), "4800");
  EXPECT_EQ(W().Edit1->Text(), "40");
  EXPECT_EQ(W().Edit2->Text(), "11");
  EXPECT_EQ(W().Edit3->Text(), "10");
  EXPECT_EQ(W().UpDown1->Position(), 40);
  EXPECT_EQ(W().UpDown1->Associate(), W().Edit1);
  EXPECT_EQ(W().Edit2->Hint(), "line amount ");
  EXPECT_EQ(W().Edit3->Hint(), "step of lpi");
  EXPECT_EQ(W().Button5->Hint(), "create then picture");
  EXPECT_EQ(W().Button1->Caption(), "Save Pattern");
  EXPECT_TRUE(W().Image1->Picture().Empty());
  // Every caption lies left of its input and level with it.
  const std::pair<Label*, Control*> pairs[] = {
      {W().Label1, W().ComboBox1}, {W().Label2, W().Edit4}, {W().Label3, W().Edit5},
      {W().Label5, W().ComboBox2}, {W().Label4, W().Edit1}, {W().Label6, W().Edit2},
      {W().Label7, W().Edit3}};
  for (auto [label, input] : pairs) {
    SCOPED_TRACE(label->Caption());
    EXPECT_TRUE(label->Font().bold);
    EXPECT_LE(label->Left() + label->Width(), input->Left());
    EXPECT_GE(label->Top(), input->Top());
    EXPECT_LE(label->Top() + label->Height(), input->Top() + input->Height());
  }
  EXPECT_EQ(W().Label8->Caption(), "cm");
  EXPECT_GE(W().Label8->Left(), W().Edit4->Left() + W().Edit4->Width());
}

TEST_F(PitchWindowTest, PaperSizeFillsWidthAndHeight) {
  const struct {
    int index;
    const char* width;
    const char* height;
  } cases[] = {{1, "29", "42"}, {2, "23", "25"}, {3, "58", "42"},
               {4, "84", "58"}, {0, "21", "29"}};
  // Index 0 comes last because the window already starts with 21 and 29; picked first, it would
  // pass even if the choice did nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    user::Pick(W().ComboBox1, c.index);
    EXPECT_EQ(W().Edit4->Text(), c.width);
    EXPECT_EQ(W().Edit5->Text(), c.height);
  }
  // "Other" and a typed size of no item leave what the user wrote.
  user::Paste(W().Edit4->Widget(), "30");
  user::Paste(W().Edit5->Widget(), "40");
  // Index 5 is the last of the six items. It must leave 30 and 40 alone, as must the typed text
  // after it, which matches no item and so gives ItemIndex -1.
  user::Pick(W().ComboBox1, 5);
  user::Paste(W().ComboBox1->Widget(), "Letter");
  EXPECT_EQ(W().ComboBox1->ItemIndex(), -1);
  EXPECT_EQ(W().Edit4->Text(), "30");
  EXPECT_EQ(W().Edit5->Text(), "40");
  // Typing an item's name chooses it.
  user::Paste(W().ComboBox1->Widget(), "a3");
  // The lower-case "a3" selects the same sizes as index 1, so matching typed text ignores case.
  EXPECT_EQ(W().Edit4->Text(), "29");
  EXPECT_EQ(W().Edit5->Text(), "42");
}

TEST_F(PitchWindowTest, RenderShowsThePreviewFittedInThePanel) {
  user::Click(W().Button5);
  EXPECT_TRUE(seam.messages.empty());
  ASSERT_TRUE(PitchPattern.PatternPicture);
  EXPECT_EQ(PitchPattern.PatternPicture->Width(), 6142);
  EXPECT_EQ(PitchPattern.PatternPicture->Height(), 10866);
  EXPECT_EQ(PitchPattern.PatternDpi, 1200);
  const Bitmap& preview = W().Image1->Picture();
  // The preview is a twelfth of the pattern each way with the fraction dropped: 6142 / 12 = 511.8
  // gives 511, and 10866 / 12 = 905.5 gives 905.
  EXPECT_EQ(preview.Width(), 511);
  EXPECT_EQ(preview.Height(), 905);
  EXPECT_EQ(preview.Format(), PixelFormat::Bits1);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  // Scaled down to the panel's height, the width in proportion, centred across.
  const Rect r = W().Image1->DestRect();
  const int32_t clientW = W().Image1->Width(), clientH = W().Image1->Height();
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, clientH);
  EXPECT_NEAR(r.right - r.left, 511.0 * clientH / 905, 1.0);
  // The left margin equals the right one, give or take the pixel left over when the spare width is
  // odd.
  EXPECT_NEAR(r.left, clientW - r.right, 1);
}

// The row separators run across the label column, left of the labels; counted as runs of
// black pixels down one column there, in the preview and in what the window shows of it.
int32_t BlackRuns(int32_t height, const std::function<bool(int32_t)>& black) {
  int32_t runs = 0;
  // A run is counted at its first pixel, one that is black with no black pixel above it: white,
  // black, black, white, black gives 2. Testing y == 0 first keeps black from being called with
  // -1.
  for (int32_t y = 0; y < height; ++y)
    if (black(y) && (y == 0 || !black(y - 1))) ++runs;
  return runs;
}

TEST_F(PitchWindowTest, ThePreviewShowsEveryRowSeparator) {
  const struct {
    const char* dpi;
    const char* lpi;
  } cases[] = {{"1200", "40"}, {"720", "62"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    // Starts each case from a new window. The seam is not renewed, so the check for no messages
    // also covers the earlier cases.
    SetUp();
    user::Paste(W().ComboBox2->Widget(), c.dpi);
    user::Paste(W().Edit1->Widget(), c.lpi);
    user::Click(W().Button5);
    ASSERT_TRUE(seam.messages.empty());
    const Bitmap& preview = W().Image1->Picture();
    // The expected count is read from the window's own step field, which starts at 10.
    const int32_t rows = StrToInt(W().Edit3->Text());
    EXPECT_EQ(BlackRuns(preview.Height(), [&](int32_t y) { return preview.Pixel(1, y) == clBlack; }),
              rows);
    const Rect d = W().Image1->DestRect();
    // The picture must really be shrunk on screen, since that is where a thin separator could drop
    // out; otherwise the count on the grabbed image would prove nothing more than the one above.
    ASSERT_LT(d.Height(), preview.Height());
    const QImage shot = W().Image1->Widget()->grab().toImage();
    EXPECT_EQ(BlackRuns(d.Height(),
                        [&](int32_t y) { return shot.pixelColor(d.left + 1, d.top + y) == Qt::black; }),
              rows);
  }
}

TEST_F(PitchWindowTest, SaveWritesTheOneBitPatternWithItsResolution) {
  user::Click(W().Button5);
  seam.fileAnswers.push_back("c:\\pattern.bmp");
  user::Click(W().Button1);
  ASSERT_EQ(seam.fileRequests.size(), 1u);
  EXPECT_EQ(seam.fileRequests[0].kind, FileDialogKind::SavePicture);
  EXPECT_EQ(seam.fileRequests[0].filter, "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(seam.fileRequests[0].defaultExt, "bmp");
  EXPECT_TRUE(seam.messages.empty());
  const std::string file = Saved("pattern.bmp");
  // 62 bytes is everything before the pixels: a 14-byte file header, a 40-byte info header and two
  // 4-byte palette entries. Asserting it first keeps the header reads below inside the string.
  ASSERT_GE(file.size(), 62u);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(ReadBmpHeader(file).width, 6142);
  EXPECT_EQ(ReadBmpHeader(file).height, 10866);
  EXPECT_EQ(ReadBmpHeader(file).bitsPerPixel, 1);
  // Round(1200 × 100 / 2.5406) = 47233, from 47232.94.
  EXPECT_EQ(ReadBmpHeader(file).xPixelsPerMetre, 47233);
  EXPECT_EQ(ReadBmpHeader(file).yPixelsPerMetre, 47233);
  // Rows are padded to whole 32-bit words: (6142 + 31) / 32 = 192 words, so 768 bytes a row.
  EXPECT_EQ(file.size(), 62u + size_t((6142 + 31) / 32 * 4) * 10866);
  EXPECT_TRUE(PitchPattern.PatternFileName.empty());

  // The next save proposes the name, and a cancel there writes nothing more.
  DeleteFile(drive.Host("c:\\pattern.bmp"));
  // No answer is queued for this dialog, so it ends as a cancel. The first file has been deleted,
  // so finding one afterwards would mean that the cancelled save wrote it.
  user::Click(W().Button1);
  ASSERT_EQ(seam.fileRequests.size(), 2u);
  EXPECT_EQ(seam.fileRequests[1].fileName, "c:\\pattern.bmp");
  EXPECT_FALSE(FileExists(drive.Host("c:\\pattern.bmp")));
  EXPECT_TRUE(seam.messages.empty());
}

TEST_F(PitchWindowTest, AnotherWindowSavesTheLastRenderOfAny) {
  user::Paste(W().ComboBox2->Widget(), "300");
  user::Click(W().Button5);
  TForm6 second(nullptr);
  second.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(second.Widget()->windowHandle()));
  // This window's own box says 1200, yet the file must carry the resolution of the 300 dpi render:
  // picture and resolution come from the shared PitchPattern, not from the controls of the window
  // that saves.
  EXPECT_EQ(second.ComboBox2->Text(), "1200");
  seam.fileAnswers.push_back("c:\\other.bmp");
  user::Click(second.Button1);
  const std::string file = Saved("other.bmp");
  ASSERT_GE(file.size(), 62u);
  EXPECT_EQ(ReadBmpHeader(file).width, PitchPattern.PatternPicture->Width());
  EXPECT_EQ(ReadBmpHeader(file).xPixelsPerMetre, 11808);  // Round(300 × 100 / 2.5406)
}

// A failure after the busy cursor was set shows its message under it, and then the normal
// cursor: a window left with the hourglass looks hung.
TEST_F(PitchWindowTest, BadInputsShowTheirMessage) {
  // Exactly one of edit and combo is set. They are member pointers, not control pointers, because
  // each case runs on a new window. The bad texts "12OO" and "4O" hold the letter O, while "1e300"
  // and "0" parse and fail only in the calculation. busyAtMessage is false for the two paper
  // sizes, whose errors appear before the hourglass is set.
  const struct {
    Edit* TForm6::*edit;
    ComboBox* TForm6::*combo;
    const char* text;
    const char* message;
    bool busyAtMessage;
  } cases[] = {
      {&TForm6::Edit4, nullptr, "21cm", "'21cm' is not a valid integer value", false},
      {&TForm6::Edit5, nullptr, "", "'' is not a valid integer value", false},
      {nullptr, &TForm6::ComboBox2, "12OO", "'12OO' is not a valid integer value", true},
      {&TForm6::Edit1, nullptr, "4O", "'4O' is not a valid floating point value", true},
      {&TForm6::Edit2, nullptr, "11.5", "'11.5' is not a valid integer value", true},
      {&TForm6::Edit3, nullptr, "x", "'x' is not a valid integer value", true},
      {&TForm6::Edit1, nullptr, "1e300", "Invalid floating point operation", true},
      {&TForm6::Edit2, nullptr, "0", "Floating point division by zero", true},
  };
  // Notes the cursor at the moment the message appears, before passing the text on to be recorded;
  // after the click the cursor is already back to normal.
  struct CursorAtMessage : ScriptedSeam {
    std::vector<TCursor> cursors;
    void MessageBox(const std::string& text) override {
      cursors.push_back(Screen::Cursor());
      ScriptedSeam::MessageBox(text);
    }
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    QWidget* box = c.edit ? (W().*c.edit)->Widget() : (W().*c.combo)->Widget();
    user::Paste(box, c.text);
    CursorAtMessage failing;
    // Takes over from the fixture's seam for this case only. It is declared after failing, so it
    // ends before the object it refers to.
    ScopedSeam scope(failing);
    user::Click(W().Button5);
    ASSERT_EQ(failing.messages.size(), 1u);
    EXPECT_EQ(failing.messages[0], c.message);
    EXPECT_EQ(failing.cursors[0], c.busyAtMessage ? TCursor::crHourGlass : TCursor::crDefault);
    EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
    EXPECT_FALSE(PitchPattern.PatternPicture);
    EXPECT_TRUE(W().Image1->Picture().Empty());
  }
}

TEST_F(PitchWindowTest, AFailedRenderKeepsThePreviousPatternAndItsResolution) {
  user::Click(W().Button5);
  user::Paste(W().ComboBox2->Widget(), "0");
  user::Click(W().Button5);
  ASSERT_EQ(seam.messages.size(), 1u);
  ASSERT_TRUE(PitchPattern.PatternPicture);
  // Picture and resolution have to stay a matching pair, because a later save writes both: a
  // failed render may replace neither.
  EXPECT_EQ(PitchPattern.PatternDpi, 1200);
  EXPECT_EQ(W().Image1->Picture().Width(), 511);
}

TEST_F(PitchWindowTest, NothingIsWrittenWithoutAPatternOrAName) {
  // Before any render there is nothing to save: no name is asked for.
  user::Click(W().Button1);
  EXPECT_TRUE(seam.fileRequests.empty());
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0], "There is no pattern to save yet. Press \"Render\" first.");

  user::Click(W().Button5);
  seam.fileAnswers.push_back(std::nullopt);
  user::Click(W().Button1);
  // An empty name counts like a cancelled dialog: both saves ask, and neither adds to the one
  // message from before the render.
  seam.fileAnswers.push_back("");
  user::Click(W().Button1);
  EXPECT_EQ(seam.fileRequests.size(), 2u);
  EXPECT_EQ(seam.messages.size(), 1u);
}

TEST_F(PitchWindowTest, AFileThatCannotBeCreatedIsReported) {
  user::Click(W().Button5);
  seam.fileAnswers.push_back("c:\\missing\\pattern.bmp");
  user::Click(W().Button1);
  ASSERT_EQ(seam.messages.size(), 1u);
  // rfind with position 0 tests only for the prefix, so the path and whatever follows it in the
  // message are left open.
  EXPECT_EQ(seam.messages[0].rfind("Cannot create file \"", 0), 0u) << seam.messages[0];
}

}  // namespace
