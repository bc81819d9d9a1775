#pragma once
// A fresh, empty drive C: in a scratch folder of its own, for one test, one benchmark or a
// fuzz target's process; removed afterwards.
#include <filesystem>
#include <string>

#include "testing/scratch_folder.h"

class TempDrive {
 public:
  // In the system's temporary folder, or in `base` (ScratchFolder::MemoryBase(), …).
  explicit TempDrive(const std::filesystem::path& base = ScratchFolder::TempBase(),
                     const std::string& prefix = "parallor-drive");
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // Makes this drive the process's drive C: again, where another was made since.
  void Select() const;

  // The host folder standing for drive C:.
  const std::string& Root() const { return root_; }
  // The host path of a program path such as "c:\vrex_kx\dev3d.cfg".
  std::string Host(const std::string& programPath) const;

  // Whole-file helpers for byte-exact checks.
  static std::string ReadAll(const std::string& hostPath);
  static void WriteAll(const std::string& hostPath, const std::string& bytes);

 private:
  ScratchFolder folder_;
  std::string root_;
};
