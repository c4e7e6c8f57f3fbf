#include "platform/files/binary_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

std::error_code SystemError(int value) { return {value, std::generic_category()}; }

// Why a file opened as fd cannot be read whole: a directory, or no regular
// file (a FIFO or a device, which would be waited on).
int RefusalOf(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return errno;
  if (S_ISDIR(info.st_mode)) return EISDIR;
  return S_ISREG(info.st_mode) ? 0 : ESPIPE;
}

}  // namespace

std::error_code ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Opened without waiting: a FIFO would keep open() waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  int reason = RefusalOf(fd);
  std::uint8_t block[4096];
  while (reason == 0) {
    const ssize_t count = ::read(fd, block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) reason = errno;
    if (count <= 0) break;
    bytes.insert(bytes.end(), block, block + count);
  }
  ::close(fd);
  if (reason != 0) bytes.clear();
  return reason != 0 ? SystemError(reason) : std::error_code{};
}

}  // namespace platform
