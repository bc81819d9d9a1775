#pragma once
// The platform's printer object: the installed printers, the selected one (index -1
// selects the system's default printer), the printable area of a page in printer dots, the
// resolution in dots per inch, and one print job at a time with a canvas whose coordinates
// are dots from the top-left corner of the printable area. Qt's printer holds the choice of
// printer, paper, orientation and copies (the print-setup dialog works on it); the job
// itself is a PDF page of that paper that we write (platform/print) and hand to the CUPS
// queue with those choices. Every use that needs a printer fails with EPrinter "There is
// no default printer currently selected" when none is installed. For tests, UseTestPdf
// puts in place a printer that writes its page into a PDF file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/geometry.h"

class Printer;
class QPageSize;
class QPrinter;
namespace pdf {
class PageWriter;
struct ImageRows;
}

// Drawing on the page of the running job.
class PrinterCanvas {
 public:
  // `source` stretched onto `dest` (dots; right and bottom edges excluded), pixels repeated
  // or dropped, never blended, cut at the edges of the printable area. The picture is
  // written into the job as one lossless image, compressed on all cores a few rows at a
  // time, so a picture of any size costs no copy of its size: its own pixels where the
  // printer has at least one dot per pixel, else the printer's dots, each the pixel under
  // its centre (the canvas's stretch). A job that cannot be written is abandoned and this
  // fails with EPrinter.
  void StretchDraw(const Rect& dest, const Bitmap& source);

 private:
  friend class Printer;
  void ShrinkToDots(const Rect& dest, const Bitmap& source);
  // The image onto the rectangle of the given place and size in dots.
  void Draw(const pdf::ImageRows& image, double left, double top, double width, double height);
  Printer* printer_ = nullptr;
  Rect area_;
  // Dots to points on the page: the printable area's corner on the paper, in dots, and
  // points a dot.
  double originX_ = 0, originY_ = 0, pointsPerDot_ = 1;
};

class Printer {
 public:
  static Printer& Instance();
  ~Printer();

  // The installed printers, by name; the test printer alone while one is in place.
  std::vector<std::string> Printers() const;
  // The selected printer's place in Printers(); -1 before one is selected.
  int32_t PrinterIndex() const { return index_; }
  // -1: the system's default printer.
  void SetPrinterIndex(int32_t index);

  // The printable area of a page of the selected printer, in dots (selecting the default
  // printer first when none is selected): all the device can print on the chosen paper.
  int32_t PageWidth();
  int32_t PageHeight();
  // The printable area at (0, 0) and as it lies on the paper, and the paper itself, in dots.
  Rect PrintableArea();
  Rect PrintableAreaOnPaper();
  Rect PaperSize();
  // Dots per inch across and down (LOGPIXELSX, LOGPIXELSY).
  int32_t ResolutionX();
  int32_t ResolutionY();

  // The name the job carries in the print queue; the application's title unless set.
  void SetTitle(std::string title) { title_ = std::move(title); }
  void BeginDoc();
  void EndDoc();
  bool Printing() const { return printing_; }
  // The canvas of the running job.
  PrinterCanvas& Canvas();

  // A printer that writes its pages into `pdfPath`: A4 at `dpi` dots per inch, the only
  // and default printer until UseSystemPrinters.
  void UseTestPdf(const std::string& pdfPath, int32_t dpi = 600);
  // The same on paper of the given size in inches, printable to its edges.
  void UseTestPdf(const std::string& pdfPath, int32_t dpi, double paperWidthInch,
                  double paperHeightInch);
  void UseSystemPrinters();

  // The Qt printer the print-setup dialog works on.
  QPrinter* QtPrinter();

 private:
  Printer() = default;
  void Ensure();
  QPrinter& Selected();
  QPrinter& SelectedPage();
  void UsePdf(const std::string& pdfPath, int32_t dpi, const QPageSize& paper);
  friend class PrinterCanvas;
  void Abandon();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<pdf::PageWriter> job_;
  std::string queue_;  // the CUPS queue the job goes to; empty for a file
  std::string jobTitle_;
  PrinterCanvas canvas_;
  int32_t index_ = -1;
  bool printing_ = false;
  bool testPdf_ = false;
  std::string title_;
};
