#include "tests/sim/s51_run.h"

#include <algorithm>
#include <cmath>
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

std::string PinName(const PinLevelChange& change) {
  return "pin" + std::to_string(change.port) + "." + std::to_string(change.bit);
}

// s51 replays a value change dump onto the pins: one variable a pin, each
// change at the start of its machine cycle in picoseconds.
void WriteValueChangeDump(const std::vector<PinLevelChange>& pins, std::uint32_t xtalHz,
                          const fs::path& path) {
  std::vector<std::string> names;
  for (const PinLevelChange& change : pins)
    if (std::find(names.begin(), names.end(), PinName(change)) == names.end())
      names.push_back(PinName(change));
  std::ofstream dump(path);
  dump << "$timescale 1ps $end\n$scope module ucsim_vcd_0 $end\n";
  for (std::size_t i = 0; i < names.size(); ++i)
    dump << "$var wire 1 " << static_cast<char>('!' + i) << " " << names[i] << " $end\n";
  dump << "$upscope $end\n$enddefinitions $end\n";
  constexpr double kPicoseconds = 1e12;
  for (const PinLevelChange& change : pins) {
    const auto symbol = static_cast<char>(
        '!' + (std::find(names.begin(), names.end(), PinName(change)) - names.begin()));
    dump << "#" << std::llround(static_cast<double>(change.cycle) * 12 * kPicoseconds / xtalHz)
         << "\n" << (change.level ? '1' : '0') << symbol << "\n";
  }
}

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
  if (!request.pins.empty()) {
    WriteValueChangeDump(request.pins, request.xtalHz, work.path / "pins.vcd");
    command += " -p " + Quoted(work.path / "pins.vcd");
  }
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
