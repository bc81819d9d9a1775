#include "output/output_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/bmp_resolution.h"
#include "common/bmp24_file.h"
#include "common/new_file.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "platform/rtl/file_system.h"

namespace {

// The file a save replaces: a link's target rather than the link itself.
std::string ReplacedFile(const std::string& host) {
  std::string path = host;
  // The limit of 40 hops ends a cycle of links; the path reached by then is returned.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> target(size_t(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size() - 1);
    if (n < 0) return path;
    std::string next(target.data(), size_t(n));
    // A relative target counts from the link's own folder: /a/link pointing to b.bmp becomes
    // /a/b.bmp.
    if (next.empty() || next[0] != '/') {
      const size_t slash = path.rfind('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = next;
  }
  return path;
}

}  // namespace

void SaveOutputPicture(const Bitmap& picture, std::string_view fileName, Fixed4 ppi) {
  const std::string name(fileName);
  const std::string target = ReplacedFile(HostPath(fileName));
  // The rename at the end would replace a FIFO or a device rather than fail on it.
  if (!RegularFileOrMissing(target)) throw EFCreateError(name, errno);

  // In the same folder, so that taking the name is a link or a rename within one file
  // system; until then the file has no name where the file system allows it.
  NewFile file(FolderOf(target));
  if (file.Error()) throw EFCreateError(name, file.Error());

  struct stat old;
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (picture.Format() == PixelFormat::Bits24 && !picture.Empty()) {
    // Through the new file's descriptor: no second open with truncation, whose close some
    // file systems answer with a flush of the whole file.
    if (!WriteBmp24(file.Fd(), picture)) throw EWriteError();
  } else {
    try {
      SaveBitmapFile(picture, file.Path());
    } catch (const EFCreateError&) {
      throw EFCreateError(name, errno);
    }
  }
  WriteBmpResolution(file.Path(), ppi);
  // A replaced file keeps its permissions; a new one has those of any new file.
  if (replacing && S_ISREG(old.st_mode)) file.SetMode(old.st_mode & 07777);
  if (!file.MoveOver(target)) throw EFCreateError(name, errno);
}
