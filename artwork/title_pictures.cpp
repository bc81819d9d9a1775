#include "artwork/title_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>

#include "artwork/painting.h"

using namespace artwork;

namespace {

// The word mark: the name in white on a deep blue band, with a strip of interlaced colour
// columns under it, the picture of what the program makes.
void WordMark(QPainter& p, const QRectF& r, int pixelSize) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixelSize);
  f.setBold(true);
  f.setLetterSpacing(QFont::PercentageSpacing, 112);
  p.setFont(f);
  p.setPen(kPaper);
  p.drawText(r, Qt::AlignCenter, "PARALLOR");
}

void InterlacedStrip(QPainter& p, const QRectF& r, qreal column) {
  const QColor colours[4] = {QColor(236, 92, 72), QColor(246, 196, 70), QColor(84, 190, 120),
                             QColor(80, 150, 236)};
  p.setPen(Qt::NoPen);
  int i = 0;
  for (qreal x = r.left(); x < r.right(); x += column, ++i) {
    p.setBrush(colours[i % 4]);
    p.drawRect(QRectF(x, r.top(), std::min(column, r.right() - x), r.height()));
  }
}

QLinearGradient DeepBlue(const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(22, 44, 92));
  g.setColorAt(1, QColor(36, 86, 156));
  return g;
}

// Layered hills, each drawn twice with a sideways offset, as the two eyes see them: the
// nearer the layer, the larger the offset. `sunY` places the sun, as a fraction of the
// height, clear of the text drawn over the picture.
void DepthLandscape(QPainter& p, const QRectF& r, qreal sunY) {
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(18, 34, 74));
  sky.setColorAt(0.55, QColor(46, 96, 168));
  sky.setColorAt(1, QColor(132, 186, 230));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRect(r);
  QRadialGradient sun(QPointF(r.left() + r.width() * 0.84, r.top() + r.height() * sunY),
                      r.width() * 0.09);
  sun.setColorAt(0, QColor(255, 240, 190));
  sun.setColorAt(0.55, QColor(255, 222, 140));
  sun.setColorAt(1, QColor(255, 222, 140, 0));
  p.setBrush(sun);
  p.drawEllipse(sun.center(), r.width() * 0.09, r.width() * 0.09);
  struct Layer {
    qreal base, height, shift, phase;
    QColor colour;
  };
  const Layer layers[3] = {{0.66, 0.16, 0.005, 0.3, QColor(76, 112, 168)},
                           {0.80, 0.17, 0.012, 2.1, QColor(44, 122, 116)},
                           {0.96, 0.20, 0.022, 4.0, QColor(36, 94, 62)}};
  for (const Layer& layer : layers) {
    for (int eye = 0; eye < 2; ++eye) {
      const qreal dx = (eye == 0 ? -1 : 1) * layer.shift * r.width();
      auto ridge = [&](qreal t) {
        const qreal wave = 0.5 + 0.3 * std::sin(t * 7.0 + layer.phase) +
                           0.2 * std::sin(t * 17.0 + layer.phase * 2.0);
        return QPointF(r.left() + t * r.width() + dx,
                       r.top() + r.height() * (layer.base - layer.height * wave));
      };
      QPainterPath hill;
      hill.moveTo(r.left() - 20 + dx, r.bottom());
      hill.lineTo(ridge(-0.02));
      for (int k = 0; k <= 60; ++k) hill.lineTo(ridge(-0.02 + k * 1.04 / 60));
      hill.lineTo(r.right() + 20 + dx, r.bottom());
      hill.closeSubpath();
      QColor c = layer.colour;
      if (eye == 0) c = QColor(std::min(255, c.red() + 70), c.green(), std::min(255, c.blue() + 20), 110);
      p.setBrush(c);
      p.drawPath(hill);
    }
  }
}

// A title card: the depth landscape, a dark block holding the word mark, its strip and a
// tagline, and the version at the foot. The about and the splash picture are two of them.
struct TitleCard {
  int width, height;
  qreal sunY;  // as in DepthLandscape
  QRectF block;
  qreal blockRadius;
  int blockAlpha;
  QRectF wordMark;
  int wordMarkPixels;
  QRectF strip;
  qreal stripColumn;
  QRectF tagline;
  int taglinePixels;
  QColor taglineColour;
  QRectF version;
  int versionAlignment;
  int versionPixels;
  QColor versionColour;
};

QFont TextFace(int pixelSize) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixelSize);
  return f;
}

// The card, with `more` drawn over it before the version.
Bitmap PaintTitleCard(const TitleCard& card, const std::function<void(QPainter&)>& more = {}) {
  return Paint(card.width, card.height, QColor(18, 34, 74), [&](QPainter& p) {
    DepthLandscape(p, QRectF(0, 0, card.width, card.height), card.sunY);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 20, 48, card.blockAlpha));
    p.drawRoundedRect(card.block, card.blockRadius, card.blockRadius);
    WordMark(p, card.wordMark, card.wordMarkPixels);
    InterlacedStrip(p, card.strip, card.stripColumn);
    p.setFont(TextFace(card.taglinePixels));
    p.setPen(card.taglineColour);
    p.drawText(card.tagline, Qt::AlignCenter, "Lenticular 3D from one photograph");
    if (more) more(p);
    p.setFont(TextFace(card.versionPixels));
    p.setPen(card.versionColour);
    p.drawText(card.version, card.versionAlignment, "Version 1.0");
  });
}

}  // namespace

Bitmap LogoPicture() {
  const TColor column = clMoneyGreen;
  const QColor back(RedOf(column), GreenOf(column), BlueOf(column));
  return Paint(144, 21, back, [](QPainter& p) {
    const QRectF band(0.5, 0.5, 143, 20);
    p.setPen(QPen(QColor(16, 30, 64), 1));
    p.setBrush(DeepBlue(band));
    p.drawRoundedRect(band, 4, 4);
    InterlacedStrip(p, QRectF(6, 16, 132, 2), 3);
    WordMark(p, QRectF(0, 0, 144, 16), 12);
  });
}

Bitmap AboutPicture() {
  return PaintTitleCard({341, 374, 0.48, QRectF(20, 24, 301, 96), 10, 170, QRectF(20, 30, 301, 50),
                         36, QRectF(60, 82, 221, 5), 4, QRectF(20, 92, 301, 24), 13,
                         QColor(220, 232, 250), QRectF(0, 340, 341, 20), Qt::AlignCenter, 11,
                         kPaper});
}

Bitmap SplashPicture(const std::string& linkCaption) {
  const TitleCard card{600, 450, 0.60, QRectF(34, 40, 532, 176), 14, 175, QRectF(34, 58, 532, 76),
                       60, QRectF(120, 136, 360, 7), 6, QRectF(34, 152, 532, 30), 20,
                       QColor(226, 236, 252), QRectF(0, 420, 590, 20),
                       Qt::AlignRight | Qt::AlignVCenter, 12, QColor(236, 244, 255)};
  return PaintTitleCard(card, [&](QPainter& p) {
    p.setFont(TextFace(13));
    p.setPen(QColor(180, 200, 232));
    p.drawText(QRectF(34, 184, 532, 22), Qt::AlignCenter,
               "Outline the depth layers, preview the views, print through the lens");
    // The web link: a button over the hot area.
    const QRectF link(kSplashLinkArea.left + 0.5, kSplashLinkArea.top + 0.5,
                      kSplashLinkArea.Width() - 1, kSplashLinkArea.Height() - 1);
    QLinearGradient g(link.topLeft(), link.bottomLeft());
    g.setColorAt(0, QColor(255, 214, 102));
    g.setColorAt(1, QColor(236, 164, 40));
    p.setPen(QPen(QColor(120, 72, 10), 1));
    p.setBrush(g);
    p.drawRoundedRect(link, 8, 8);
    QFont bold = TextFace(16);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(40, 26, 4));
    p.drawText(link, Qt::AlignCenter, QString::fromStdString("Visit " + linkCaption));
  });
}
