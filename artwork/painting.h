#pragma once
// What the glyphs and the title pictures share: the palette, and painting into a bitmap.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <functional>

#include "platform/graphics/bitmap.h"

namespace artwork {

// One palette for every glyph, so that the tool columns read as one family: a dark ink
// outline, white paper, and one accent colour per kind of action (blue: files and views,
// green: going on, red: removing and stopping, amber: folders and frames).
inline const QColor kInk(38, 50, 66);
inline const QColor kPaper(255, 255, 255);
inline const QColor kPaperShade(226, 232, 240);
inline const QColor kBlue(40, 104, 204);
inline const QColor kBlueLight(164, 204, 246);
inline const QColor kGreen(36, 150, 70);
inline const QColor kGreenLight(150, 212, 120);
inline const QColor kRed(210, 52, 40);
inline const QColor kAmber(242, 184, 64);
inline const QColor kAmberDark(196, 138, 30);
inline const QColor kSky(196, 226, 255);

// The desktop's button face, the background of the glyphs.
QColor FaceColor();

// A picture of width × height on `background`, drawn by `draw` with antialiasing.
Bitmap Paint(int width, int height, const QColor& background,
             const std::function<void(QPainter&)>& draw);

// The round-capped outline pen of the drawings.
QPen InkPen(qreal width = 1.6, const QColor& color = kInk);

}  // namespace artwork
