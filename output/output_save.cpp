/*
 * Saves a picture in two stages: the whole file is built under a temporary name, then renamed over
 * the destination. SaveOutputPicture has ReplacedFile resolve links first, because a rename onto a
 * link would replace the link itself. Once the temporary file exists, PendingFile owns its name
 * and unlinks it on any exit by exception until Kept is called. The pixels go in before the
 * resolution, and the rename comes last.
 */
#include "output/output_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/bmp_resolution.h"
#include "platform/graphics/bmp_file.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"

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

mode_t NewFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Removes the unfinished file unless it has been moved into place.
class PendingFile {
 public:
  explicit PendingFile(std::string path) : path_(std::move(path)) {}
  ~PendingFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void Kept() { path_.clear(); }

 private:
  std::string path_;
};

}  // namespace

void SaveOutputPicture(const Bitmap& picture, std::string_view fileName, Fixed4 ppi) {
  const std::string name(fileName);
  const std::string target = ReplacedFile(HostPath(fileName));
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);

  // A hidden name in the same folder, so that the move is a rename within one file system.
  std::string pattern = folder + (folder == "." ? "/." : ".") + base + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw EFCreateError(name, errno);
  ::close(fd);
  PendingFile pending(pattern);

  // mkstemp creates its file for the owner alone, so the final permissions have to be set
  // explicitly before the rename.
  struct stat old;
  const mode_t mode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                          ? (old.st_mode & 07777)
                          : NewFileMode();
  try {
    SaveBitmapFile(picture, pending.path());
  } catch (const EFCreateError&) {
    throw EFCreateError(name, errno);
  }
  WriteBmpResolution(pending.path(), ppi);
  ::chmod(pending.path().c_str(), mode);
  if (::rename(pending.path().c_str(), target.c_str()) != 0) throw EFCreateError(name, errno);
  pending.Kept();
}
