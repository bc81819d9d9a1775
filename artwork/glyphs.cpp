/*
 * Draws the glyphs with QPainter. DrawGlyph composes each one in a 32 by 32 coordinate space,
 * partly from the small helpers above it. What is painted later covers what came before, so the
 * order of calls decides what seems to lie in front. The helpers leave their own pen and brush
 * set, so a case that draws on after one must set its own. ToolGlyph and ToolPicture paint the
 * same drawing, one bare and one inside a raised button frame, while PadlockGlyph has a separate
 * drawing at 15 by 15.
 */
#include "artwork/glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

#include "artwork/painting.h"

using namespace artwork;

namespace {

// A small landscape picture: sky, a hill and a sun in a white frame.
void Photo(QPainter& p, const QRectF& r) {
  p.setPen(InkPen(1.4));
  p.setBrush(kPaper);
  p.drawRoundedRect(r, 1.5, 1.5);
  // The inset on each side is the white frame, so `r` must be more than 5 wide and high: the 12 by
  // 8 photo of the Print glyph keeps a picture of 7 by 3.
  const QRectF in = r.adjusted(2.5, 2.5, -2.5, -2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kSky);
  p.drawRect(in);
  QPolygonF hill;
  hill << QPointF(in.left(), in.bottom()) << QPointF(in.left(), in.bottom() - in.height() * 0.35)
       << QPointF(in.left() + in.width() * 0.4, in.top() + in.height() * 0.35)
       << QPointF(in.left() + in.width() * 0.7, in.bottom() - in.height() * 0.3)
       << QPointF(in.right(), in.bottom() - in.height() * 0.5) << QPointF(in.right(), in.bottom());
  p.setBrush(kGreen);
  p.drawPolygon(hill);
  p.setBrush(kAmber);
  // Sized from the height and hung in the top right corner. In a 24 by 20 photo the inner height
  // is 15, so `sun` is 3.9, the radius 3.12 and the centre 4.68 from both edges, which leaves a
  // gap of 1.56.
  const qreal sun = in.height() * 0.26;
  p.drawEllipse(QPointF(in.right() - sun * 1.2, in.top() + sun * 1.2), sun * 0.8, sun * 0.8);
}

// The back of the folder with its tab. Draw the contents next and then FolderFront with the same
// rectangle, so that they seem to stand inside.
void Folder(QPainter& p, const QRectF& r) {
  QPainterPath back;
  back.moveTo(r.left(), r.bottom());
  back.lineTo(r.left(), r.top() + 2);
  back.lineTo(r.left() + r.width() * 0.38, r.top() + 2);
  back.lineTo(r.left() + r.width() * 0.48, r.top() + 5);
  back.lineTo(r.right(), r.top() + 5);
  back.lineTo(r.right(), r.bottom());
  back.closeSubpath();
  p.setPen(InkPen(1.4));
  p.setBrush(kAmberDark);
  p.drawPath(back);
}

void FolderFront(QPainter& p, const QRectF& r) {
  QPolygonF front;
  // The top edge lies at 45% of the height and reaches 2 past the right side. For the rectangle
  // (2, 8, 26, 20) it runs at y 17 from x 5 to 30, so contents show above y 17.
  front << QPointF(r.left(), r.bottom()) << QPointF(r.left() + 3, r.top() + r.height() * 0.45)
        << QPointF(r.right() + 2, r.top() + r.height() * 0.45) << QPointF(r.right(), r.bottom());
  p.setPen(InkPen(1.4));
  p.setBrush(kAmber);
  p.drawPolygon(front);
}

void Cross(QPainter& p, QPointF c, qreal size, const QColor& color = kRed) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, size, size);
  p.setPen(InkPen(2.0, kPaper));
  // The arms stay inside the disc: size 7 gives 3.15 each way, about 4.5 along the diagonal.
  const qreal d = size * 0.45;
  p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
  p.drawLine(QPointF(c.x() - d, c.y() + d), QPointF(c.x() + d, c.y() - d));
}

// An arrow head at `tip` pointing along `angle` (degrees, 0 = right, counter-clockwise).
void ArrowHead(QPainter& p, QPointF tip, qreal angle, qreal size, const QColor& color) {
  const qreal a = angle * M_PI / 180.0;
  // The painter's y grows downwards, so the sine is added here to keep angles counter-clockwise.
  // `side` is at right angles to the direction. With the tip at (30, 16), angle 0 and size 8,
  // `back` is (22, 16) and the other corners are (22, 20.8) and (22, 11.2).
  const QPointF back(tip.x() - size * std::cos(a), tip.y() + size * std::sin(a));
  const QPointF side(size * 0.6 * std::sin(a), size * 0.6 * std::cos(a));
  QPolygonF head;
  head << tip << back + side << back - side;
  p.setPen(InkPen(1.0, color));
  p.setBrush(color);
  p.drawPolygon(head);
}

// A curved arrow on a circle around `c`, from `start` over `span` degrees (Qt's angles:
// counter-clockwise positive), with its head at the end.
void CurvedArrow(QPainter& p, QPointF c, qreal radius, qreal start, qreal span,
                 const QColor& color) {
  const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
  QPen pen = InkPen(3.0, color);
  // Ends the stroke exactly where the arc ends, under the head. InkPen's round cap would add
  // another 1.5 towards the narrowing tip.
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // drawArc counts in sixteenths of a degree.
  p.drawArc(box, int(start * 16), int(span * 16));
  const qreal end = (start + span) * M_PI / 180.0;
  const QPointF tip(c.x() + radius * std::cos(end), c.y() - radius * std::sin(end));
  // The tangent at the end of the arc: a quarter turn on from the radius, in the sense of the
  // span. The head's tip is then pushed 2.5 along it, past the end of the stroke.
  const qreal direction = start + span + (span > 0 ? 90 : -90);
  ArrowHead(p, tip + QPointF(2.5 * std::cos(direction * M_PI / 180.0),
                             -2.5 * std::sin(direction * M_PI / 180.0)),
            direction, 7, color);
}

void Magnifier(QPainter& p, bool plus) {
  // The handle goes first: its round cap reaches back inside the rim of the lens, and the lens
  // painted next covers it.
  p.setPen(InkPen(4.0, kInk));
  p.drawLine(QPointF(20, 20), QPointF(28, 28));
  p.setPen(InkPen(2.0));
  p.setBrush(QColor(235, 245, 255));
  p.drawEllipse(QPointF(13, 13), 9, 9);
  p.setPen(InkPen(2.6, kBlue));
  p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
  if (plus) p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// A layer drawn as a sheet in perspective.
void Sheet(QPainter& p, qreal y, const QColor& fill) {
  QPolygonF sheet;
  sheet << QPointF(4, y + 5) << QPointF(16, y) << QPointF(28, y + 5) << QPointF(16, y + 10);
  p.setPen(InkPen(1.4));
  p.setBrush(fill);
  p.drawPolygon(sheet);
}

void Disk(QPainter& p, const QRectF& r) {
  QPainterPath body;
  body.moveTo(r.left(), r.top() + 1.5);
  body.lineTo(r.right() - 4, r.top() + 1.5);
  body.lineTo(r.right(), r.top() + 5.5);
  body.lineTo(r.right(), r.bottom());
  body.lineTo(r.left(), r.bottom());
  body.closeSubpath();
  p.setPen(InkPen(1.4));
  p.setBrush(kBlue);
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaperShade);
  p.drawRect(QRectF(r.left() + r.width() * 0.25, r.top() + 1.5, r.width() * 0.45, r.height() * 0.3));
  p.setBrush(kInk);
  p.drawRect(QRectF(r.left() + r.width() * 0.52, r.top() + 3, r.width() * 0.1, r.height() * 0.18));
  p.setBrush(kPaper);
  // The label. On the 26-unit disk of the save glyphs it spans x 6 to 26 and y 16 to 27, the area
  // where SavePath draws its curve.
  p.drawRect(QRectF(r.left() + 3, r.top() + r.height() * 0.5, r.width() - 6, r.height() * 0.5 - 2));
}

void Gear(QPainter& p, QPointF c, qreal outer, qreal inner) {
  QPainterPath gear;
  const int teeth = 8;
  // Sixteen sectors of 22.5 degrees, alternately at the outer radius and at 78% of it. Each sector
  // adds a point at both of its ends, so neighbours share an angle and the flanks of the teeth run
  // radially.
  for (int i = 0; i < teeth * 2; ++i) {
    const qreal r = (i % 2 == 0) ? outer : outer * 0.78;
    for (int k = 0; k < 2; ++k) {
      const qreal a = (i + k) * M_PI / teeth;
      const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
      if (i == 0 && k == 0) gear.moveTo(pt);
      else gear.lineTo(pt);
    }
  }
  gear.closeSubpath();
  QPainterPath hole;
  hole.addEllipse(c, inner, inner);
  p.setPen(InkPen(1.4));
  p.setBrush(QColor(120, 134, 152));
  // The hole is cut out of the shape rather than painted over, so the background shows through it.
  p.drawPath(gear.subtracted(hole));
}

// The switch names every GlyphKind and has no default: a kind added to the enum alone would draw
// nothing. Coordinates are relative to the painter's current transform, which ToolPicture shifts.
void DrawGlyph(QPainter& p, GlyphKind kind) {
  switch (kind) {
    case GlyphKind::OpenPicture: {
      Folder(p, QRectF(2, 8, 26, 20));
      Photo(p, QRectF(9, 3, 19, 15));
      FolderFront(p, QRectF(2, 8, 26, 20));
      break;
    }
    case GlyphKind::OpenPath: {
      Folder(p, QRectF(2, 8, 26, 20));
      p.setPen(InkPen(1.4));
      p.setBrush(kPaper);
      p.drawRect(QRectF(8, 3, 18, 16));
      QPainterPath path;
      path.moveTo(11, 15);
      path.cubicTo(12, 6, 19, 14, 23, 6);
      QPen dash = InkPen(1.8, kRed);
      dash.setStyle(Qt::DashLine);
      p.setPen(dash);
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
      FolderFront(p, QRectF(2, 8, 26, 20));
      break;
    }
    case GlyphKind::PitchTest: {
      p.setPen(InkPen(1.4));
      p.setBrush(kPaper);
      p.drawRect(QRectF(3, 4, 26, 24));
      p.setPen(Qt::NoPen);
      p.setBrush(kInk);
      // Rows of bars whose pitch widens from row to row.
      for (int row = 0; row < 3; ++row) {
        const qreal pitch = 3.0 + row * 0.8;
        // The condition keeps whole bars inside the sheet. The pitches 3.0, 3.8 and 4.6 give 7, 6
        // and 5 bars.
        for (qreal x = 6; x + 1.4 < 27; x += pitch) p.drawRect(QRectF(x, 7 + row * 7, 1.4, 5));
      }
      break;
    }
    case GlyphKind::SpecialSetup: {
      Gear(p, QPointF(16, 16), 13, 5);
      break;
    }
    case GlyphKind::Exit: {
      p.setPen(InkPen(1.4));
      p.setBrush(QColor(150, 104, 60));
      p.drawRect(QRectF(4, 3, 14, 26));
      p.setBrush(kAmber);
      p.drawEllipse(QPointF(15, 16), 1.3, 1.3);
      p.setPen(InkPen(3.2, kRed));
      // The shaft stops at x 24, under the head that runs from 22 to 30; drawn up to the tip it
      // would blunt the point.
      p.drawLine(QPointF(13, 16), QPointF(24, 16));
      ArrowHead(p, QPointF(30, 16), 0, 8, kRed);
      break;
    }
    case GlyphKind::Help: {
      // The centre lies up and left of the disc's, which gives a highlight. Beyond the radius of
      // 16 the gradient goes on in its last colour, so the far rim is plain blue.
      QRadialGradient g(QPointF(12, 10), 16);
      g.setColorAt(0, QColor(90, 150, 240));
      g.setColorAt(1, kBlue);
      p.setPen(InkPen(1.4));
      p.setBrush(g);
      p.drawEllipse(QPointF(16, 16), 13, 13);
      QFont f("DejaVu Sans");
      f.setPixelSize(20);
      f.setBold(true);
      p.setFont(f);
      p.setPen(kPaper);
      p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, "?");
      break;
    }
    case GlyphKind::RotateClockwise:
    case GlyphKind::RotateCounterClockwise: {
      const bool clockwise = kind == GlyphKind::RotateClockwise;
      Photo(p, QRectF(10, 11, 13, 11));
      // The two arrows mirror each other. Clockwise runs from 200 degrees over the top to -60, the
      // lower right, where the head points along -150, left and down.
      if (clockwise) CurvedArrow(p, QPointF(16, 16), 12, 200, -260, kBlue);
      else CurvedArrow(p, QPointF(16, 16), 12, -20, 260, kBlue);
      break;
    }
    case GlyphKind::FrameShrink:
    case GlyphKind::FrameEnlarge: {
      const bool shrink = kind == GlyphKind::FrameShrink;
      QPen frame = InkPen(2.0, kAmberDark);
      frame.setStyle(Qt::DashLine);
      p.setPen(frame);
      p.setBrush(Qt::NoBrush);
      const QRectF r = shrink ? QRectF(10, 10, 12, 12) : QRectF(4, 4, 24, 24);
      p.drawRect(r);
      // Arrows along the diagonals, towards or away from the middle.
      const QPointF corners[4] = {{3, 3}, {29, 3}, {3, 29}, {29, 29}};
      for (const QPointF& c : corners) {
        const QPointF mid(16, 16);
        // Shrinking runs from the corner inwards: (3, 3) to about (10.2, 10.2), the corner of the
        // small frame. Enlarging runs from about (11.5, 11.5) out to (3, 3).
        const QPointF from = shrink ? c : mid + (c - mid) * 0.35;
        const QPointF to = shrink ? mid + (c - mid) * 0.45 : c;
        p.setPen(InkPen(2.2, kBlue));
        p.drawLine(from, to - (to - from) * 0.25);
        // dy is negated because ArrowHead takes counter-clockwise angles while y grows downwards:
        // the enlarging arrow to (3, 3) gets 135 degrees.
        const qreal angle = std::atan2(-(to.y() - from.y()), to.x() - from.x()) * 180.0 / M_PI;
        ArrowHead(p, to, angle, 5.5, kBlue);
      }
      break;
    }
    case GlyphKind::Crop: {
      Photo(p, QRectF(9, 9, 15, 14));
      p.setPen(InkPen(3.0, kInk));
      p.setBrush(Qt::NoBrush);
      // Two L shapes that cross at (7, 7) and (25, 25), each running 5 past the crossing; the
      // photo fits in the opening between them.
      QPolygonF a, b;
      a << QPointF(7, 2) << QPointF(7, 25) << QPointF(30, 25);
      b << QPointF(2, 7) << QPointF(25, 7) << QPointF(25, 30);
      p.drawPolyline(a);
      p.drawPolyline(b);
      break;
    }
    case GlyphKind::ClosePicture: {
      Photo(p, QRectF(2, 4, 24, 20));
      // The delete glyphs put their cross in this same place, also last, so that it lies over the
      // subject.
      Cross(p, QPointF(23, 23), 7);
      break;
    }
    case GlyphKind::Undo: {
      QPainterPath path;
      path.moveTo(8, 13);
      path.cubicTo(14, 6, 28, 8, 26, 20);
      path.cubicTo(25, 25, 20, 27, 16, 27);
      QPen pen = InkPen(3.2, kBlue);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
      // The head is 9 long and covers the start of the curve at (8, 13).
      ArrowHead(p, QPointF(4, 16), 210, 9, kBlue);
      break;
    }
    case GlyphKind::DeletePath: {
      QPolygonF path;
      path << QPointF(4, 22) << QPointF(9, 6) << QPointF(19, 10) << QPointF(26, 4);
      p.setPen(InkPen(2.2, kGreen));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(path);
      p.setPen(InkPen(1.0));
      p.setBrush(kPaper);
      for (const QPointF& pt : path) p.drawRect(QRectF(pt.x() - 1.8, pt.y() - 1.8, 3.6, 3.6));
      Cross(p, QPointF(23, 23), 7);
      break;
    }
    case GlyphKind::DeleteLayer: {
      Sheet(p, 9, kBlueLight);
      Cross(p, QPointF(23, 23), 7);
      break;
    }
    case GlyphKind::DeleteAllLayers: {
      // Each sheet lies 5 lower than the one before, half its own height of 10, and is painted
      // over it, so the upper part of each stays visible.
      Sheet(p, 2, kGreenLight);
      Sheet(p, 7, kAmber);
      Sheet(p, 12, kBlueLight);
      Cross(p, QPointF(23, 23), 7);
      break;
    }
    case GlyphKind::ZoomIn: Magnifier(p, true); break;
    case GlyphKind::ZoomOut: Magnifier(p, false); break;
    case GlyphKind::Preview: {
      // An eye over a play mark: watch the views move.
      QPainterPath eye;
      eye.moveTo(2, 13);
      // A quadratic curve reaches only halfway to its control point, so the lids lie at y 6.5 and
      // 19.5. The iris, from 8 to 18, fits between them, and the play mark starts below at 21.
      eye.quadTo(16, 0, 30, 13);
      eye.quadTo(16, 26, 2, 13);
      p.setPen(InkPen(1.6));
      p.setBrush(kPaper);
      p.drawPath(eye);
      p.setBrush(kBlue);
      p.drawEllipse(QPointF(16, 13), 5, 5);
      p.setBrush(kInk);
      p.drawEllipse(QPointF(16, 13), 2, 2);
      QPolygonF play;
      play << QPointF(11, 21) << QPointF(23, 26) << QPointF(11, 31);
      p.setPen(InkPen(1.2));
      p.setBrush(kGreen);
      p.drawPolygon(play);
      break;
    }
    case GlyphKind::Merge: {
      // Three views fanned out, joined into one interlaced picture.
      const QColor views[3] = {kBlueLight, kGreenLight, kAmber};
      for (int i = 0; i < 3; ++i) {
        p.setPen(InkPen(1.2));
        p.setBrush(views[i]);
        p.drawRect(QRectF(2 + i * 4, 2 + i * 3, 11, 9));
      }
      p.setPen(InkPen(2.4, kInk));
      p.drawLine(QPointF(16, 15), QPointF(16, 19));
      ArrowHead(p, QPointF(16, 22), -90, 5, kInk);
      p.setPen(InkPen(1.4));
      p.setBrush(kPaper);
      p.drawRect(QRectF(4, 22, 24, 8));
      p.setPen(Qt::NoPen);
      for (int x = 0; x < 11; ++x) {
        // Column x takes the colour of view x % 3, so columns 0, 3, 6 and 9 repeat the first view:
        // slices of the three views in turn.
        p.setBrush(views[x % 3]);
        p.drawRect(QRectF(5 + x * 2.1, 23, 2.1, 6));
      }
      break;
    }
    case GlyphKind::SetupToggle: {
      // A window with its settings column, and arrows both ways.
      p.setPen(InkPen(1.4));
      p.setBrush(kPaper);
      p.drawRect(QRectF(3, 5, 26, 22));
      p.setBrush(QColor(192, 220, 192));
      p.drawRect(QRectF(3, 5, 9, 22));
      p.setPen(InkPen(1.4, kInk));
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(5, 10 + i * 5), QPointF(10, 10 + i * 5));
      p.setPen(InkPen(2.2, kBlue));
      p.drawLine(QPointF(16, 16), QPointF(26, 16));
      ArrowHead(p, QPointF(14, 16), 180, 5, kBlue);
      ArrowHead(p, QPointF(28, 16), 0, 5, kBlue);
      break;
    }
    case GlyphKind::Stop: {
      QPolygonF octagon;
      for (int i = 0; i < 8; ++i) {
        // The offset of 22.5 degrees puts flat sides at the top, bottom, left and right; without
        // it a corner would point straight up.
        const qreal a = (22.5 + 45 * i) * M_PI / 180.0;
        octagon << QPointF(16 + 14 * std::cos(a), 16 + 14 * std::sin(a));
      }
      p.setPen(InkPen(1.4));
      p.setBrush(kRed);
      p.drawPolygon(octagon);
      p.setPen(Qt::NoPen);
      p.setBrush(kPaper);
      p.drawRect(QRectF(10.5, 10.5, 11, 11));
      break;
    }
    case GlyphKind::ReturnToEdit: {
      // A pencil and an arrow back.
      p.save();
      // The pencil is drawn upright around its own origin, with the point at (0, 12). Moved and
      // turned, the point lands near (26.5, 22.5), at the lower right. The restore below brings
      // back the caller's transform, without which the arrow would be tilted too.
      p.translate(18, 14);
      p.rotate(-45);
      p.setPen(InkPen(1.2));
      p.setBrush(kAmber);
      p.drawRect(QRectF(-3, -12, 6, 18));
      p.setBrush(QColor(240, 200, 160));
      QPolygonF tip;
      tip << QPointF(-3, 6) << QPointF(3, 6) << QPointF(0, 12);
      p.drawPolygon(tip);
      p.setBrush(kRed);
      p.drawRect(QRectF(-3, -15, 6, 3));
      p.restore();
      p.setPen(InkPen(3.0, kBlue));
      p.drawLine(QPointF(10, 27), QPointF(27, 27));
      ArrowHead(p, QPointF(4, 27), 180, 7, kBlue);
      break;
    }
    case GlyphKind::SaveOutput: {
      Disk(p, QRectF(3, 3, 26, 26));
      Photo(p, QRectF(8, 17, 16, 11));
      break;
    }
    case GlyphKind::SavePath: {
      Disk(p, QRectF(3, 3, 26, 26));
      QPainterPath path;
      path.moveTo(8, 26);
      path.cubicTo(11, 16, 17, 27, 24, 18);
      p.setPen(InkPen(1.8, kRed));
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
      break;
    }
    case GlyphKind::Print: {
      p.setPen(InkPen(1.4));
      p.setBrush(kPaper);
      // From back to front: the blank sheet going in, the body over its foot, then the printed
      // sheet coming out over the body.
      p.drawRect(QRectF(9, 3, 14, 10));
      p.setBrush(QColor(120, 134, 152));
      p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(8, 19, 16, 10));
      p.setPen(Qt::NoPen);
      p.setBrush(kGreen);
      p.drawEllipse(QPointF(25, 15), 1.4, 1.4);
      Photo(p, QRectF(10, 20, 12, 8));
      break;
    }
  }
}

}  // namespace

Bitmap ToolGlyph(GlyphKind kind) {
  const QColor face = FaceColor();
  Bitmap glyph = Paint(32, 32, face, [&](QPainter& p) { DrawGlyph(p, kind); });
  // The button leaves out the colour of this pixel; keep it the face colour whatever the
  // drawing reached.
  glyph.SetPixel(0, 31, RGBColor(face.red(), face.green(), face.blue()));
  return glyph;
}

Bitmap ToolPicture(GlyphKind kind) {
  const QColor face = FaceColor();
  return Paint(40, 48, face, [&](QPainter& p) {
    // Without antialiasing each frame line fills exactly one row or column of pixels. The light
    // lines stop short of the far corners, which belong to the dark ones.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, 38, 0);
    p.drawLine(0, 0, 0, 46);
    p.setPen(QColor(105, 105, 105));
    p.drawLine(0, 47, 39, 47);
    p.drawLine(39, 0, 39, 47);
    p.setPen(QColor(160, 160, 160));
    p.drawLine(1, 46, 38, 46);
    p.drawLine(38, 1, 38, 46);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Centres the 32 by 32 drawing: (40 - 32) / 2 = 4 and (48 - 32) / 2 = 8.
    p.translate(4, 8);
    DrawGlyph(p, kind);
  });
}

Bitmap PadlockGlyph(bool closed) {
  const QColor face = FaceColor();
  Bitmap glyph = Paint(15, 15, face, [&](QPainter& p) {
    QPen shackle = InkPen(1.8, kInk);
    // A round cap would lengthen the free leg of the open shackle and narrow the gap above the
    // body.
    shackle.setCapStyle(Qt::FlatCap);
    p.setPen(shackle);
    p.setBrush(Qt::NoBrush);
    // Closed: both legs of the shackle in the body. Open: lifted, the right leg out.
    QPainterPath path;
    const qreal lift = closed ? 0 : 1.5;
    path.moveTo(4.5, 7.5);
    path.lineTo(4.5, 4.5 - lift);
    // Half a circle from the left leg over the top to the right one. The closed leg then runs down
    // to 7.5, under the body that starts at 7 and is painted afterwards; the open one stops at
    // 4.5.
    path.arcTo(QRectF(4.5, 1.5 - lift, 6, 6), 180, -180);
    path.lineTo(10.5, closed ? 7.5 : 4.5);
    p.drawPath(path);
    p.setPen(InkPen(1.0));
    p.setBrush(closed ? kAmberDark : kGreen);
    p.drawRoundedRect(QRectF(2.5, 7, 10, 7), 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(7.5, 10.2), 1.1, 1.1);
  });
  // The bottom-left pixel again, as in ToolGlyph, set after the painting so that no stroke can
  // tint it.
  glyph.SetPixel(0, 14, RGBColor(face.red(), face.green(), face.blue()));
  return glyph;
}
