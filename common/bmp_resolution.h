#pragma once
#include <string_view>

#include "common/fixed4.h"

// Pixels per metre as the program writes them: Round(ppi × 100 / 2.5406).
int32_t PixelsPerMetre(Fixed4 ppi);

// Sets both pixels-per-metre fields (file offsets 38 and 42) of a saved BMP file; nothing
// else in the file is touched. A file that cannot be opened raises EFOpenError; a file that
// is not a BMP with a file header and an info header of at least 40 bytes raises
// EInvalidGraphic ("Bitmap image is not valid") and is left as it was; a failed write
// raises EWriteError.
void WriteBmpResolution(std::string_view fileName, Fixed4 ppi);
