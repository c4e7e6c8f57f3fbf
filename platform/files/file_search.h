#pragma once
// The DOS file search (FindFirst/FindNext for ordinary files): the names in
// one directory that match a wildcard pattern such as *.OBJ.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

struct FileSearchResult {
  // Bare names as stored in the directory, in DosNameLess order.
  std::vector<std::string> names;
  // Set when the directory could not be read; names is then empty.
  std::error_code error;
};

// Regular files of directory (empty: the current one) whose names match
// pattern case-insensitively (see MatchesDosPattern). A symbolic link counts
// as the file it points to; directories, hidden files (a leading '.') and
// other kinds of entry are left out, as a DOS search for ordinary files does.
// Finding nothing is no error.
FileSearchResult FindFiles(const std::string& directory,
                           std::string_view pattern);

}  // namespace platform
