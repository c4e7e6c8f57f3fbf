#pragma once
// Runs a built program as a user would: in a working directory of the
// test's choosing, with its own arguments, its output caught.
#include <filesystem>
#include <string>
#include <vector>

namespace mklink_test {

struct ProgramRun {
  int exit_status = -1;  // -1 when the program did not exit normally
  std::string standard_output;
  std::string standard_error;
};

ProgramRun RunProgram(const std::string& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& working_directory);

}  // namespace mklink_test
