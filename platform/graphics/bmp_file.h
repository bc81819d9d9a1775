#pragma once
// BMP files. Saving writes the 14-byte file header, the 40-byte info header, for 1-bit a
// two-entry colour table, and the rows bottom-up padded to 4 bytes; the resolution fields
// are 0. Loading accepts the common variants and always yields a 24-bit or 1-bit bitmap.
//
// Failures: a file that cannot be opened "Cannot open file "%s". %s" (EFOpenError); one
// that cannot be created "Cannot create file "%s". %s" (EFCreateError), among them a name
// held by a folder, FIFO or device (refused without waiting on it); a write failing
// part-way "Stream write error" (EWriteError); a file that is not a valid BMP, or lies about
// its size, "Bitmap image is not valid" (EInvalidGraphic), as is a name that is no regular
// file (a FIFO or a device, refused without waiting on it); a genuine picture too large for
// this machine "Out of memory" (EOutOfMemory). Uncoded rows must all be in the file; a
// run-length coded picture may have at most 128 pixels for each byte of its coded data, or
// a megapixel. An empty bitmap is not saved: it raises EInvalidGraphic before any file is
// made.
#include <string_view>

#include "platform/graphics/bitmap.h"

// Paths are program paths (drive C: is mapped) or host paths.
Bitmap LoadBitmapFile(std::string_view path);
void SaveBitmapFile(const Bitmap& bitmap, std::string_view path);
