/*
 * Prints the working state's interlaced picture as a single job, at the PrinterDpi that
 * Print1Click stored before opening the preview.
 */
#include "output/print_job.h"

#include "mainwindow/working_state.h"
#include "output/page_layout.h"
#include "platform/forms/application.h"
#include "platform/forms/printer.h"

void PrintInterlaced() {
  WorkingState& w = Work();
  if (!w.InterlacedPicture) {
    Application::MessageBox(
        "There is no 3D picture to print any more: a preview or merge has run since this "
        "page preview opened. Print again from the output tools.");
    return;
  }
  const Bitmap& picture = *w.InterlacedPicture;
  Printer& printer = Printer::Instance();
  const int32_t pw = printer.PageWidth(), ph = printer.PageHeight();
  // At 600 dots and 300 pixels per inch, a picture 1200 pixels wide covers 2400 dots.
  const Rect dest =
      PrintRectangle(pw, ph, w.PrinterDpi, picture.Width(), picture.Height(), w.OutputPpi);
  printer.BeginDoc();
  printer.Canvas().StretchDraw(dest, picture);
  printer.EndDoc();
}
