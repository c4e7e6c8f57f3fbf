#pragma once
// The code symbols of a program's link map, for stops given by name: an
// sdld map (SDCC) whole, an RL51 or Keil map with the symbols of every
// module.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace sim51 {

class CodeSymbols {
 public:
  // The error is the system's reason when the file cannot be read.
  std::error_code Read(const std::string& mapPath);

  // The address of the symbol name; a C name is also found as SDCC writes
  // it into the map, with an underscore before it (main as _main).
  std::optional<std::uint16_t> Find(const std::string& name) const;

 private:
  std::map<std::string, std::uint16_t> addresses_;
};

struct Options;

// Gives the --until and --break points named by a symbol their address from
// the map (--map, else the one beside the program file: NAME.map, or
// Keil's NAME.M51 where there is no NAME.map). The error, one line,
// names the file that cannot be read or the symbol that is not in it.
std::optional<std::string> ResolveStopSymbols(Options& options);

}  // namespace sim51
