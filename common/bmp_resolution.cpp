#include "common/bmp_resolution.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/rtl/drive.h"
#include "platform/rtl/errors.h"

int32_t PixelsPerMetre(Fixed4 ppi) {
  return static_cast<int32_t>(RoundHalfEven(ppi.ToReal() * 100.0L / 2.5406L));
}

void WriteBmpResolution(std::string_view fileName, Fixed4 ppi) {
  const std::string host = HostPath(fileName);
  int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(std::string(fileName), errno);
  const uint32_t value = static_cast<uint32_t>(PixelsPerMetre(ppi));
  unsigned char field[8];
  for (int i = 0; i < 4; ++i) field[i] = field[4 + i] = static_cast<unsigned char>(value >> (8 * i));
  const ssize_t written = ::pwrite(fd, field, sizeof field, 38);
  const bool closed = ::close(fd) == 0;
  if (written != static_cast<ssize_t>(sizeof field) || !closed) throw EWriteError();
}
