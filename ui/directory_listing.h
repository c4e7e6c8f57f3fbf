#pragma once
// What the file dialog shows of one directory: its subdirectories (".."
// first unless it is the root) and its files matching a DOS mask, case
// not counting.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct TDirectoryListing {
  std::vector<std::string> directories;
  std::vector<std::string> files;
  bool readable = true;
};

// directory "" is the current one.
TDirectoryListing ListDirectory(const std::string& directory, std::string_view mask);

// directory joined with name by the path separator ("" stays relative).
std::string JoinPath(const std::string& directory, const std::string& name);
// The directory one level up from a path ("" for the current one's parent
// becomes "..").
std::string ParentPath(const std::string& directory);

}  // namespace ui
