// File dialogs and the print-setup dialog, answered through the test seam.
#include "platform/forms/dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/application.h"

namespace {

// The filter text alternates captions and patterns, split at each bar. A caption that already ends
// in its pattern list has that list rewritten with spaces, so "(*.jpg;*.jpeg;*.bmp)" becomes
// "(*.jpg *.jpeg *.bmp)", while the bare "Path files" gains "(*.vrex)". Pairs are joined by line
// breaks, and an empty filter stays empty.
TEST(FileDialogFilter, PlatformPairsBecomeQtFilters) {
  struct Case {
    std::string filter, expected;
  };
  const Case cases[] = {
      {"All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG Image File (*.jpg)|*.jpg|"
       "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp",
       "All (*.jpg *.jpeg *.bmp)\nJPEG Image File (*.jpg)\nJPEG Image File (*.jpeg)\n"
       "Bitmaps (*.bmp)"},
      {"Bitmaps (*.bmp)|*.bmp", "Bitmaps (*.bmp)"},
      {"Path files|*.vrex", "Path files (*.vrex)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(FileDialogDefaultExt, AddedOnlyToANameWithoutExtension) {
  EXPECT_EQ(CleanDefaultExt("*.bmp"), "bmp");
  EXPECT_EQ(CleanDefaultExt(".jpg"), "jpg");
  EXPECT_EQ(CleanDefaultExt("vrex"), "vrex");
  EXPECT_EQ(WithDefaultExt("/home/u/out", "bmp"), "/home/u/out.bmp");
  EXPECT_EQ(WithDefaultExt("/home/u/out.BMP", "bmp"), "/home/u/out.BMP");
  // The dot in the folder "u.v2" is no extension: only the last part of the path decides, so "out"
  // still gets ".bmp".
  EXPECT_EQ(WithDefaultExt("/home/u.v2/out", "bmp"), "/home/u.v2/out.bmp");
  EXPECT_EQ(WithDefaultExt("", "bmp"), "");
}

class FileDialogs : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the seam is already in scope when the application
  // is initialized.
  FileDialogs() { Application::Initialize(); }
  ScriptedSeam seam;
  // Has to follow the seam it refers to: members are built in order and destroyed in reverse, so
  // the scope ends while the seam still exists.
  ScopedSeam scope{seam};
};

TEST_F(FileDialogs, ConfirmCancelAndTheNameProposedAgain) {
  SavePictureDialog dialog;
  dialog.SetFilter("Bitmaps (*.bmp)|*.bmp");
  dialog.SetDefaultExt("*.bmp");
  // One answer is used up by each Execute, in this order; nullopt stands for a cancelled dialog.
  // The first name has no extension, so the default one is added to it.
  seam.fileAnswers = {"/out/print", std::nullopt, "/out/second.bmp"};

  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/out/print.bmp");
  EXPECT_FALSE(dialog.Execute());  // cancelled: no file, the name stays
  EXPECT_EQ(dialog.FileName(), "/out/print.bmp");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/out/second.bmp");

  ASSERT_EQ(seam.fileRequests.size(), 3u);
  EXPECT_EQ(seam.fileRequests[0].kind, FileDialogKind::SavePicture);
  EXPECT_EQ(seam.fileRequests[0].filter, "Bitmaps (*.bmp)|*.bmp");
  EXPECT_EQ(seam.fileRequests[0].defaultExt, "bmp");
  EXPECT_EQ(seam.fileRequests[0].fileName, "");
  // The name proposed is the one the dialog holds at that moment. The second request carries the
  // completed first answer, and so does the third, because the cancel in between changed nothing.
  EXPECT_EQ(seam.fileRequests[1].fileName, "/out/print.bmp");
  EXPECT_EQ(seam.fileRequests[2].fileName, "/out/print.bmp");
}

TEST_F(FileDialogs, EachKindAsksForItself) {
  OpenDialog open;
  OpenPictureDialog openPicture;
  SaveDialog save;
  SavePictureDialog savePicture;
  // The casts give the braced list a single element type, which the loop needs to deduce it. No
  // answers are scripted, so each Execute returns false, yet its request is still recorded in loop
  // order, as the indices below expect.
  for (OpenDialog* d : {&open, static_cast<OpenDialog*>(&openPicture), static_cast<OpenDialog*>(&save),
                        static_cast<OpenDialog*>(&savePicture)})
    EXPECT_FALSE(d->Execute());
  ASSERT_EQ(seam.fileRequests.size(), 4u);
  EXPECT_EQ(seam.fileRequests[0].kind, FileDialogKind::Open);
  EXPECT_EQ(seam.fileRequests[1].kind, FileDialogKind::OpenPicture);
  EXPECT_EQ(seam.fileRequests[2].kind, FileDialogKind::Save);
  EXPECT_EQ(seam.fileRequests[3].kind, FileDialogKind::SavePicture);
}

TEST_F(FileDialogs, AnEmptyConfirmedNameIsReturnedAsIs) {
  SaveDialog dialog;
  dialog.SetDefaultExt("bmp");
  // An empty string is a confirmed answer, unlike nullopt: Execute returns true, and no extension
  // is added to make ".bmp" of it.
  seam.fileAnswers = {""};
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "");
}

TEST_F(FileDialogs, PrintSetupAnswers) {
  PrinterSetupDialog dialog;
  seam.printerSetupAnswers = {false, true};
  EXPECT_FALSE(dialog.Execute());
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(seam.printerSetupCount, 2);
}

}  // namespace
