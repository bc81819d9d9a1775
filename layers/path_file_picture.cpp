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
#include "platform/rtl/file_system.h"

namespace {

// 16 megapixels: 48 MB once made 24-bit, from a 1-bit file of 2 MB.
constexpr int64_t kLargestOneBitCompanion = int64_t(1) << 24;
// The same bound holds for a run-length coded companion, which a few megabytes of runs can
// make into gigabytes of pixels.
constexpr int64_t kLargestCodedCompanion = kLargestOneBitCompanion;

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The program saves companions as plain 24-bit pictures. Before the picture is loaded, its
// header tells whether it is run-length coded (BI_RLE8, BI_RLE4) and how large it claims to
// be; one beyond the bound is refused before anything is allocated for it. A file whose
// header cannot be read is left to the loader, which names what is wrong with it.
void RefuseLargeCodedCompanion(const std::string& pictureName) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(HostPath(pictureName), size);
  if (fd < 0) return;
  uint8_t head[34] = {};
  const int64_t got = ReadUpTo(fd, head, sizeof head);
  ::close(fd);
  if (got < int64_t(sizeof head) || head[0] != 'B' || head[1] != 'M') return;
  const uint32_t infoSize = Le32(head + 14), compression = Le32(head + 30);
  if (infoSize < 40 || (compression != 1 && compression != 2)) return;
  const int64_t width = int32_t(Le32(head + 18)), height = int32_t(Le32(head + 22));
  const int64_t w = width < 0 ? -width : width, h = height < 0 ? -height : height;
  if (w * h <= kLargestCodedCompanion) return;
  throw EInvalidPathFile("its picture is a run-length coded picture of " + std::to_string(w) +
                         " x " + std::to_string(h) + " pixels; a picture of more than " +
                         std::to_string(kLargestCodedCompanion) + " pixels must be 24-bit");
}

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
  const std::string textTarget = HostPath(fileName);
  // A folder, a FIFO or a device under either name is refused before anything is written:
  // the rename at the end would replace it rather than fail.
  if (!RegularFileOrMissing(pictureTarget)) throw EFCreateError(pictureName, errno);
  if (!RegularFileOrMissing(textTarget)) throw EInOutError(EInOutError::CodeFromErrno(errno, true));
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
  RefuseLargeCodedCompanion(CompanionPictureName(fileName));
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
