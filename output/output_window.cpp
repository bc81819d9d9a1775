// Saving and printing the output: handlers of the main window.
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>

#include "common/path_names.h"
#include "mainwindow/form1.h"
#include "mainwindow/working_state.h"
#include "output/alignment_bars.h"
#include "output/form4.h"
#include "output/interlace.h"
#include "output/output_save.h"
#include "output/page_layout.h"
#include "platform/forms/application.h"
#include "platform/forms/printer.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"

namespace {

// Before any picture was opened the set-up gives no output size, and no render has
// written the view files either: the missing file is what the user can act on, so a size
// that cannot be made is reported only once the view files are all there.
void RequireViewFilesBeforeTheSize(const InterlaceSettings& settings) {
  try {
    OutputPixelSize(settings.frameWidthInch, settings.frameHeightInch, settings.outputPpi);
  } catch (const ESizeLimit&) {
    for (int32_t n = 1; n <= settings.viewCount; ++n) {
      const std::string name = DataViewFileName(settings.workFolder, n);
      uint64_t size = 0;
      const int fd = OpenRegularFile(HostPath(name), size);
      // Something there that is no file (a device) is the reader's to refuse.
      if (fd >= 0) ::close(fd);
      else if (errno != ENODEV) throw EFOpenError(name, errno);
    }
    throw;
  }
}

// The output picture of the last preview or merge, interlaced first when there is none,
// with one band of alignment bars when they are asked for now and none when not: every
// save and print of one picture gives the same picture.
Bitmap& OutputPicture(bool bars) {
  WorkingState& w = Work();
  if (!w.InterlacedPicture) {
    InterlaceSettings settings;
    settings.viewCount = w.ViewCount;
    settings.frameWidthInch = w.FrameWidthInch;
    settings.frameHeightInch = w.FrameHeightInch;
    settings.outputPpi = w.OutputPpi;
    settings.stripWidth = w.StripWidth;
    settings.workFolder = w.WorkFolder;
    RequireViewFilesBeforeTheSize(settings);
    w.InterlacedPicture = InterlaceViews(w.ViewBitmaps, settings);
    w.AlignmentBandWidth = 0;
  }
  SetAlignmentBand(*w.InterlacedPicture, w.AlignmentBandWidth, bars, w.ViewCount);
  return *w.InterlacedPicture;
}

// Runs a step under the busy cursor. A failure ends it with its message, and the normal
// cursor comes back once the message has been answered.
template <class F>
void UnderBusyCursor(F&& step) {
  Screen::SetCursor(TCursor::crHourGlass);
  try {
    step();
  } catch (const std::exception& e) {
    Application::ShowException(e);
  }
  Screen::SetCursor(TCursor::crDefault);
}

}  // namespace

void TForm1::Save1Click(Component*) {
  if (!SavePictureDialog1->Execute()) return;
  const std::string name = SavePictureDialog1->FileName();
  if (name.empty()) return;
  UnderBusyCursor([&] {
    const Bitmap& picture = OutputPicture(CheckBox23->Checked());
    SaveOutputPicture(picture, name, Work().OutputPpi);
  });
}

void TForm1::Print1Click(Component*) {
  // While an animation waits between frames it shows the views that interlacing would
  // free; the print shortcut does nothing then (the merge's animation ends by itself, the
  // preview's with its stop button).
  if (Timer1->Enabled() && !Work().ViewBitmaps.empty()) return;
  UnderBusyCursor([&] {
    const Bitmap& picture = OutputPicture(CheckBox23->Checked());
    Printer& printer = Printer::Instance();
    printer.SetPrinterIndex(-1);
    PrinterSetupDialog1->Execute();  // the preview opens whether confirmed or cancelled
    WorkingState& w = Work();
    w.PrinterDpi = Fixed4::FromInt(printer.ResolutionX());

    Form4 = new TForm4(this);
    const PagePreview page = PagePreviewLayout(printer.PageWidth(), printer.PageHeight(),
                                               w.PrinterDpi, picture.Width(), picture.Height(),
                                               w.OutputPpi);
    Form4->Image1->SetBounds(page.image.left, page.image.top, page.image.Width(),
                             page.image.Height());
    Canvas& canvas = Form4->Image1->Canvas();  // a white picture of the page's size
    canvas.pen = Pen{clBlack, 1};
    canvas.brush = Brush{clWhite, BrushStyle::Solid};
    const Rect& o = page.outline;
    canvas.Rectangle(o);
    const Point diagonals[] = {{o.left, o.top}, {o.right, o.bottom}, {o.left, o.bottom},
                               {o.right, o.top}};
    canvas.Polyline(diagonals);
    if (page.sizeOver) Form4->Label1->SetCaption("Print size over!");
    Form4->Show();
  });
}
