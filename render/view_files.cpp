#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/fixed4.h"
#include "common/parallel.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "render/views.h"

namespace {

// One view file: the view, its name, and a file beside it that the view is written to
// first, so that all files can be written at once and still appear one after another.
struct ViewFile {
  const Bitmap* view = nullptr;
  std::string name;    // as the program names it, for messages
  std::string host;    // where it lies on this machine
  std::string beside;  // the file written first, in the same folder
  bool written = false;
};

std::string BesideName(const std::string& host) {
  const size_t slash = host.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : host.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? host : host.substr(slash + 1);
  return folder + "." + file + "." + std::to_string(::getpid()) + ".part";
}

// Puts the finished file in place of `file.name`, failing as writing it there would. False
// when it cannot be put there by a rename (the name is a link, or a file of another owner):
// then the caller writes the file under its name itself.
bool PutInPlace(const ViewFile& file) {
  struct stat existing;
  const bool exists = ::lstat(file.host.c_str(), &existing) == 0;
  if (exists && (!S_ISREG(existing.st_mode) || existing.st_nlink != 1 ||
                 existing.st_uid != ::geteuid()))
    return false;
  // The name must take a write as the direct write would have: a write-protected file or a
  // name that is a folder fails here with the same reason.
  const int fd = ::open(file.host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw EFCreateError(file.name, errno);
  ::close(fd);
  // A replaced file keeps its permissions, as a file rewritten in place does.
  if (exists) ::chmod(file.beside.c_str(), existing.st_mode & 07777);
  return ::rename(file.beside.c_str(), file.host.c_str()) == 0;
}

}  // namespace

void WriteViewFiles(Tviews& views, const ViewFileSettings& settings) {
  const int32_t points =
      int32_t(RoundHalfEven(static_cast<long double>(settings.frameWidth) / 20.0L));
  if (settings.memoOn) {
    for (Bitmap& view : views) {
      // The same text, place and size on every view, so that it prints without depth.
      Canvas canvas(view);
      canvas.font.size = points;
      canvas.brush.style = BrushStyle::Solid;
      canvas.brush.color = clWhite;
      canvas.TextOut(1, 1, settings.memoText);
    }
  }

  // The files in the order they are due: view 1 into the data folder, then into c:\sphoto,
  // then view 2, and so on.
  std::vector<ViewFile> files;
  files.reserve(2 * views.size());
  for (size_t i = 0; i < views.size(); ++i) {
    const int n = int(i) + 1;
    for (std::string name : {DataViewFileName(settings.workFolder, n), ExchangeViewFileName(n)}) {
      ViewFile file;
      file.view = &views[i];
      file.host = HostPath(name);
      file.name = std::move(name);
      file.beside = BesideName(file.host);
      files.push_back(std::move(file));
    }
  }

  // All files at once, each beside its name. One that fails here is written again under its
  // name below, in its turn, and fails there as it would have.
  ParallelTasks(int64_t(files.size()), [&](int64_t i) {
    ViewFile& file = files[size_t(i)];
    try {
      SaveBitmapFile(*file.view, file.beside);
      file.written = true;
    } catch (...) {
      ::unlink(file.beside.c_str());
    }
  });

  // Then each in its turn takes its name. A failure ends the writing there: the files before
  // it are in place, it raises, and none after it appears.
  size_t next = 0;
  try {
    for (; next < files.size(); ++next) {
      ViewFile& file = files[next];
      if (file.written && PutInPlace(file)) continue;
      if (file.written) ::unlink(file.beside.c_str());
      file.written = false;
      SaveBitmapFile(*file.view, file.name);
    }
  } catch (...) {
    for (size_t i = next; i < files.size(); ++i)
      if (files[i].written) ::unlink(files[i].beside.c_str());
    throw;
  }
}
