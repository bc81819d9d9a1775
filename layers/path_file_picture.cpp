#include "layers/path_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "common/new_file.h"
#include "common/path_names.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/drive.h"

namespace {

// 16 megapixels: 48 MB once made 24-bit, from a 1-bit file of 2 MB.
constexpr int64_t kLargestOneBitCompanion = int64_t(1) << 24;

}  // namespace

// Both files are written as new files first and take the chosen names only when both are
// complete: a save that fails anywhere leaves the pair saved before whole, never a new
// picture beside an old or half-written text file, and nothing of its own behind. Each
// name is replaced as it stands: a link there becomes the new file.
void SavePathFile(std::string_view fileName, const Bitmap& workPicture,
                  const PathFileSetup& setup, const MarkerDepths& markerDepth,
                  const Tnlayer& layerPaths) {
  const std::string pictureName = CompanionPictureName(fileName);
  const std::string pictureTarget = HostPath(pictureName);
  NewFile picture(FolderOf(pictureTarget));
  if (picture.Error()) throw EFCreateError(pictureName, picture.Error());
  try {
    SaveBitmapFile(workPicture, picture.Path());
  } catch (const EFCreateError&) {
    throw EFCreateError(pictureName, errno);
  }
  // What was written reaches the disk before it takes the old name, so that a crash
  // leaves the old file or the new one, never a part of it.
  if (!picture.Sync()) throw EWriteError();

  const std::string textTarget = HostPath(fileName);
  NewFile text(FolderOf(textTarget));
  if (text.Error()) throw EInOutError(EInOutError::CodeFromErrno(text.Error(), true));
  WritePathText(text.Path(), setup, markerDepth, layerPaths);
  if (!text.Sync()) throw EInOutError(EInOutError::CodeFromErrno(errno, true));

  // The old picture keeps a second name until the text file has its name too, so that a
  // failure between the two moves can put it back. Where the file system cannot link,
  // the two moves follow each other without that net.
  const bool hadPicture = ::access(pictureTarget.c_str(), F_OK) == 0;
  std::string backup = hadPicture ? HiddenNameIn(FolderOf(pictureTarget)) : std::string();
  if (!backup.empty() && ::link(pictureTarget.c_str(), backup.c_str()) != 0) backup.clear();
  auto dropBackup = [&] {
    if (!backup.empty()) ::unlink(backup.c_str());
  };
  if (!picture.MoveOver(pictureTarget)) {
    const int err = errno;
    dropBackup();
    throw EFCreateError(pictureName, err);
  }
  if (!text.MoveOver(textTarget)) {
    const int err = errno;
    if (!backup.empty()) ::rename(backup.c_str(), pictureTarget.c_str());
    else if (!hadPicture) ::unlink(pictureTarget.c_str());
    throw EInOutError(EInOutError::CodeFromErrno(err, true));
  }
  dropBackup();
}

PathFileContents LoadPathFile(std::string_view fileName) {
  Bitmap picture = LoadBitmapFile(CompanionPictureName(fileName));
  // The program saves the working picture with 24 bits. A 1-bit picture in its place
  // would grow 24 times over in memory; it is made 24-bit only up to the size of a small
  // working picture.
  if (picture.Format() == PixelFormat::Bits1 &&
      int64_t(picture.Width()) * picture.Height() > kLargestOneBitCompanion)
    throw EInvalidPathFile("its picture is a 1-bit picture of " + std::to_string(picture.Width()) +
                           " x " + std::to_string(picture.Height()) +
                           " pixels; a picture of more than " +
                           std::to_string(kLargestOneBitCompanion) + " pixels must be 24-bit");
  picture.SetFormat(PixelFormat::Bits24);
  PathFileContents c = ReadPathText(fileName);
  c.Picture = std::move(picture);
  return c;
}
