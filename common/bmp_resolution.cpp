#include "common/bmp_resolution.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"

int32_t PixelsPerMetre(Fixed4 ppi) {
  return static_cast<int32_t>(RoundHalfEven(ppi.ToReal() * 100.0L / 2.5406L));
}

namespace {

// The file and info headers end here; the resolution fields lie inside the info header.
constexpr size_t kHeadersEnd = 14 + 40;

// Whether the first bytes are those of a BMP whose info header holds resolution fields:
// the "BM" signature, an info header of at least 40 bytes, and the file that long.
bool HasBmpHeaders(const unsigned char* head, size_t length) {
  if (length < kHeadersEnd || head[0] != 'B' || head[1] != 'M') return false;
  const uint32_t infoSize = uint32_t(head[14]) | uint32_t(head[15]) << 8 |
                            uint32_t(head[16]) << 16 | uint32_t(head[17]) << 24;
  return infoSize >= 40 && 14 + uint64_t{infoSize} <= length;
}

}  // namespace

void WriteBmpResolution(std::string_view fileName, Fixed4 ppi) {
  const std::string host = HostPath(fileName);
  const int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(std::string(fileName), errno);
  // The headers are checked before anything is written: a short file would grow and any
  // other file would be damaged, and either would pass as saved.
  unsigned char head[kHeadersEnd];
  struct stat st {};
  const ssize_t got = ::pread(fd, head, sizeof head, 0);
  if (got != static_cast<ssize_t>(sizeof head) || ::fstat(fd, &st) != 0 ||
      !HasBmpHeaders(head, size_t(st.st_size))) {
    ::close(fd);
    throw EInvalidGraphic();
  }
  const uint32_t value = static_cast<uint32_t>(PixelsPerMetre(ppi));
  unsigned char field[8];
  for (int i = 0; i < 4; ++i) field[i] = field[4 + i] = static_cast<unsigned char>(value >> (8 * i));
  const ssize_t written = ::pwrite(fd, field, sizeof field, 38);
  const bool closed = ::close(fd) == 0;
  if (written != static_cast<ssize_t>(sizeof field) || !closed) throw EWriteError();
}
