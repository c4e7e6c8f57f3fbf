#include "ui/directory_listing.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/dos_name_match.h"
#include "platform/files/file_search.h"

namespace ui {

namespace fs = std::filesystem;

TDirectoryListing ListDirectory(const std::string& directory, std::string_view mask) {
  TDirectoryListing listing;
  platform::FileSearchResult found = platform::FindFiles(directory, mask);
  listing.files = std::move(found.names);
  std::error_code error;
  const fs::path path = directory.empty() ? fs::path(".") : fs::path(directory);
  for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::error_code kindError;
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (it->is_directory(kindError)) listing.directories.push_back(name);
  }
  listing.readable = !error && !found.error;
  std::sort(listing.directories.begin(), listing.directories.end(),
            [](const std::string& a, const std::string& b) { return platform::DosNameLess(a, b); });
  const fs::path absolute = fs::absolute(path, error);
  if (error || absolute.lexically_normal() != absolute.root_path())
    listing.directories.insert(listing.directories.begin(), "..");
  return listing;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return (fs::path(directory) / name).lexically_normal().string();
}

std::string ParentPath(const std::string& directory) {
  if (directory.empty()) return "..";
  fs::path p = fs::path(directory).lexically_normal();
  if (p.filename() == "..") return (p / "..").string();
  fs::path parent = p.parent_path();
  return parent.empty() ? std::string() : parent.string();
}

}  // namespace ui
