#pragma once
// The floors of steps that read and write files: the plain system calls that move the same
// bytes, one file after another on one thread (or each file on its own processor, for the
// floors of all cores: bench/support/all_cores.h), from and into buffers already in memory.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench_floor {

// Writes `bytes` bytes from `buffer` into a new file `path` (replacing it) and closes it.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& buffer, size_t bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::write(fd, buffer.data() + done, bytes - done);
    if (n <= 0) std::abort();
    done += size_t(n);
  }
  if (::close(fd) != 0) std::abort();
}

// Reads the whole file `path` into `buffer` (grown as needed); returns its size.
inline size_t ReadFile(const std::string& path, std::vector<uint8_t>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size < 0) std::abort();
  if (buffer.size() < size_t(size)) buffer.resize(size_t(size));
  size_t done = 0;
  while (done < size_t(size)) {
    const ssize_t n = ::pread(fd, buffer.data() + done, size_t(size) - done, off_t(done));
    if (n <= 0) std::abort();
    done += size_t(n);
  }
  ::close(fd);
  return size_t(size);
}

// Writes `bytes` into a new file `path` (replacing it) with one plain fwrite.
inline void FwriteFile(const std::string& path, const std::vector<char>& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
  std::fclose(out);
}

// The bytes of a 24-bit BMP file of w × h pixels.
inline size_t BmpFileBytes(int64_t w, int64_t h) { return 54 + size_t((3 * w + 3) / 4 * 4) * size_t(h); }

}  // namespace bench_floor
