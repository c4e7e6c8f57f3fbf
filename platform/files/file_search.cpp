#include "platform/files/file_search.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/dos_name_match.h"

namespace platform {

namespace fs = std::filesystem;

FileSearchResult FindFiles(const std::string& directory,
                           std::string_view pattern) {
  FileSearchResult result;
  fs::directory_iterator entries(directory.empty() ? "." : directory,
                                 result.error);
  for (; !result.error && entries != fs::directory_iterator();
       entries.increment(result.error)) {
    std::string name = entries->path().filename().string();
    std::error_code kind_error;
    if (MatchesDosPattern(name, pattern) &&
        entries->is_regular_file(kind_error)) {
      result.names.push_back(std::move(name));
    }
  }
  if (result.error) {
    result.names.clear();
    return result;
  }
  std::ranges::sort(result.names, DosNameLess);
  return result;
}

}  // namespace platform
