/*
 * Measures text and paints it onto a bitmap with Qt. Both paths build their font the same way, so
 * the measured size matches the cell that gets painted. Painting clips that cell to the bitmap,
 * prepares its background in a 32-bit scratch image, lets Qt draw there, then writes the pixels
 * back in the bitmap's own format.
 */
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <memory>

#include "platform/graphics/canvas.h"
#include "platform/graphics/raster.h"
#include "platform/rtl/errors.h"

int32_t FontPixelHeight(int32_t points) {
  if (points <= 0) points = 8;
  // The product is taken in 64 bits so a large size cannot overflow it, and adding 36, half the
  // divisor, rounds to nearest: 8 points give (768 + 36) / 72 = 11 pixels.
  return int32_t((int64_t(points) * 96 + 36) / 72);
}

namespace {

void EnsureGuiApplication() {
  QCoreApplication* app = QCoreApplication::instance();
  if (qobject_cast<QGuiApplication*>(app)) return;
  // A process can hold only one Qt application object, so a non-GUI one cannot be joined by ours.
  if (app) throw Exception("Text drawing needs a Qt GUI application");
  // Logic code and tests run without windows: one offscreen application serves them until
  // the process ends.
  static int argc = 3;
  // Qt keeps referring to argc and argv after the constructor returns, so they need static storage
  // too.
  static char arg0[] = "parallor", arg1[] = "-platform", arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static std::unique_ptr<QGuiApplication> own(new QGuiApplication(argc, argv));
}

QFont MakeFont(const Font& font) {
  EnsureGuiApplication();
  QFont q = font.name.empty() ? QGuiApplication::font() : QFont(QString::fromStdString(font.name));
  q.setPixelSize(FontPixelHeight(font.size));
  q.setBold(font.bold);
  return q;
}

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace

int32_t Canvas::TextWidth(const std::string& text) {
  return QFontMetrics(MakeFont(font)).horizontalAdvance(QString::fromStdString(text));
}

int32_t Canvas::TextHeight(const std::string&) { return QFontMetrics(MakeFont(font)).height(); }

void Canvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  Bitmap& bm = *target_;
  if (text.empty() || bm.Empty()) return;
  const QFont qfont = MakeFont(font);
  const QFontMetrics metrics(qfont);
  const QString s = QString::fromStdString(text);
  // Only the text's cell is set, in a scratch image of its own: the bitmap may be 1-bit,
  // which Qt cannot paint on, and hundreds of megapixels that must not be copied.
  const int64_t x0 = std::max<int64_t>(x, 0);
  // The sum is 64-bit so that an x near INT32_MAX cannot wrap.
  const int64_t x1 = std::min<int64_t>(int64_t(x) + metrics.horizontalAdvance(s), bm.Width());
  const int64_t y0 = std::max<int64_t>(y, 0);
  const int64_t y1 = std::min<int64_t>(int64_t(y) + metrics.height(), bm.Height());
  if (x0 >= x1 || y0 >= y1) return;
  const int w = int(x1 - x0), h = int(y1 - y0);
  QImage cell(w, h, QImage::Format_RGB32);
  const bool oneBit = bm.Format() == PixelFormat::Bits1;
  if (brush.style == BrushStyle::Solid) {
    cell.fill(ToQColor(oneBit ? bm.PaletteEntry(raster::NearestBit(bm, brush.color))
                              : brush.color));
  } else {
    // The existing pixels become the background, so those no letter touches come back in the same
    // colour.
    for (int r = 0; r < h; ++r) {
      auto* line = reinterpret_cast<QRgb*>(cell.scanLine(r));
      const uint8_t* src = bm.ScanLine(int32_t(y0 + r));
      for (int c = 0; c < w; ++c) {
        const int64_t px = x0 + c;
        if (oneBit) {
          // The leftmost pixel is the highest bit: pixel 10 is bit 5 of byte 1.
          const TColor e = bm.PaletteEntry((src[px >> 3] >> (7 - (px & 7))) & 1);
          line[c] = qRgb(RedOf(e), GreenOf(e), BlueOf(e));
        } else {
          line[c] = qRgb(src[3 * px + 2], src[3 * px + 1], src[3 * px]);
        }
      }
    }
  }
  {
    // The inner block ends the painter before the cell is read back.
    QPainter painter(&cell);
    painter.setFont(qfont);
    painter.setPen(ToQColor(font.color));
    // Qt positions text by its baseline, hence the ascent. With x = -5 the cell starts at 0 and
    // the text at -5, so its clipped part falls outside.
    painter.drawText(QPointF(double(x - x0), double(y - y0 + metrics.ascent())), s);
  }
  for (int r = 0; r < h; ++r) {
    const auto* line = reinterpret_cast<const QRgb*>(cell.constScanLine(r));
    uint8_t* dst = bm.ScanLine(int32_t(y0 + r));
    for (int c = 0; c < w; ++c) {
      const int64_t px = x0 + c;
      const QRgb v = line[c];
      if (oneBit) {
        const uint8_t mask = uint8_t(0x80u >> (px & 7));
        if (raster::NearestBit(bm, RGBColor(uint8_t(qRed(v)), uint8_t(qGreen(v)), uint8_t(qBlue(v)))))
          dst[px >> 3] |= mask;
        else
          dst[px >> 3] &= uint8_t(~mask);
      } else {
        dst[3 * px] = uint8_t(qBlue(v));
        dst[3 * px + 1] = uint8_t(qGreen(v));
        dst[3 * px + 2] = uint8_t(qRed(v));
      }
    }
  }
}
