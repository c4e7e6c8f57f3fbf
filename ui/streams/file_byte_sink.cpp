#include "ui/streams/file_byte_sink.h"

#include <cerrno>

namespace ui {

FileByteSink::FileByteSink(const std::string& path) {
  errno = 0;
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (file_ == nullptr) openError_ = errno != 0 ? errno : EIO;
}

bool FileByteSink::Write(std::span<const std::uint8_t> bytes) {
  if (file_ == nullptr) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    systemError_ = errno != 0 ? errno : EIO;
    return false;
  }
  return true;
}

bool FileByteSink::Finish() {
  if (file_ == nullptr) return false;
  errno = 0;
  const bool closed = std::fclose(file_.release()) == 0;
  if (!closed) systemError_ = errno != 0 ? errno : EIO;
  return closed;
}

}  // namespace ui
