#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <string>
#include <vector>

#include "common/fixed4.h"
#include "common/bmp24_file.h"
#include "common/new_file.h"
#include "common/parallel.h"
#include "platform/graphics/bmp_file.h"
#include "platform/graphics/canvas.h"
#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"
#include "render/views.h"

namespace {

// One view file: the view, its names, and the new file it is written into first, which
// takes the name only once it is complete.
struct ViewFile {
  const Bitmap* view = nullptr;
  std::string name;  // as the program names it, for messages
  std::string host;  // where it lies on this machine
  NewFile file;
  std::exception_ptr failure;  // why the new file could not be made or written
};

}  // namespace

void ReplacedFiles::Hold(const std::string& host) {
  // A path descriptor: it needs no permission, opens nothing that could block and leaves
  // the file as it is; it only keeps the file from being freed.
  const int fd = ::open(host.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) fds_.push_back(fd);
}

void ReplacedFiles::Release() noexcept {
  std::vector<int> fds = std::move(fds_);
  fds_.clear();
  auto close = [&](int64_t i) { ::close(fds[size_t(i)]); };
  try {
    ParallelTasks(int64_t(fds.size()), close);
  } catch (...) {
    for (int fd : fds) ::close(fd);
  }
}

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
  std::vector<ViewFile> files(2 * views.size());
  std::vector<PlannedFile> planned;
  for (size_t i = 0; i < views.size(); ++i) {
    const int n = int(i) + 1;
    const std::string names[2] = {DataViewFileName(settings.workFolder, n), ExchangeViewFileName(n)};
    for (int k = 0; k < 2; ++k) {
      ViewFile& file = files[2 * i + size_t(k)];
      file.view = &views[i];
      file.name = names[k];
      file.host = HostPath(names[k]);
      if (!views[i].Empty())
        planned.push_back({FolderOf(file.host), Bmp24FileBytes(views[i].Width(), views[i].Height())});
    }
  }
  // All of them must fit before the first byte is written.
  RequireRoomFor(planned);

  // All files at once, each into a new file of its folder that has no name yet.
  ParallelTasks(int64_t(files.size()), [&](int64_t i) {
    ViewFile& file = files[size_t(i)];
    try {
      file.file = NewFile(FolderOf(file.host));
      if (file.file.Error()) throw EFCreateError(file.name, file.file.Error());
      // A 24-bit view goes straight through the new file's descriptor; any other picture
      // through the platform's writer.
      if (file.view->Format() == PixelFormat::Bits24 && !file.view->Empty()) {
        if (!WriteBmp24(file.file.Fd(), *file.view)) throw EWriteError();
      } else {
        try {
          SaveBitmapFile(*file.view, file.file.Path());
        } catch (const EFCreateError&) {
          throw EFCreateError(file.name, errno);
        }
      }
    } catch (...) {
      file.failure = std::current_exception();
      file.file = NewFile();
    }
  });

  // Then each in its turn takes its name, failing as writing it there would have. A
  // failure ends the writing there: the files before it are in place, it raises, and none
  // after it appears; the new files not named vanish with them.
  ReplacedFiles replaced;
  for (const ViewFile& file : files) replaced.Hold(file.host);
  for (ViewFile& file : files) {
    // An empty view is refused before any file is opened, as its direct write would be.
    if (file.view->Empty() && file.failure) std::rethrow_exception(file.failure);
    if (const int err = ExchangeNameError(file.host)) throw EFCreateError(file.name, err);
    if (file.failure) std::rethrow_exception(file.failure);
    PutExchangeFileInPlace(file.file, file.host, file.name);
  }
}
