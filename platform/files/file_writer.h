#pragma once
// Writing a file: text lines ending in CR LF, as DOS text files do, and raw
// bytes for binary files. Two ways to write:
//   - kTruncate: the file is created or truncated at once and written in
//     place (a failed write may leave part of it);
//   - kReplace: the bytes go to a new file beside it, which takes the old
//     file's place (keeping its permissions) only when Close() has written
//     everything; after any failure, or without Close(), the old file stays
//     as it was. Use it for files a user cannot afford to lose. (A symbolic
//     link at the name is replaced by the file, not written through.)
// Every failure is kept with the system's reason; after the first one, later
// writes do nothing. The name is used as given; see ResolveDosName for DOS
// names.
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class FileWriter {
 public:
  enum class Mode { kTruncate, kReplace };

  explicit FileWriter(std::string path, Mode mode = Mode::kTruncate);
  // Without a successful Close(), a kReplace write is abandoned.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Both return false once anything has failed.
  bool Write(std::string_view bytes);
  bool WriteLine(std::string_view text);

  // Finishes the file; in kReplace mode the new file takes the old one's
  // place now. False when this or anything before it failed.
  bool Close();

  // Empty while all is well; the system's errno (generic category) after
  // the first failure.
  std::error_code Error() const { return error_; }
  // In kReplace mode: the failure was that the new file could not take the
  // path's place (a directory of that name, say), not that writing failed.
  bool NotReplaced() const { return not_replaced_; }

 private:
  void OpenReplacement();
  void Fail(int system_error);
  void Abandon();

  std::string path_;
  std::string temporary_path_;
  Mode mode_;
  std::FILE* file_ = nullptr;
  std::error_code error_;
  bool not_replaced_ = false;
};

}  // namespace platform
