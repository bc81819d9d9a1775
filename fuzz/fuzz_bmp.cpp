// The BMP loader; every picture it loads must come back the same through the BMP writer.
#include "fuzz/fuzz_support.h"
#include "platform/graphics/bmp_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = fuzz::Put("c:\\in.bmp", data, size);
  Bitmap picture;
  if (!fuzz::Attempt([&] { picture = LoadBitmapFile(in); })) return 0;
  SaveBitmapFile(picture, "c:\\out.bmp");
  fuzz::Require(fuzz::SamePicture(picture, LoadBitmapFile("c:\\out.bmp")), "BMP save and load");
  return 0;
}
