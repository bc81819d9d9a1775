/*
 * Translates the platform's colours, fonts, cursors and bitmaps into their Qt counterparts, and
 * connects Qt widget events to the platform's controls and callbacks. System colours are resolved
 * in one place, which both the QColor conversion and the transparency key go through. Font
 * conversion depends on the substitute table, so that table has to be filled before fonts are
 * converted. The widgets hold little logic: they draw frames, pass on paint, resize and wheel
 * events, and run their callbacks through Guard.
 */
#include "platform/forms/qt_support.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QStringList>
#include <QWheelEvent>
#include <cmath>
#include <initializer_list>

#include "platform/forms/application.h"

TColor ColorToRGB(TColor color) {
  // A top byte of 0xFF marks a system colour. Otherwise the top byte is dropped, so 0x02123456
  // becomes 0x00123456.
  if ((color & 0xFF000000u) != 0xFF000000u) return color & 0x00FFFFFFu;
  switch (color) {
    case clScrollBar: return RGBColor(200, 200, 200);
    case clBackground: return RGBColor(58, 110, 165);
    case clActiveCaption: return RGBColor(0, 84, 227);
    case clWindow: return RGBColor(255, 255, 255);
    case clWindowText: return RGBColor(0, 0, 0);
    case clHighlight: return RGBColor(0, 120, 215);
    case clHighlightText: return RGBColor(255, 255, 255);
    case clBtnFace: return RGBColor(240, 240, 240);
    case clBtnShadow: return RGBColor(160, 160, 160);
    case clGrayText: return RGBColor(109, 109, 109);
    case clBtnText: return RGBColor(0, 0, 0);
    case clBtnHighlight: return RGBColor(255, 255, 255);
    case clInfoBk: return RGBColor(255, 255, 225);
    // A system colour without an entry gets the same light grey as clBtnFace.
    default: return RGBColor(240, 240, 240);
  }
}

// Height is in pixels at 96 to the inch, points are 72 to the inch: 13 pixels are 9.75 points,
// returned as 10.
int32_t ControlFont::Size() const {
  return static_cast<int32_t>(std::nearbyint(height * 72.0 / 96.0));
}

// 10 points are 13.33 pixels, stored as 13. Rounding moves the height by at most a third of a
// pixel, a quarter of a point, so Size() gives back the points set here.
void ControlFont::SetSize(int32_t points) {
  height = static_cast<int32_t>(std::nearbyint(points * 96.0 / 72.0));
}

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

// Fills Qt's application-wide substitution table, which ToQFont reads. A font converted before
// this call does not get these faces.
void InsertFaceSubstitutes() {
  struct Substitute {
    const char* face;
    std::initializer_list<const char*> sameWidths;
  };
  // Microsoft's own successor first, where it is installed; then the faces made to Arial's
  // widths, which the Windows face shares closely.
  static const Substitute kSubstitutes[] = {
      {"MS Sans Serif",
       {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "Helvetica"}},
      // The simplified-Chinese Hei face: its Latin letters are half an em wide each, as
      // in the monospaced Hei faces with a true bold (Noto Sans Mono CJK, package
      // fonts-noto-cjk).
      {"\xe9\xbb\x91\xe4\xbd\x93",  // 黑体
       {"SimHei", "Noto Sans Mono CJK SC", "WenQuanYi Zen Hei Mono"}},
  };
  for (const Substitute& s : kSubstitutes) {
    QStringList faces;
    // The order of the list is the order of preference. The names go through UTF-8 because one
    // face is written as UTF-8 bytes.
    for (const char* face : s.sameWidths) faces << QString::fromUtf8(face);
    QFont::insertSubstitutions(QString::fromUtf8(s.face), faces);
  }
}

QFont ToQFont(const ControlFont& font) {
  QFont f = QApplication::font();
  if (!font.name.empty()) {
    // Qt tries the substitutes of a face only after every face listed, so they are listed
    // here, ahead of the desktop's own face.
    QStringList faces{ToQ(font.name)};
    // The resulting order is the requested face, its substitutes, then the desktop's face as the
    // last resort.
    faces << QFont::substitutes(faces.front()) << f.family();
    f.setFamilies(faces);
  }
  // Qt accepts only pixel sizes above zero, so a zero or negative height becomes 1.
  f.setPixelSize(std::max(1, font.height));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

Qt::CursorShape ToQCursor(TCursor cursor) {
  switch (cursor) {
    case TCursor::crDefault:
    case TCursor::crArrow: return Qt::ArrowCursor;
    case TCursor::crHourGlass: return Qt::WaitCursor;
    case TCursor::crHandPoint: return Qt::PointingHandCursor;
    case TCursor::crVSplit: return Qt::SplitVCursor;
    case TCursor::crHSplit: return Qt::SplitHCursor;
    case TCursor::crCross: return Qt::CrossCursor;
    case TCursor::crIBeam: return Qt::IBeamCursor;
    case TCursor::crSizeAll: return Qt::SizeAllCursor;
    case TCursor::crSizeNS: return Qt::SizeVerCursor;
    case TCursor::crSizeWE: return Qt::SizeHorCursor;
    case TCursor::crNo: return Qt::ForbiddenCursor;
  }
  // Reached only by a value outside the cases above, such as an integer cast to TCursor.
  return Qt::ArrowCursor;
}

// Builds the image over the bitmap's own pixels instead of filling a new buffer, so the bitmap
// must outlive the image and keep its memory in place. An empty bitmap gives a null image.
QImage WrapBitmap(const Bitmap& bitmap) {
  if (bitmap.Empty()) return QImage();
  if (bitmap.Format() == PixelFormat::Bits24) {
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Stride()), QImage::Format_BGR888);
  }
  // Any format other than Bits24 is read as one bit per pixel, the leftmost pixel in the highest
  // bit; the two palette entries become the colour table.
  QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(),
               static_cast<qsizetype>(bitmap.Stride()), QImage::Format_Mono);
  const TColor c0 = bitmap.PaletteEntry(0);
  const TColor c1 = bitmap.PaletteEntry(1);
  image.setColorTable({qRgb(RedOf(c0), GreenOf(c0), BlueOf(c0)),
                       qRgb(RedOf(c1), GreenOf(c1), BlueOf(c1))});
  return image;
}

// Unlike WrapBitmap, this fills an image with its own memory, so the result does not depend on the
// bitmap's lifetime. Pixels of the key colour become fully transparent, the others fully opaque.
QImage TransparentImage(const Bitmap& bitmap, TColor transparentColor) {
  if (bitmap.Empty()) return QImage();
  const int32_t w = bitmap.Width();
  const int32_t h = bitmap.Height();
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  // Resolved first, so a system colour can serve as the key.
  const TColor key = ColorToRGB(transparentColor);
  if (bitmap.Format() == PixelFormat::Bits24) {
    const uint8_t kr = RedOf(key), kg = GreenOf(key), kb = BlueOf(key);
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* src = bitmap.ScanLine(y);
      auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
      for (int32_t x = 0; x < w; ++x, src += 3) {
        const uint8_t b = src[0], g = src[1], r = src[2];
        // With alpha at only 0 or 255, premultiplied values equal the plain ones, so no scaling is
        // needed. The source bytes run blue, green, red.
        dst[x] = (b == kb && g == kg && r == kr)
                     ? 0u
                     : 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
      }
    }
    return out;
  }
  // Both output values are worked out once, so the pixel loop only has to look up a bit.
  uint32_t entry[2];
  for (int i = 0; i < 2; ++i) {
    const TColor c = bitmap.PaletteEntry(i);
    entry[i] = (c & 0xFFFFFF) == key
                   ? 0u
                   : 0xFF000000u | (uint32_t{RedOf(c)} << 16) | (uint32_t{GreenOf(c)} << 8) |
                         BlueOf(c);
  }
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* src = bitmap.ScanLine(y);
    auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
    // For x = 10 this reads byte 1 and shifts by 5, which picks the third bit from the left.
    for (int32_t x = 0; x < w; ++x) dst[x] = entry[(src[x >> 3] >> (7 - (x & 7))) & 1];
  }
  return out;
}

// A null e stands for something thrown without a std::exception to describe it. The function is
// noexcept, so anything escaping the inner catch would end the program.
void ShowBoundaryException(const std::exception* e) noexcept {
  try {
    if (e)
      Application::ShowException(*e);
    else
      Application::MessageBox("Unknown exception");
  } catch (...) {
    // The message box itself failed; the event still returns to Qt.
  }
}

// The control decides: returning true makes Qt stop the event before it reaches the watched
// object.
bool ControlBridge::eventFilter(QObject* watched, QEvent* event) {
  return control_->FilterEvent(watched, event);
}

void PaintedWidget::paintEvent(QPaintEvent*) {
  if (!paint) return;
  // The painter is created outside the callback and ends when this method returns, so the callback
  // must not keep a reference to it.
  QPainter painter(this);
  Guard([&] { paint(painter); });
}

ScrollFrame::ScrollFrame(bool topLevel)
    : viewport_(new QWidget(this)),
      hbar_(new QScrollBar(Qt::Horizontal, this)),
      vbar_(new QScrollBar(Qt::Vertical, this)),
      corner_(new QWidget(this)) {
  (void)topLevel;
  // A child not hidden explicitly would appear together with the frame.
  hbar_->hide();
  vbar_->hide();
  corner_->hide();
  corner_->setAutoFillBackground(true);
  // Clicking a bar must not take the keyboard focus from the control.
  hbar_->setFocusPolicy(Qt::NoFocus);
  vbar_->setFocusPolicy(Qt::NoFocus);
}

void ScrollFrame::paintEvent(QPaintEvent*) {
  if (frameStyle_ == 0) return;
  QPainter p(this);
  int w = width(), h = height();
  // Style 1 is a single dark line. Style 3 is a lighter line with the bevel inside it: at 100 by
  // 50 the bevel gets 98 by 48, shifted by one pixel. Other non-zero styles draw the bevel alone.
  if (frameStyle_ == 1 || frameStyle_ == 3) {
    p.setPen(QColor(frameStyle_ == 1 ? 100 : 200, frameStyle_ == 1 ? 100 : 200, frameStyle_ == 1 ? 100 : 200));
    p.drawRect(0, 0, w - 1, h - 1);
    if (frameStyle_ == 1) return;
    p.translate(1, 1);
    w -= 2;
    h -= 2;
  }
  // Two nested rings, dark at the top and left, light at the bottom and right, look sunken. The
  // light lines come second and so own the corners they share with the dark ones.
  p.setPen(QColor(160, 160, 160));
  p.drawLine(0, 0, w - 1, 0);
  p.drawLine(0, 0, 0, h - 1);
  p.setPen(QColor(255, 255, 255));
  p.drawLine(0, h - 1, w - 1, h - 1);
  p.drawLine(w - 1, 0, w - 1, h - 1);
  p.setPen(QColor(105, 105, 105));
  p.drawLine(1, 1, w - 2, 1);
  p.drawLine(1, 1, 1, h - 2);
  p.setPen(QColor(227, 227, 227));
  p.drawLine(1, h - 2, w - 2, h - 2);
  p.drawLine(w - 2, 1, w - 2, h - 2);
}

void ScrollFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) Guard([&] { onResize(event->size().width(), event->size().height()); });
}

void ScrollFrame::wheelEvent(QWheelEvent* event) {
  // The vertical bar takes the wheel when both are visible. With neither, ignoring the event lets
  // Qt offer it to the parent widget.
  QScrollBar* bar = vbar_->isVisible() ? vbar_ : (hbar_->isVisible() ? hbar_ : nullptr);
  if (!bar) {
    event->ignore();
    return;
  }
  QCoreApplication::sendEvent(bar, event);
}
