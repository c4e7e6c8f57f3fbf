/*
 * Creates a uniquely named directory for a test, reads and writes files below it, and removes the
 * whole tree on destruction. Names passed to the methods are joined to the path that the
 * constructor stored.
 */
#include "tests/platform/files/temp_directory.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace platform_test {

TempDirectory::TempDirectory() {
  std::string name =
      (std::filesystem::temp_directory_path() / "files-test-XXXXXX").string();
  // mkdtemp replaces the six Xs in the string's own buffer, so name holds the real path only after
  // this call.
  if (mkdtemp(name.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory");
  }
  path_ = name;
}

TempDirectory::~TempDirectory() {
  // With an error_code, remove_all reports failure without throwing for it, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDirectory::operator/(std::string_view name) const {
  return (path_ / name).string();
}

void TempDirectory::MakeDirectory(std::string_view name) const {
  std::filesystem::create_directories(path_ / name);
}

void TempDirectory::WriteFile(std::string_view name,
                              std::string_view bytes) const {
  // Binary mode keeps CR, LF and Ctrl-Z bytes as given. The stream is flushed and closed when it
  // goes out of scope, so the file can be read on return.
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDirectory::ReadFile(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace platform_test
