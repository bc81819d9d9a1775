#include "platform/forms/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

#include "platform/forms/application.h"
#include "platform/forms/qt_convert.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/rtl/errors.h"

namespace {
const char kTestPrinterName[] = "PDF test printer";
const char kNoDefaultPrinter[] = "There is no default printer currently selected";

// Qt's PDF engine, which both the PDF printer and the CUPS queues print through, keeps
// whole copies of every image it is given (converted to 32 bits a pixel, then its bytes,
// then compressed), and compresses them with an int length, so an image of 2 GiB or more
// would not print at all. A picture therefore goes to it in bands of rows that share the
// bitmap's memory; a band's row stays far below the 2^31 bits a QImage row may hold.
constexpr int64_t kBandBytes = int64_t(8) << 20;

}  // namespace

void PrinterCanvas::StretchDraw(const Rect& dest, const Bitmap& source) {
  if (!painter_) throw EPrinter("Printer is not currently printing");
  if (source.Empty() || dest.Width() <= 0 || dest.Height() <= 0) return;
  // Pixels are repeated or dropped, never blended, and never re-coded lossily: a JPEG copy
  // would smear the interlaced columns.
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->setRenderHint(QPainter::LosslessImageRendering, true);

  const bool oneBit = source.Format() == PixelFormat::Bits1;
  const int64_t w = source.Width(), h = source.Height();
  if (dest.Width() <= w && dest.Height() <= h) {
    ShrinkToDots(dest, source);
    return;
  }
  const long double sx = static_cast<long double>(dest.Width()) / w;
  const long double sy = static_cast<long double>(dest.Height()) / h;
  // Only the columns and rows that reach the printable area are handed over.
  const Rect seen = Intersect(dest, area_);
  if (IsEmpty(seen)) return;
  auto first = [](int64_t from, int64_t origin, long double scale, int64_t n) {
    return std::clamp<int64_t>(int64_t(std::floor((from - origin) / scale)), 0, n);
  };
  auto last = [](int64_t to, int64_t origin, long double scale, int64_t n) {
    return std::clamp<int64_t>(int64_t(std::ceil((to - origin) / scale)), 0, n);
  };
  int64_t c0 = first(seen.left, dest.left, sx, w), c1 = last(seen.right, dest.left, sx, w);
  const int64_t r0 = first(seen.top, dest.top, sy, h), r1 = last(seen.bottom, dest.top, sy, h);
  if (oneBit) c0 &= ~int64_t(7);  // a 1-bit band starts on a whole byte
  if (c0 >= c1 || r0 >= r1) return;

  const int64_t bandWidth = c1 - c0;
  const int64_t rowBytes = oneBit ? (bandWidth + 7) / 8 : 3 * bandWidth;
  const int64_t rows = std::max<int64_t>(1, kBandBytes / std::max<int64_t>(rowBytes, 1));
  const size_t offset = oneBit ? size_t(c0 / 8) : size_t(3 * c0);
  for (int64_t y = r0; y < r1; y += rows) {
    // Each band but the last reaches one row into the next, which paints that row over it
    // in the same place: a renderer that rounds the band edges leaves no gap between them.
    const int64_t end = std::min(y + rows + 1, r1);
    QImage band(source.ScanLine(int32_t(y)) + offset, int(bandWidth), int(end - y),
                static_cast<qsizetype>(source.Stride()),
                oneBit ? QImage::Format_Mono : QImage::Format_BGR888);
    if (oneBit) {
      const TColor p0 = source.PaletteEntry(0), p1 = source.PaletteEntry(1);
      band.setColorTable({qRgb(RedOf(p0), GreenOf(p0), BlueOf(p0)),
                          qRgb(RedOf(p1), GreenOf(p1), BlueOf(p1))});
    }
    const QRectF target(double(dest.left + c0 * sx), double(dest.top + y * sy),
                        double(bandWidth * sx), double((end - y) * sy));
    painter_->drawImage(target, band);
  }
}

void PrinterCanvas::ShrinkToDots(const Rect& dest, const Bitmap& source) {
  // The printer has fewer dots than the picture has pixels: the dots are picked here, the
  // canvas's nearest pixel under each dot's centre, so the job carries only the dots that
  // print and no driver averages neighbouring columns (under a lens, different views).
  const Rect seen = Intersect(dest, area_);
  if (IsEmpty(seen)) return;
  const int32_t x0 = seen.left, y0 = seen.top, y1 = seen.bottom;
  const int32_t width = seen.Width();
  const int32_t rows =
      int32_t(std::clamp<int64_t>(kBandBytes / (3 * int64_t(width)), 1, y1 - y0));
  Bitmap band = Bitmap::Uninitialized(width, rows);
  for (int32_t y = y0; y < y1; y += rows) {
    const int32_t n = std::min(rows, y1 - y);
    ::Canvas(band).StretchDraw(
        Rect{dest.left - x0, dest.top - y, dest.right - x0, dest.bottom - y}, source);
    const QImage bandImage(band.Bits(), width, n, static_cast<qsizetype>(band.Stride()),
                           QImage::Format_BGR888);
    painter_->drawImage(QRect(x0, y, width, n), bandImage);
  }
}

Printer& Printer::Instance() {
  static Printer printer;
  return printer;
}

Printer::~Printer() = default;

void Printer::Ensure() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
}

QPrinter* Printer::QtPrinter() {
  Ensure();
  return printer_.get();
}

std::vector<std::string> Printer::Printers() const {
  if (testPdf_) return {kTestPrinterName};
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(FromQ(name));
  return names;
}

void Printer::SetPrinterIndex(int32_t index) {
  Ensure();
  if (testPdf_) {
    if (index != -1 && index != 0) throw EPrinter("Printer index out of range");
    index_ = 0;
    return;
  }
  const std::vector<std::string> names = Printers();
  if (index == -1) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw EPrinter(kNoDefaultPrinter);
    const std::string name = FromQ(info.printerName());
    printer_->setPrinterName(info.printerName());
    index_ = -1;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) index_ = static_cast<int32_t>(i);
    if (index_ < 0) index_ = 0;
    return;
  }
  if (index < 0 || index >= static_cast<int32_t>(names.size()))
    throw EPrinter("Printer index out of range");
  printer_->setPrinterName(ToQ(names[index]));
  index_ = index;
}

QPrinter& Printer::Selected() {
  Ensure();
  if (index_ < 0) SetPrinterIndex(-1);
  return *printer_;
}

QPrinter& Printer::SelectedPage() {
  QPrinter& p = Selected();
  // The printable area is what the device can print. Qt's own layout keeps a further
  // margin of its choosing, which would shrink the area and move its centre.
  QPageLayout layout = p.pageLayout();
  if (layout.margins() != layout.minimumMargins()) {
    layout.setMargins(layout.minimumMargins());
    p.setPageLayout(layout);
  }
  return p;
}

Rect Printer::PrintableArea() {
  QPrinter& p = SelectedPage();
  const QRect r = p.pageLayout().paintRectPixels(p.resolution());
  return Rect{0, 0, r.width(), r.height()};
}

Rect Printer::PrintableAreaOnPaper() {
  QPrinter& p = SelectedPage();
  const QRect r = p.pageLayout().paintRectPixels(p.resolution());
  return Rect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

Rect Printer::PaperSize() {
  QPrinter& p = SelectedPage();
  const QRect r = p.pageLayout().fullRectPixels(p.resolution());
  return Rect{0, 0, r.width(), r.height()};
}

int32_t Printer::PageWidth() { return PrintableArea().Width(); }
int32_t Printer::PageHeight() { return PrintableArea().Height(); }

int32_t Printer::ResolutionX() { return Selected().resolution(); }
int32_t Printer::ResolutionY() { return Selected().resolution(); }

void Printer::BeginDoc() {
  if (printing_) throw EPrinter("Printing in progress");
  const Rect area = PrintableArea();
  QPrinter& p = *printer_;
  p.setDocName(ToQ(title_.empty() ? Application::Title() : title_));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&p)) {
    painter_.reset();
    throw EPrinter("Printer selected is not valid");
  }
  // Nothing reaches beyond the printable area, as on paper.
  painter_->setClipRect(QRect(0, 0, area.Width(), area.Height()));
  printing_ = true;
  canvas_.painter_ = painter_.get();
  canvas_.area_ = area;
}

void Printer::EndDoc() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  canvas_.painter_ = nullptr;
  printing_ = false;
  const bool ok = painter_->end();
  painter_.reset();
  if (!ok) throw EPrinter("Printing failed");
}

PrinterCanvas& Printer::Canvas() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  return canvas_;
}

namespace {

// A printer that writes PDF pages of `paper`, printable to their edges.
std::unique_ptr<QPrinter> PdfPrinter(const std::string& pdfPath, int32_t dpi,
                                     const QPageSize& paper) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(ToQ(pdfPath));
  printer->setResolution(dpi);
  printer->setPageSize(paper);
  printer->setPageMargins(QMarginsF(0, 0, 0, 0));
  return printer;
}

}  // namespace

void Printer::UseTestPdf(const std::string& pdfPath, int32_t dpi) {
  UsePdf(pdfPath, dpi, QPageSize(QPageSize::A4));
}

void Printer::UseTestPdf(const std::string& pdfPath, int32_t dpi, double paperWidthInch,
                         double paperHeightInch) {
  UsePdf(pdfPath, dpi, QPageSize(QSizeF(paperWidthInch, paperHeightInch), QPageSize::Inch));
}

void Printer::UsePdf(const std::string& pdfPath, int32_t dpi, const QPageSize& paper) {
  if (printing_) throw EPrinter("Printing in progress");
  // Qt's printer without a file name prints to the system's printer.
  if (pdfPath.empty()) throw EPrinter("The PDF test printer needs a file name");
  printer_ = PdfPrinter(pdfPath, dpi, paper);
  testPdf_ = true;
  index_ = -1;
}

void Printer::UseSystemPrinters() {
  if (printing_) throw EPrinter("Printing in progress");
  printer_.reset();
  testPdf_ = false;
  index_ = -1;
}

// Qt's printer goes while Qt's application is still there.
[[maybe_unused]] static const bool kReleasedAtShutDown =
    (Application::AddShutDownHook([] { Printer::Instance().UseSystemPrinters(); }), true);
