#pragma once
// JPEG decoding through libjpeg (release 6b interface): full size, floating-point inverse
// DCT, fancy upsampling, block smoothing. A colour picture gives 24-bit colour; a grey one
// is reduced to 236 grey levels by libjpeg's one-pass quantizer with Floyd-Steinberg
// dithering, then made 24-bit; a CMYK or YCCK one is converted to colour (its values
// taken as Adobe's inverted ones when the file carries Adobe's marker, as nearly all such
// files do).
//
// Failures: a file that cannot be opened "Cannot open file "%s". %s" (EFOpenError); a
// file libjpeg cannot decode "JPEG error #%d" with libjpeg's message number (EJPEG, a
// picture error: 53 for a file that does not begin with a JPEG start-of-image marker).
// A file whose data ends before its picture does (a progressive one included: cut between
// two scans or in a scan's tail), or that declares a picture far larger than its data could
// hold (more than 64 pixels for each byte of the file, beyond 4 megapixels), fails with
// number 43, libjpeg's "premature end of input"; so does a name that is no regular file (a
// FIFO or a device, refused without waiting on it). A genuine picture too large for this
// machine raises EOutOfMemory ("Out of memory").
#include <string_view>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/errors.h"

class EJPEG : public EInvalidGraphic {
 public:
  explicit EJPEG(int code) : EInvalidGraphic("JPEG error #" + std::to_string(code)), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// Paths are program paths (drive C: is mapped) or host paths.
Bitmap LoadJpegFile(std::string_view path);
