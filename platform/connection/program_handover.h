#pragma once
// Handing this process over to another program of the package: the program
// beside this one's executable (or in the package's libexec folder) takes
// the process, its open connections included.
#include <string>
#include <vector>

namespace platform {

// The path of the package program `name`: beside this executable, else in
// ../libexec/PACKAGE/ from there. Empty when neither exists.
std::string PackageProgram(const std::string& name, const std::string& packageName);
// Replaces this process with the program, with the environment variables
// of settings ("NAME=value") set for it; returns only when that fails,
// with the reason.
std::string ReplaceProcess(const std::string& path, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& settings = {});

}  // namespace platform
