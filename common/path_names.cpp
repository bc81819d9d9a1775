#include "common/path_names.h"

#include "platform/rtl/file_system.h"

std::string CompanionPictureName(std::string_view pathFileName) {
  return ChangeFileExt(pathFileName, "_vrex.bmp");
}
