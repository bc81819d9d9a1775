#include "platform/forms/printer.h"

#include <unistd.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/forms/application.h"
#include "platform/forms/qt_convert.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/colors.h"
#include "platform/print/cups_job.h"
#include "platform/print/pdf_page.h"
#include "platform/rtl/errors.h"

namespace {
const char kTestPrinterName[] = "PDF test printer";
const char kNoDefaultPrinter[] = "There is no default printer currently selected";

// The job options that Qt's print dialog keeps on its CUPS printer (its "Options" and
// printer properties pages), as name, value, name, value...
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

void SetPalette(pdf::ImageRows& image, const Bitmap& source) {
  image.twoColours = true;
  for (int e = 0; e < 2; ++e) {
    const TColor c = source.PaletteEntry(e);
    image.palette[e][0] = RedOf(c);
    image.palette[e][1] = GreenOf(c);
    image.palette[e][2] = BlueOf(c);
  }
}

}  // namespace

void PrinterCanvas::StretchDraw(const Rect& dest, const Bitmap& source) {
  if (!printer_) throw EPrinter("Printer is not currently printing");
  if (source.Empty() || dest.Width() <= 0 || dest.Height() <= 0) return;
  // Pixels are repeated or dropped, never blended, and never re-coded lossily: a JPEG copy
  // would smear the interlaced columns.
  const bool oneBit = source.Format() == PixelFormat::Bits1;
  const int64_t w = source.Width(), h = source.Height();
  if (dest.Width() <= w && dest.Height() <= h) {
    ShrinkToDots(dest, source);
    return;
  }
  const long double sx = static_cast<long double>(dest.Width()) / w;
  const long double sy = static_cast<long double>(dest.Height()) / h;
  // Only the columns and rows that reach the printable area go into the job.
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
  if (oneBit) c0 &= ~int64_t(7);  // a 1-bit image starts on a whole byte
  if (c0 >= c1 || r0 >= r1) return;

  pdf::ImageRows image;
  image.width = c1 - c0;
  image.height = r1 - r0;
  if (oneBit) {
    SetPalette(image, source);
    const size_t offset = size_t(c0 / 8), bytes = size_t(image.RowBytes());
    image.row = [&source, r0, offset, bytes](int64_t y, uint8_t* out) {
      std::memcpy(out, source.ScanLine(int32_t(r0 + y)) + offset, bytes);
    };
  } else {
    image.row = [&source, r0, c0, n = image.width](int64_t y, uint8_t* out) {
      const uint8_t* p = source.ScanLine(int32_t(r0 + y)) + 3 * c0;
      for (int64_t i = 0; i < n; ++i, p += 3, out += 3) {
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
      }
    };
  }
  Draw(image, double(dest.left + c0 * sx), double(dest.top + r0 * sy),
       double((c1 - c0) * sx), double((r1 - r0) * sy));
}

void PrinterCanvas::ShrinkToDots(const Rect& dest, const Bitmap& source) {
  // The printer has fewer dots than the picture has pixels: the dots are picked here, the
  // canvas's nearest pixel under each dot's centre, floor((2i + 1) m / 2n), so the job
  // carries only the dots that print and no driver averages neighbouring columns (under a
  // lens, different views).
  const Rect seen = Intersect(dest, area_);
  if (IsEmpty(seen)) return;
  const bool oneBit = source.Format() == PixelFormat::Bits1;
  const int64_t m = source.Width(), n = dest.Width();
  const int64_t mh = source.Height(), nh = dest.Height();
  std::vector<int64_t> columns(size_t(seen.Width()));
  for (int64_t x = 0; x < seen.Width(); ++x) {
    const int64_t i = seen.left + x - dest.left;
    columns[size_t(x)] = (2 * i + 1) * m / (2 * n);
  }
  pdf::ImageRows image;
  image.width = seen.Width();
  image.height = seen.Height();
  const int64_t top = seen.top - dest.top;
  auto sourceRow = [&source, top, mh, nh](int64_t y) {
    return source.ScanLine(int32_t((2 * (top + y) + 1) * mh / (2 * nh)));
  };
  if (oneBit) {
    SetPalette(image, source);
    image.row = [&columns, sourceRow](int64_t y, uint8_t* out) {
      const uint8_t* row = sourceRow(y);
      std::memset(out, 0, (columns.size() + 7) / 8);
      for (size_t x = 0; x < columns.size(); ++x) {
        const int64_t s = columns[x];
        if ((row[s >> 3] >> (7 - (s & 7))) & 1) out[x >> 3] |= uint8_t(0x80u >> (x & 7));
      }
    };
  } else {
    for (int64_t& s : columns) s *= 3;
    image.row = [&columns, sourceRow](int64_t y, uint8_t* out) {
      const uint8_t* row = sourceRow(y);
      for (const int64_t s : columns) {
        const uint8_t* p = row + s;
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        out += 3;
      }
    };
  }
  Draw(image, seen.left, seen.top, seen.Width(), seen.Height());
}

void PrinterCanvas::Draw(const pdf::ImageRows& image, double left, double top, double width,
                         double height) {
  const double k = pointsPerDot_;
  const pdf::Box place{(originX_ + left) * k, (originY_ + top) * k, width * k, height * k};
  // Nothing reaches beyond the printable area, as on paper.
  const pdf::Box clip{(originX_ + area_.left) * k, (originY_ + area_.top) * k,
                      area_.Width() * k, area_.Height() * k};
  Printer* printer = printer_;
  try {
    printer->job_->DrawImage(image, place, clip);
  } catch (const EStreamError&) {
    printer->Abandon();
    throw EPrinter("Printing failed");
  } catch (...) {
    printer->Abandon();
    throw;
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

namespace {

// The CUPS queue of Qt's printer, without the instance of its settings a name may carry
// ("queue/instance").
std::string QueueOf(QPrinter& p) {
  const QString name = p.printerName();
  return FromQ(name.left(name.indexOf(u'/') < 0 ? name.size() : name.indexOf(u'/')));
}

// The choices of the print-setup dialog as the queue takes them: the paper by its name,
// copies, sides, orientation, and whatever job options the dialog set.
print::JobOptions OptionsOf(QPrinter& p) {
  const QPageLayout layout = p.pageLayout();
  print::JobOptions options;
  options.emplace_back("media", FromQ(layout.pageSize().key()));
  if (p.copyCount() > 1) {
    options.emplace_back("copies", std::to_string(p.copyCount()));
    if (p.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool portrait = layout.orientation() == QPageLayout::Portrait;
  switch (p.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
      break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  if (!portrait) options.emplace_back("landscape", "");
  if (QPrintEngine* engine = p.printEngine()) {
    const QStringList more = engine->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < more.size(); i += 2)
      options.emplace_back(FromQ(more[i]), FromQ(more[i + 1]));
  }
  return options;
}

}  // namespace

void Printer::BeginDoc() {
  if (printing_) throw EPrinter("Printing in progress");
  const Rect area = PrintableArea();
  QPrinter& p = *printer_;
  const QPageLayout layout = p.pageLayout();
  const int dpi = p.resolution();
  // The page as Qt's printer would have made it: the paper in whole points, the printable
  // area's corner on it in dots.
  const QRect paper = layout.fullRectPoints();
  const QRect paint = layout.paintRectPixels(dpi);
  std::string path = FromQ(p.outputFileName());
  std::string queue;
  if (path.empty()) {
    queue = QueueOf(p);
    if (queue.empty()) throw EPrinter("Printer selected is not valid");
    path = print::NewSpoolFile();
  }
  try {
    job_ = std::make_unique<pdf::PageWriter>(path, paper.width(), paper.height());
  } catch (const EStreamError&) {
    if (!queue.empty()) ::unlink(path.c_str());
    throw EPrinter("Printer selected is not valid");
  }
  jobTitle_ = title_.empty() ? Application::Title() : title_;
  job_->SetTitle(jobTitle_);
  queue_ = queue;
  printing_ = true;
  canvas_.printer_ = this;
  canvas_.area_ = area;
  canvas_.originX_ = paint.left();
  canvas_.originY_ = paint.top();
  canvas_.pointsPerDot_ = 72.0 / dpi;
}

void Printer::EndDoc() {
  if (!printing_) throw EPrinter("Printer is not currently printing");
  std::unique_ptr<pdf::PageWriter> job = std::move(job_);
  const std::string queue = std::move(queue_);
  Abandon();
  try {
    job->Finish();
  } catch (const EStreamError&) {
    throw EPrinter("Printing failed");  // the unfinished file goes with the writer
  }
  if (queue.empty()) return;
  // The queue keeps its own copy of the job; ours goes whether it took it or not.
  struct Remove {
    std::string path;
    ~Remove() { ::unlink(path.c_str()); }
  } spool{job->Path()};
  print::SubmitJob(queue, job->Path(), jobTitle_, OptionsOf(*printer_));
}

void Printer::Abandon() {
  job_.reset();
  queue_.clear();
  printing_ = false;
  canvas_.printer_ = nullptr;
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
