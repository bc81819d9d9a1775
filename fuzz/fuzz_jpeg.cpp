// The JPEG loader (the program writes no JPEG, so there is no round trip): a picture it
// loads is a 24-bit one of the size the file declares, and it saves and loads as a BMP.
#include "fuzz/fuzz_support.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/jpeg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz::Put("c:\\in.jpg", data, size);
  Bitmap picture;
  if (!fuzz::Attempt([&] { picture = LoadJpegFile(in); })) return 0;
  fuzz::Require(picture.Format() == PixelFormat::Bits24 && !picture.Empty(), "a 24-bit picture");
  SaveBitmapFile(picture, "c:\\out.bmp");
  fuzz::Require(fuzz::SamePicture(picture, LoadBitmapFile("c:\\out.bmp")), "BMP save and load");
  return 0;
}
