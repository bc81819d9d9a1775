#include "layers/path_file.h"

#include <utility>

#include "common/path_names.h"
#include "platform/graphics/bmp_file.h"

void SavePathFile(std::string_view fileName, const Bitmap& workPicture,
                  const PathFileSetup& setup, const MarkerDepths& markerDepth,
                  const Tnlayer& layerPaths) {
  SaveBitmapFile(workPicture, CompanionPictureName(fileName));
  WritePathText(fileName, setup, markerDepth, layerPaths);
}

PathFileContents LoadPathFile(std::string_view fileName) {
  Bitmap picture = LoadBitmapFile(CompanionPictureName(fileName));
  picture.SetFormat(PixelFormat::Bits24);
  PathFileContents c = ReadPathText(fileName);
  c.Picture = std::move(picture);
  return c;
}
