#pragma once
// Reading a DOS text file line by line, as the programs read listings, maps
// and hex files:
//   - a line ends at LF or CR LF; a CR as the file's last byte ends the last
//     line too, a CR elsewhere is an ordinary character;
//   - a last line without a line end is still a line; an empty file has none;
//   - Ctrl-Z (1Ah) is DOS's end-of-file mark: nothing after it is read;
//   - a line longer than the length limit is cut: the first max_length
//     characters are returned and the rest of that line is skipped.
// A file that cannot be opened or read is reported with the system's reason;
// a directory with EISDIR and any other file that is not a regular file (a
// FIFO, a device, a socket) with ESPIPE, without waiting for it to open.
// The name is opened as given; see ResolveDosName for DOS names.
#include <cstddef>
#include <cstdio>
#include <string>
#include <system_error>

namespace platform {

// The longest line a DOS program's strings hold.
inline constexpr std::size_t kDosLineLength = 255;

class TextFileReader {
 public:
  explicit TextFileReader(const std::string& path,
                          std::size_t max_length = kDosLineLength);
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }

  // The next line, without its line end. False at the end of the file and
  // on an error; Error() tells them apart.
  bool ReadLine(std::string& line);

  // Empty while all is well; the system's errno (generic category) once
  // opening or reading has failed.
  std::error_code Error() const { return error_; }

 private:
  void Fail(int system_error);
  int Next();

  std::FILE* file_ = nullptr;
  std::size_t max_length_;
  bool at_end_ = false;
  std::error_code error_;
};

}  // namespace platform
