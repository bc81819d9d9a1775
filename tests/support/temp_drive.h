#pragma once
// A fresh, empty drive C: in a temporary folder for one test; removed afterwards.
#include <string>

class TempDrive {
 public:
  TempDrive();
  ~TempDrive();
  TempDrive(const TempDrive&) = delete;
  TempDrive& operator=(const TempDrive&) = delete;

  // The host folder standing for drive C:.
  const std::string& Root() const { return root_; }
  // The host path of a program path such as "c:\vrex_kx\dev3d.cfg".
  std::string Host(const std::string& programPath) const;

  // Whole-file helpers for byte-exact checks.
  static std::string ReadAll(const std::string& hostPath);
  static void WriteAll(const std::string& hostPath, const std::string& bytes);

 private:
  std::string root_;
};
