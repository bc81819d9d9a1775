#pragma once
// A folder of its own for a test's, a benchmark's or a fuzz target's files, removed with
// everything in it when it goes. A program that may end by a signal or std::exit (a
// benchmark that aborts, a run stopped with Ctrl-C) calls RemoveScratchFoldersAlsoOnFailure()
// once, so that its folders go then too: an aborted run must not leave hundreds of
// megabytes in shared memory.
#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  // `prefix` names the folder, followed by six random characters, in `base`.
  explicit ScratchFolder(const std::string& prefix, const std::filesystem::path& base = TempBase());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Path(const char* name) const { return (path_ / name).string(); }

  // The system's temporary folder.
  static std::filesystem::path TempBase();
  // Memory (/dev/shm when there is one, else the temporary folder), so that write-back to a
  // disk of one run's files does not land on whichever run comes next.
  static std::filesystem::path MemoryBase();
  // The folder of the running program, which lies in the build folder: a disk.
  static std::filesystem::path ProgramBase();

 private:
  std::filesystem::path path_;
};

// Removes every scratch folder of this process also when it ends by std::exit or by a
// fatal or stopping signal (abort, a crash, Ctrl-C, kill), then ends as it would have.
// Not for programs whose sanitizers or fuzzer own the crash signals.
void RemoveScratchFoldersAlsoOnFailure();
