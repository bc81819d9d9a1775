/*
 * Builds the names of the view files and of a path file's companion picture by joining text, with
 * one helper giving the three kinds of view file their common form.
 */
#include "common/path_names.h"

#include "platform/rtl/file_system.h"

namespace {

// The backslash is added here, so `folder` must come without one at its end: "c:\sphoto", 'x' and
// 3 give "c:\sphoto\x3.bmp".
std::string ViewFile(std::string_view folder, char kind, int view) {
  std::string name(folder);
  name += '\\';
  name += kind;
  name += std::to_string(view);
  name += ".bmp";
  return name;
}

}  // namespace

std::string DataFolderPath(std::string_view workFolder) {
  std::string path = "c:\\";
  path += workFolder;
  return path;
}

std::string DataViewFileName(std::string_view workFolder, int view) {
  return ViewFile(DataFolderPath(workFolder), 'x', view);
}

std::string ExchangeViewFileName(int view) { return ViewFile(kExchangeFolder, 'x', view); }

std::string ResampledViewFileName(std::string_view workFolder, int view) {
  return ViewFile(DataFolderPath(workFolder), 'v', view);
}

std::string CompanionPictureName(std::string_view pathFileName) {
  return ChangeFileExt(pathFileName, "_vrex.bmp");
}
