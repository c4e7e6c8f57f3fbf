#include "ui/streams/file_byte_source.h"

#include <cerrno>

namespace ui {

FileByteSource::FileByteSource(const std::string& path) {
  errno = 0;
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (file_ == nullptr) {
    openError_ = errno != 0 ? errno : EIO;
    return;
  }
  // A directory opens on Linux but cannot be read; measure and probe once.
  if (std::fseek(file_.get(), 0, SEEK_END) != 0) {
    openError_ = errno != 0 ? errno : EIO;
    file_.reset();
    return;
  }
  const long end = std::ftell(file_.get());
  if (end < 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
    openError_ = errno != 0 ? errno : EIO;
    file_.reset();
    return;
  }
  size_ = static_cast<std::uint64_t>(end);
}

std::size_t FileByteSource::Read(std::span<std::uint8_t> buffer) {
  if (file_ == nullptr) return 0;
  const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file_.get());
  if (count < buffer.size() && std::ferror(file_.get())) {
    systemError_ = errno != 0 ? errno : EIO;
    std::clearerr(file_.get());
  }
  return count;
}

bool FileByteSource::Seek(std::uint64_t position) {
  if (file_ == nullptr || position > size_) return false;
  return std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) == 0;
}

}  // namespace ui
