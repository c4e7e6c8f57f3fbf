#include "platform/files/file_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

// Permissions a file created by fopen would get: 0666 less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileWriter::FileWriter(std::string path, Mode mode)
    : path_(std::move(path)), mode_(mode) {
  if (mode_ == Mode::kReplace) {
    OpenReplacement();
    return;
  }
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) Fail(errno);
}

FileWriter::~FileWriter() { Abandon(); }

// The new file lies in the old one's directory so that rename can put it in
// place in one step.
void FileWriter::OpenReplacement() {
  std::string name = path_ + ".new-XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    Fail(errno);
    return;
  }
  temporary_path_ = std::move(name);
  struct stat old_file {};
  const mode_t mode = stat(path_.c_str(), &old_file) == 0
                          ? old_file.st_mode & 07777
                          : NewFileMode();
  if (fchmod(fd, mode) != 0) {
    const int reason = errno;
    close(fd);
    Fail(reason);
    return;
  }
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int reason = errno;
    close(fd);
    Fail(reason);
  }
}

void FileWriter::Fail(int system_error) {
  if (!error_) error_ = std::error_code(system_error, std::generic_category());
  Abandon();
}

void FileWriter::Abandon() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_path_.empty()) unlink(temporary_path_.c_str());
  temporary_path_.clear();
}

bool FileWriter::Write(std::string_view bytes) {
  if (file_ == nullptr) return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail(errno);
  }
  return !error_;
}

bool FileWriter::WriteLine(std::string_view text) {
  return Write(text) && Write("\r\n");
}

bool FileWriter::Close() {
  if (file_ == nullptr) return false;
  std::FILE* file = std::exchange(file_, nullptr);
  // A replacement must be on disk before it takes the old file's name, or a
  // crash could leave an empty file where the old one was.
  const bool written = std::fflush(file) == 0 &&
                       (mode_ != Mode::kReplace || fsync(fileno(file)) == 0);
  const int write_reason = errno;
  if (std::fclose(file) != 0 || !written) {
    Fail(written ? errno : write_reason);
    return false;
  }
  if (mode_ == Mode::kReplace) {
    if (std::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
      not_replaced_ = true;
      Fail(errno);
      return false;
    }
    temporary_path_.clear();
  }
  return true;
}

}  // namespace platform
