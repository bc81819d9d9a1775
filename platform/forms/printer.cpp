#include "platform/forms/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/forms/qt_support.h"
#include "platform/rtl/errors.h"

namespace {
const char kTestPrinterName[] = "PDF test printer";
const char kNoDefaultPrinter[] = "There is no default printer currently selected";
}  // namespace

void PrinterCanvas::StretchDraw(const Rect& dest, const Bitmap& source) {
  if (!painter_) throw EPrinter("Printer is not currently printing");
  if (source.Empty()) return;
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), WrapBitmap(source));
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

int32_t Printer::PageWidth() {
  QPrinter& p = Selected();
  return p.pageLayout().paintRectPixels(p.resolution()).width();
}

int32_t Printer::PageHeight() {
  QPrinter& p = Selected();
  return p.pageLayout().paintRectPixels(p.resolution()).height();
}

int32_t Printer::ResolutionX() { return Selected().resolution(); }
int32_t Printer::ResolutionY() { return Selected().resolution(); }

void Printer::BeginDoc() {
  QPrinter& p = Selected();
  if (printing_) throw EPrinter("Printing in progress");
  p.setDocName(ToQ(title_));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&p)) {
    painter_.reset();
    throw EPrinter("Printer selected is not valid");
  }
  printing_ = true;
  canvas_.painter_ = painter_.get();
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

void Printer::UseTestPdf(const std::string& pdfPath, int32_t dpi) {
  if (printing_) throw EPrinter("Printing in progress");
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(ToQ(pdfPath));
  printer_->setResolution(dpi);
  printer_->setPageSize(QPageSize(QPageSize::A4));
  testPdf_ = true;
  index_ = -1;
}

void Printer::UseSystemPrinters() {
  if (printing_) throw EPrinter("Printing in progress");
  printer_.reset();
  testPdf_ = false;
  index_ = -1;
}
