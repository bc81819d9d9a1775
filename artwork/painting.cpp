/*
 * Paints into a QImage of the wanted size, then copies its pixels into the program's own Bitmap,
 * whose rows hold three bytes a pixel in the order blue, green, red.
 */
#include "artwork/painting.h"

#include <QImage>

#include "platform/forms/control_types.h"

namespace artwork {
namespace {

Bitmap ToBitmap(const QImage& source) {
  // Guarantees 32-bit pixels, so that the rows can be read as QRgb.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  Bitmap bitmap(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    uint8_t* out = bitmap.ScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      out[3 * x] = static_cast<uint8_t>(qBlue(in[x]));
      out[3 * x + 1] = static_cast<uint8_t>(qGreen(in[x]));
      out[3 * x + 2] = static_cast<uint8_t>(qRed(in[x]));
    }
  }
  return bitmap;
}

}  // namespace

QColor FaceColor() {
  const TColor c = ColorToRGB(clBtnFace);
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

Bitmap Paint(int width, int height, const QColor& background,
             const std::function<void(QPainter&)>& draw) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(background);
  {
    // The inner block destroys the painter, which ends the painting, before ToBitmap reads the
    // image.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
  }
  return ToBitmap(image);
}

QPen InkPen(qreal width, const QColor& color) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace artwork
