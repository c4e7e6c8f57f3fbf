/*
 * Looks a path's last component up in the C-line records, going through all of them for an exact
 * match before case is ignored, so Fw.c is not taken for fw.c when both are recorded.
 */
#include "core/program/recorded_file_name.h"

#include "mcs51/upper_case.h"

namespace core {

namespace {

std::string_view LastComponent(std::string_view path) {
  // Either slash separates, so Windows and Unix paths both work.
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string RecordedFileName(const TDebugRecords& records, std::string_view path) {
  const std::string_view name = LastComponent(path);
  for (const TCLine& line : records.Lines)
    if (LastComponent(line.File) == name) return line.File;
  const std::string upper = mcs51::UpperCase(name);
  for (const TCLine& line : records.Lines)
    if (mcs51::UpperCase(LastComponent(line.File)) == upper) return line.File;
  return {};
}

}  // namespace core
