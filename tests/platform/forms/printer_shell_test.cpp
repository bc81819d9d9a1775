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
#include "platform/rtl/errors.h"
#include "testing/temp_drive.h"

namespace {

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
  printer.SetPrinterIndex(-1);
  EXPECT_EQ(printer.PrinterIndex(), 0);
  EXPECT_EQ(printer.ResolutionX(), 600);
  // The printable area of an A4 page (8.27 x 11.69 inches, 595 x 842 points) at 600 dots
  // per inch; the PDF printer prints to the paper's edges.
  const int32_t w = printer.PageWidth(), h = printer.PageHeight();
  EXPECT_LE(w, 4961);
  EXPECT_GT(w, 4500);
  EXPECT_LE(h, 7017);
  EXPECT_GT(h, 6500);
  EXPECT_EQ(printer.PrintableArea(), printer.PaperSize());

  Bitmap picture(30, 20);
  picture.SetPixel(3, 4, clRed);
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  printer.Canvas().StretchDraw(Rect{-20, 300, 4820, 6300}, picture);
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  EXPECT_EQ(TempDrive::ReadAll(pdf).substr(0, 5), "%PDF-");
}

TEST_F(PrinterObject, CanvasOnlyDuringAJob) {
  Printer& printer = Printer::Instance();
  printer.UseTestPdf(drive.Root() + "/x.pdf");
  EXPECT_THROW(printer.Canvas(), EPrinter);
  EXPECT_THROW(printer.EndDoc(), EPrinter);
}

TEST_F(PrinterObject, NoInstalledPrinter) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a printer";
  Printer& printer = Printer::Instance();
  printer.UseSystemPrinters();
  try {
    printer.SetPrinterIndex(-1);
    FAIL() << "no exception";
  } catch (const EPrinter& e) {
    EXPECT_EQ(ExceptionMessageText(e), "There is no default printer currently selected");
  }
  EXPECT_THROW(printer.PageWidth(), EPrinter);
  EXPECT_THROW(printer.BeginDoc(), EPrinter);
}

TEST(Shell, FixedProgramPathsStandForTheDesktopsOwn) {
  Application::Initialize();
  TempDrive drive;
  SetOwnProgramFile("c:/vrex_kx/KX_VREX.exe");
  const std::string self = QCoreApplication::applicationFilePath().toStdString();
  struct Case {
    const char* file;
    const char* parameters;
    ShellAction::Kind kind;
    std::string target;
  };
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
    EXPECT_EQ(a.kind == ShellAction::Kind::OpenAddress ? a.address : a.program, c.target);
  }
  EXPECT_EQ(ResolveShellExecute("c:\\tools\\viewer", "a  b").arguments,
            (std::vector<std::string>{"a", "b"}));
}

TEST(Shell, TheSeamReceivesWhatWouldStart) {
  Application::Initialize();
  SetOwnProgramFile("c:/vrex_kx/KX_VREX.exe");
  ScriptedSeam seam;
  ScopedSeam scope(seam);
  ShellExecute(nullptr, "", "C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE",
               "http://www.parallor.example", "", SW_SHOWNORMAL);
  ShellExecute(nullptr, "open", "c:/vrex_kx/KX_VREX.exe", "", "", SW_SHOW);
  ASSERT_EQ(seam.shellActions.size(), 2u);
  EXPECT_EQ(seam.shellActions[0].address, "http://www.parallor.example");
  EXPECT_EQ(seam.shellActions[1].program, QCoreApplication::applicationFilePath().toStdString());
}

}  // namespace
