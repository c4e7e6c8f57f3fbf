#include "platform/files/dos_name_lookup.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/files/dos_name_match.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> StoredName(const fs::path& directory,
                                      const std::string& wanted) {
  std::error_code error;
  fs::directory_iterator entries(directory.empty() ? fs::path(".") : directory,
                                 error);
  std::optional<std::string> best;
  for (; !error && entries != fs::directory_iterator();
       entries.increment(error)) {
    std::string name = entries->path().filename().string();
    if (SameDosName(name, wanted) && (!best || DosNameLess(name, *best))) {
      best = std::move(name);
    }
  }
  return best;
}

}  // namespace

std::string ResolveDosName(const std::string& path) {
  const fs::path wanted(path);
  std::error_code error;
  if (fs::exists(fs::symlink_status(wanted, error)) || !wanted.has_filename()) {
    return path;
  }
  const auto stored =
      StoredName(wanted.parent_path(), wanted.filename().string());
  if (!stored) return path;
  return (wanted.parent_path() / *stored).string();
}

}  // namespace platform
