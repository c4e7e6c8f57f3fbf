/*
 * Locates another program relative to the running executable and executes it in place of this
 * process. Descriptors not marked close-on-exec stay open across the change.
 */
#include "platform/connection/program_handover.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace platform {

std::string PackageProgram(const std::string& name, const std::string& packageName) {
  std::error_code error;
  // The link names the executable itself, whatever argv[0] or the current directory says.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "";
  const std::filesystem::path folder = self.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / name, folder.parent_path() / "libexec" / packageName / name})
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
  return "";
}

std::string ReplaceProcess(const std::string& path, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& settings) {
  for (const std::string& setting : settings) {
    const std::size_t equals = setting.find('=');
    // Splits at the first "=", so "A=b=c" sets A to "b=c"; a setting without one is skipped.
    if (equals != std::string::npos) ::setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1);
  }
  std::vector<char*> argv;
  std::vector<std::string> words = {path};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // The pointers lead into words, which must not grow or change from here on.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  ::execv(path.c_str(), argv.data());
  return path + ": " + std::strerror(errno);
}

}  // namespace platform
