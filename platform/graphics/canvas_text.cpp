#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/raster.h"
#include "platform/rtl/errors.h"

int32_t FontPixelHeight(int32_t points) {
  if (points <= 0) points = 8;
  return int32_t((int64_t(points) * 96 + 36) / 72);
}

namespace {

void EnsureGuiApplication() {
  QCoreApplication* app = QCoreApplication::instance();
  if (qobject_cast<QGuiApplication*>(app)) return;
  if (app) throw Exception("Text drawing needs a Qt GUI application");
  // Logic code and tests run without windows: one offscreen application serves them until
  // the process ends.
  static int argc = 3;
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

// One glyph as coverage (0..255) relative to its pen position on the baseline, and the
// same thresholded at half coverage as runs per row for 1-bit targets.
struct GlyphMask {
  int32_t left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> coverage;
  struct Run {
    int32_t row, x0, x1;
  };
  std::vector<Run> runs;
};

// Glyphs are rendered once per font, size and glyph: the pitch pattern's labels at
// 4800 dpi are a thousand pixels high and repeat the same ten digits, and rendering their
// outlines again for every label would cost more than the whole rest of the pattern.
class GlyphCache {
 public:
  const GlyphMask& Get(const QRawFont& font, quint32 glyph) {
    Key key{font.familyName().toStdString(), font.styleName().toStdString(),
            font.pixelSize(), glyph};
    auto it = masks_.find(key);
    if (it != masks_.end()) return it->second;
    GlyphMask mask = Render(font, glyph);
    bytes_ += mask.coverage.size() + mask.runs.size() * sizeof(GlyphMask::Run);
    if (bytes_ > kBudget) {  // a bound, not a policy: the program uses a handful of fonts
      masks_.clear();
      bytes_ = mask.coverage.size() + mask.runs.size() * sizeof(GlyphMask::Run);
    }
    return masks_.emplace(std::move(key), std::move(mask)).first->second;
  }

 private:
  using Key = std::tuple<std::string, std::string, qreal, quint32>;
  static constexpr size_t kBudget = size_t(64) << 20;

  static GlyphMask Render(const QRawFont& font, quint32 glyph) {
    GlyphMask mask;
    const QPainterPath path = font.pathForGlyph(glyph);
    const QRectF bounds = path.boundingRect();
    if (path.isEmpty() || bounds.isEmpty()) return mask;
    mask.left = int32_t(std::floor(bounds.left()));
    mask.top = int32_t(std::floor(bounds.top()));
    mask.width = int32_t(std::ceil(bounds.right())) - mask.left;
    mask.height = int32_t(std::ceil(bounds.bottom())) - mask.top;
    QImage image(mask.width, mask.height, QImage::Format_Alpha8);
    image.fill(0);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.translate(-mask.left, -mask.top);
      painter.fillPath(path, Qt::black);
    }
    mask.coverage.resize(size_t(mask.width) * size_t(mask.height));
    for (int32_t r = 0; r < mask.height; ++r) {
      const uint8_t* line = image.constScanLine(r);
      std::copy(line, line + mask.width, mask.coverage.begin() + ptrdiff_t(r) * mask.width);
      for (int32_t c = 0; c < mask.width;) {
        while (c < mask.width && line[c] < 128) ++c;
        const int32_t start = c;
        while (c < mask.width && line[c] >= 128) ++c;
        if (c > start) mask.runs.push_back({r, start, c});
      }
    }
    return mask;
  }

  std::map<Key, GlyphMask> masks_;
  size_t bytes_ = 0;
};

GlyphCache& Glyphs() {
  static GlyphCache cache;
  return cache;
}

struct Cell {
  int32_t x0, y0, x1, y1;  // clipped to the bitmap; x1, y1 excluded
  bool Contains(int64_t x, int64_t y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// One glyph placed with its pen position at (penX, baseline), clipped to the cell.
void CompositeGlyph(Bitmap& bm, const GlyphMask& mask, int64_t penX, int64_t baseline,
                    const Cell& cell, const raster::Ink& ink) {
  const int64_t gx = penX + mask.left, gy = baseline + mask.top;
  if (bm.Format() == PixelFormat::Bits1) {
    for (const GlyphMask::Run& run : mask.runs) {
      const int64_t y = gy + run.row;
      if (y < cell.y0 || y >= cell.y1) continue;
      const int64_t a = std::max<int64_t>(gx + run.x0, cell.x0);
      const int64_t b = std::min<int64_t>(gx + run.x1, cell.x1);
      if (a < b) raster::PaintSpan(bm, int32_t(y), int32_t(a), int32_t(b), ink);
    }
    return;
  }
  const uint8_t ink3[3] = {ink.b, ink.g, ink.r};
  for (int32_t r = 0; r < mask.height; ++r) {
    const int64_t y = gy + r;
    if (y < cell.y0 || y >= cell.y1) continue;
    uint8_t* row = bm.ScanLine(int32_t(y));
    const uint8_t* cov = mask.coverage.data() + size_t(r) * size_t(mask.width);
    const int64_t c0 = std::max<int64_t>(0, cell.x0 - gx);
    const int64_t c1 = std::min<int64_t>(mask.width, cell.x1 - gx);
    for (int64_t c = c0; c < c1; ++c) {
      const unsigned a = cov[c];
      if (a == 0) continue;
      uint8_t* px = row + 3 * (gx + c);
      for (int k = 0; k < 3; ++k) px[k] = uint8_t((px[k] * (255 - a) + ink3[k] * a + 127) / 255);
    }
  }
}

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
  // The text's cell: its advance wide and the font's height high, clipped to the bitmap.
  // The background is painted over the cell, the glyphs are clipped to it.
  const Cell cell{int32_t(std::max<int64_t>(x, 0)), int32_t(std::max<int64_t>(y, 0)),
                  int32_t(std::min<int64_t>(int64_t(x) + metrics.horizontalAdvance(s), bm.Width())),
                  int32_t(std::min<int64_t>(int64_t(y) + metrics.height(), bm.Height()))};
  if (cell.x0 >= cell.x1 || cell.y0 >= cell.y1) return;
  if (brush.style == BrushStyle::Solid) {
    const raster::Ink background = raster::Resolve(bm, brush.color);
    for (int32_t row = cell.y0; row < cell.y1; ++row)
      raster::PaintSpan(bm, row, cell.x0, cell.x1, background);
  }

  // Qt lays the text out (shaping, kerning, fallback fonts); we place its glyphs.
  QTextLayout layout(s, qfont);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return;
  const raster::Ink ink = raster::Resolve(bm, font.color);
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      const GlyphMask& mask = Glyphs().Get(raw, indexes[i]);
      if (mask.width == 0) continue;
      const int64_t penX = int64_t(x) + std::llround(positions[i].x());
      const int64_t baseline = int64_t(y) + std::llround(positions[i].y());
      CompositeGlyph(bm, mask, penX, baseline, cell, ink);
    }
  }
}
