#include "platform/files/binary_file_reader.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace platform {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::error_code SystemError(int value) { return {value, std::generic_category()}; }

}  // namespace

std::error_code ReadBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return SystemError(errno);
  struct stat info {};
  if (fstat(fileno(file.get()), &info) == 0 && S_ISDIR(info.st_mode)) return SystemError(EISDIR);
  std::uint8_t block[4096];
  std::size_t count = 0;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0) bytes.insert(bytes.end(), block, block + count);
  if (std::ferror(file.get())) {
    bytes.clear();
    return SystemError(EIO);
  }
  return {};
}

}  // namespace platform
