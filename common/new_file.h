#pragma once
// Files that take their names only once they are complete, and room for them beforehand.
//
// A NewFile is made in the folder where it is to live, so that naming it is a link or a
// rename within one file system. Where the file system allows it (O_TMPFILE) the file has no
// name at all until then, so that a crash or a kill in the middle of a write leaves nothing
// behind. Elsewhere it has a hidden name of its own, ".parallor-<machine>-<process>-<n>.tmp",
// as has a file for the moment of a rename and the backup a save keeps until it is done;
// such names that a process of this machine no longer running left in a folder (it crashed)
// are removed whenever a new file is made there. Until it is named the file is removed
// again, whatever happens.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class NewFile {
 public:
  NewFile() = default;
  // An empty file in the host folder `folder`, mode 0666 less the umask, open for reading
  // and writing. When the folder takes no new file, Error() holds the reason.
  explicit NewFile(const std::string& folder);
  ~NewFile();
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&& other) noexcept;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  int Error() const { return error_; }
  int Fd() const { return fd_; }
  // A name by which writers that open files by name reach this very file.
  const std::string& Path() const { return path_; }

  // Each returns false with errno set when it fails.
  bool Sync();
  bool SetMode(mode_t mode);
  // Takes the name `target` (a host path in the same folder) if no file has it (EEXIST
  // otherwise). Nothing is flushed, as a rename over an existing name would.
  bool LinkAs(const std::string& target);
  // Takes the name `target` in one step, replacing whatever has it, as a rename does (a
  // free name is linked, as by LinkAs).
  bool MoveOver(const std::string& target);

 private:
  void Discard();

  int fd_ = -1;
  int error_ = 0;
  bool unnamed_ = false;
  std::string path_;  // /proc/self/fd/N, or the hidden name
};

// For tests: while it lives, new files get hidden names, as on a file system that cannot
// make a file without one.
class ScopedNamedNewFilesForTest {
 public:
  ScopedNamedNewFilesForTest();
  ~ScopedNamedNewFilesForTest();
  ScopedNamedNewFilesForTest(const ScopedNamedNewFilesForTest&) = delete;
  ScopedNamedNewFilesForTest& operator=(const ScopedNamedNewFilesForTest&) = delete;
};

// Exchange files (the view files and the resampled views): the rules by which a complete
// NewFile takes the place of `host` as a file written there directly would, with `name` (the
// program's name of it) for messages.
//
// ExchangeNameError: 0 when `host` may take the file, else the reason a direct write would
// fail with before its first byte (EISDIR for a folder, EACCES for a write-protected file).
int ExchangeNameError(const std::string& host);
// Puts `file` in place of `host`. A free name, or a file of one name that is ours, takes
// the new file (keeping the old one's permissions). A link, a file of several names or of
// another owner stays the file it is and is overwritten in place, only after room for the
// whole file has been set aside where the file system allows that. Raises
// "Cannot create file" with the reason, or "Stream write error".
void PutExchangeFileInPlace(NewFile& file, const std::string& host, const std::string& name);

// The bytes a BMP of w × h pixels at 24 bits takes (headers and padded rows).
uint64_t Bmp24FileBytes(int64_t width, int64_t height);

// Refuses with the platform's "Disk full" (EInOutError), before anything is written, when
// files of these sizes do not fit into their host folders' file systems: each file rounded
// up to whole blocks, plus 1/128 for the file system's own blocks and 16 MiB that the drive
// keeps free for the settings files and everything else. Folders that do not exist are
// left to the writes, which fail in their turn with their own messages. Files that will be
// replaced count in full: the old ones are removed only once the new ones are complete.
struct PlannedFile {
  std::string folder;  // host path
  uint64_t bytes = 0;
};
void RequireRoomFor(const std::vector<PlannedFile>& files);

// For tests: while it lives, every file system has `bytes` free.
class ScopedFreeBytesForTest {
 public:
  explicit ScopedFreeBytesForTest(uint64_t bytes);
  ~ScopedFreeBytesForTest();
  ScopedFreeBytesForTest(const ScopedFreeBytesForTest&) = delete;
  ScopedFreeBytesForTest& operator=(const ScopedFreeBytesForTest&) = delete;
};

// A hidden name in `folder` that a NewFile would have, for other files kept for a moment.
std::string HiddenNameIn(const std::string& folder);

// The folder part of a host path ("." for a bare name).
std::string FolderOf(const std::string& host);
