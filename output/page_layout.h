#pragma once
// Where the output goes on the printed page: the page preview at 25 pixels per inch and the
// rectangle in printer dots that prints the picture at its physical size, centred on the
// printable area. All of it from plain numbers, so that it is tested without a printer.
#include <cstdint>

#include "common/fixed4.h"
#include "platform/graphics/geometry.h"

// The page preview window's outer size, which the page picture is centred in.
inline constexpr int32_t kPreviewWindowWidth = 485;
inline constexpr int32_t kPreviewWindowHeight = 492;

struct PagePreview {
  Rect image;    // the page picture's place and size in the window
  Rect outline;  // the picture's outline on the page picture, right and bottom excluded
  bool sizeOver = false;  // the picture exceeds the printable area by more than an inch
};

// pageWidth × pageHeight: the printable area in dots at printerDpi; pictureWidth ×
// pictureHeight: the output picture in pixels at outputPpi.
PagePreview PagePreviewLayout(int32_t pageWidth, int32_t pageHeight, Fixed4 printerDpi,
                              int32_t pictureWidth, int32_t pictureHeight, Fixed4 outputPpi);

// The rectangle, in dots from the top-left corner of the printable area (right and bottom
// excluded), that the picture is stretched into: its physical size, centred; a picture
// larger than the area reaches equally beyond it on both sides.
Rect PrintRectangle(int32_t pageWidth, int32_t pageHeight, Fixed4 printerDpi,
                    int32_t pictureWidth, int32_t pictureHeight, Fixed4 outputPpi);
