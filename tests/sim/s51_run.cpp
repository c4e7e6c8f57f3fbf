#include "tests/sim/s51_run.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "mcs51/hex_text.h"

namespace s51 {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A directory of its own, as other builds may run the same test at once.
struct WorkDirectory {
  WorkDirectory()
      : path(fs::temp_directory_path() / ("s51_run_" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~WorkDirectory() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

}  // namespace

bool Installed() { return std::system("command -v s51 >/dev/null 2>&1") == 0; }

std::optional<RunResult> Run(const RunRequest& request, std::string& report) {
  const WorkDirectory work;
  std::string command = "sh tests/sim/run_s51.sh -t " + request.cpu;
  if (request.chipResetValues) command += " -c";
  if (request.serialIn) {
    std::ofstream(work.path / "in", std::ios::binary)
        .write(reinterpret_cast<const char*>(request.serialIn->data()),
               static_cast<std::streamsize>(request.serialIn->size()));
    command += " -i " + Quoted(work.path / "in");
  }
  if (request.serialOut) command += " -o " + Quoted(work.path / "out");
  command += " " + Quoted(request.program) + " " + mcs51::HexWordText(request.until) + " " +
             Quoted(work.path / "report");
  if (std::system(command.c_str()) != 0) return std::nullopt;
  report = Slurp(work.path / "report");
  auto state = ParseStopState(report);
  if (!state) return std::nullopt;
  const std::string transmitted = request.serialOut ? Slurp(work.path / "out") : "";
  return RunResult{std::move(*state), {transmitted.begin(), transmitted.end()}};
}

}  // namespace s51
