/*
 * Translates the controls' values into Qt's. Fonts depend on shared state: InsertFaceSubstitutes
 * fills Qt's process-wide substitution table and ToQFont reads it whenever a face is named, so the
 * filling has to come first. Bitmaps take two routes: WrapBitmap lays a QImage over the bitmap's
 * own rows, while TransparentImage builds new 32-bit rows that no longer depend on the bitmap.
 */
#include "platform/forms/qt_convert.h"

#include <QApplication>
#include <algorithm>
#include <initializer_list>

QStringList ToQList(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& s : items) list << ToQ(s);
  return list;
}

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb));
}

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
    // For MS Sans Serif the list becomes that name, Microsoft Sans Serif, Liberation Sans and so
    // on, with the desktop's family last. A face without substitutes gets just itself and the
    // desktop's.
    faces << QFont::substitutes(faces.front()) << f.family();
    f.setFamilies(faces);
  }
  // Qt refuses a pixel size of zero or less, so such a height becomes 1.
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
  return Qt::ArrowCursor;
}

Qt::Alignment ToQAlignment(TAlignment a) {
  switch (a) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

QImage WrapBitmap(const Bitmap& bitmap) {
  if (bitmap.Empty()) return QImage();
  if (bitmap.Format() == PixelFormat::Bits24) {
    return QImage(bitmap.Bits(), bitmap.Width(), bitmap.Height(),
                  static_cast<qsizetype>(bitmap.Stride()), QImage::Format_BGR888);
  }
  QImage image(bitmap.Bits(), bitmap.Width(), bitmap.Height(),
               static_cast<qsizetype>(bitmap.Stride()), QImage::Format_Mono);
  // A mono image stores only indexes, so the two colours are copied from the palette as it is now;
  // a later palette change does not reach this image.
  const TColor c0 = bitmap.PaletteEntry(0);
  const TColor c1 = bitmap.PaletteEntry(1);
  image.setColorTable({qRgb(RedOf(c0), GreenOf(c0), BlueOf(c0)),
                       qRgb(RedOf(c1), GreenOf(c1), BlueOf(c1))});
  return image;
}

QImage TransparentImage(const Bitmap& bitmap, TColor transparentColor) {
  if (bitmap.Empty()) return QImage();
  const int32_t w = bitmap.Width();
  const int32_t h = bitmap.Height();
  QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
  const TColor key = ColorToRGB(transparentColor);
  if (bitmap.Format() == PixelFormat::Bits24) {
    const uint8_t kr = RedOf(key), kg = GreenOf(key), kb = BlueOf(key);
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* src = bitmap.ScanLine(y);
      auto* dst = reinterpret_cast<uint32_t*>(out.scanLine(y));
      for (int32_t x = 0; x < w; ++x, src += 3) {
        const uint8_t b = src[0], g = src[1], r = src[2];
        // Alpha is either 0 or 255 here, so premultiplied and plain colour values are the same and
        // no channel needs scaling. A pixel of blue 1, green 2, red 3 becomes 0xFF030201; a match
        // becomes 0, fully transparent.
        dst[x] = (b == kb && g == kg && r == kr)
                     ? 0u
                     : 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
      }
    }
    return out;
  }
  // A 1-bit picture has two colours, so the key is tested once per palette entry instead of once
  // per pixel. If both entries equal the key, the whole picture is transparent.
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
    // The leftmost pixel sits in the highest bit. Pixel 10 is in byte 1 (10 >> 3) and is shifted
    // down by 7 - 2 = 5 before the mask leaves its index.
    for (int32_t x = 0; x < w; ++x) dst[x] = entry[(src[x >> 3] >> (7 - (x & 7))) & 1];
  }
  return out;
}
