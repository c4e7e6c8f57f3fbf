/*
 * Turns a regular file's bytes into lines for the caller. The constructor opens and checks the
 * file, ReadLine pulls bytes through Next, and errors in either go to Fail, which records the
 * reason and closes the stream. Once at_end_ is set, by the end of the text or by Fail, nothing
 * more is read.
 */
#include "platform/files/text_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

constexpr int kCarriageReturn = '\r';
constexpr int kLineFeed = '\n';
constexpr int kDosEndOfFile = 0x1A;

}  // namespace

TextFileReader::TextFileReader(const std::string& path, std::size_t max_length)
    : max_length_(max_length) {
  // Opened without waiting: a FIFO would keep open() waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Fail(errno);
    return;
  }
  struct stat info {};
  const int reason = fstat(fd, &info) != 0 ? errno
                     : S_ISDIR(info.st_mode) ? EISDIR
                     : S_ISREG(info.st_mode) ? 0
                                             : ESPIPE;
  if (reason != 0) {
    ::close(fd);
    Fail(reason);
    return;
  }
  file_ = ::fdopen(fd, "rb");
  if (file_ == nullptr) {
    Fail(errno);
    ::close(fd);
  }
}

TextFileReader::~TextFileReader() {
  if (file_ != nullptr) std::fclose(file_);
}

// Setting at_end_ keeps Next from using file_ once it is null.
void TextFileReader::Fail(int system_error) {
  error_ = std::error_code(system_error, std::generic_category());
  at_end_ = true;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

// The next byte, or EOF at the end of the text or after an error.
int TextFileReader::Next() {
  if (at_end_) return EOF;
  const int c = getc_unlocked(file_);
  if (c == EOF && std::ferror(file_)) {
    Fail(errno);
    return EOF;
  }
  if (c == EOF || c == kDosEndOfFile) {
    at_end_ = true;
    return EOF;
  }
  return c;
}

bool TextFileReader::ReadLine(std::string& line) {
  line.clear();
  int c = Next();
  if (c == EOF) return false;
  for (; c != EOF && c != kLineFeed; c = Next()) {
    if (c == kCarriageReturn) {
      // A CR needs one byte of lookahead: in "A\rB" the B is pushed back and the CR kept, while
      // "A\r\n" gives just A.
      const int after = Next();
      if (after == EOF || after == kLineFeed) break;
      std::ungetc(after, file_);
    }
    // Past the limit the loop still reads, so the next call starts on the next line.
    if (line.size() < max_length_) line.push_back(static_cast<char>(c));
  }
  return !error_;
}

}  // namespace platform
