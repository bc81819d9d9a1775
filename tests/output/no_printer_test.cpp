// A print request on a machine without a printer. The process talks to a print server that
// does not exist, so no printer is installed whatever the machine has.
#include <cstdlib>

#include "tests/output/output_fixture.h"

namespace {

TEST_F(OutputWindowTest, WithoutAPrinterThePrintRequestSaysSoAfterTheBars) {
  ::setenv("CUPS_SERVER", "/nonexistent/parallor-no-print-server.sock", 1);
  ::unsetenv("PRINTER");
  ::unsetenv("LPDEST");
  TForm1& f = StartInOutput();
  user::Click(f.SpeedButton37);
  EXPECT_EQ(ui.messages,
            std::vector<std::string>{"There is no default printer currently selected"});
  EXPECT_EQ(ui.cursorAtMessage.at(0), TCursor::crHourGlass);
  EXPECT_EQ(Screen::Cursor(), TCursor::crDefault);
  // The interlacing and the bars were done before the printer was asked for.
  ASSERT_TRUE(Work().InterlacedPicture);
  EXPECT_EQ(Work().InterlacedPicture->Width(), 420 + 28);
  EXPECT_EQ(ui.printerSetupCount, 0);
  EXPECT_EQ(Form4, nullptr);
}

}  // namespace
