#pragma once
// The controls' values as Qt's: texts, colours, faces, cursors, alignment and the pictures
// of bitmaps. For the window layer itself; the program's own code outside platform/forms
// never includes it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/forms/control_types.h"
#include "platform/graphics/bitmap.h"

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }
QStringList ToQList(const std::vector<std::string>& items);

QColor ToQColor(TColor color);
QFont ToQFont(const ControlFont& font);
// The forms name Windows faces, and their texts are laid out for those faces' widths. Qt is
// told faces of the same widths to take in their place; Application::Initialize does this.
void InsertFaceSubstitutes();
Qt::CursorShape ToQCursor(TCursor cursor);
// A one-line text placed in its control: centred vertically.
Qt::Alignment ToQAlignment(TAlignment alignment);

// The picture of a bitmap for painting. 24-bit and 1-bit pictures share the bitmap's
// memory (valid while the bitmap lives unchanged in size); a transparent colour gives a
// separate picture whose pixels of that colour are fully transparent.
QImage WrapBitmap(const Bitmap& bitmap);
QImage TransparentImage(const Bitmap& bitmap, TColor transparentColor);
