#pragma once
// Command line of sim51, the headless runner of the simulator engine:
//   sim51 [--until ADDR|SYMBOL] [--break ADDR|SYMBOL] [--map FILE]
//         [--break-read SPACE:ADDR] [--break-write SPACE:ADDR]
//         [--max-steps N] [--dump] [--xram START:COUNT] [--trace] [--bench]
//         [--coverage FILE.info] [--save-state FILE] [--load-state FILE]
//         [peripheral options] FILE.hex
//   sim51 --help | -h | --version
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "target/data_break_points.h"
#include "target/peripheral_options.h"

namespace sim51 {

struct XramRange {
  std::uint16_t start = 0;
  std::uint32_t count = 0;
};

struct Options {
  std::optional<std::uint16_t> until;
  std::optional<std::uint16_t> breakAt;
  // A text that is no hex address but a name: a code symbol of the map,
  // found once the program is loaded.
  std::string untilSymbol;
  std::string breakSymbol;
  std::string mapFile;  // empty: FILE.map beside the hex file
  DataBreakPoints dataBreakPoints;
  std::string coverageFile;  // empty: no coverage
  // The machine's whole state written at the end of the run, and read
  // before it instead of a reset (the hex file is then optional).
  std::string saveStateFile;
  std::string loadStateFile;
  std::optional<std::uint64_t> maxSteps;
  bool dump = false;
  std::vector<XramRange> xram;
  bool trace = false;
  bool bench = false;
  bool help = false;     // --help or -h: the help text instead of a run
  bool version = false;  // --version: the version line instead of a run
  PeripheralOptions peripherals;  // see target/peripheral_options.h
  std::string hexFile;

  // Unbounded with a stop point, else a million instructions.
  std::uint64_t StepLimit() const;
};

struct UsageError {
  std::string message;
};

std::variant<Options, UsageError> ParseOptions(const std::vector<std::string_view>& arguments);

inline constexpr std::string_view kUsage =
    "usage: sim51 [--until ADDR|SYMBOL] [--break ADDR|SYMBOL] [--map FILE] "
    "[--break-read SPACE:ADDR] [--break-write SPACE:ADDR] [--max-steps N] [--dump] "
    "[--xram START:COUNT] [--trace] [--bench] [--coverage FILE.info] "
    "[--save-state FILE] [--load-state FILE] "
    "[--peripherals [--xtal MHZ] [--baud N] "
    "[--pins FILE] [--realtime] [--uart-in FILE] [--uart-out FILE] [--uart stdio|pty]] FILE.hex";

inline constexpr std::string_view kHelp =
    "Usage: sim51 [options] FILE.hex\n"
    "       sim51 --help | -h | --version\n"
    "Loads an Intel HEX file into the 8051 simulator, runs it from 0000h and\n"
    "reports how the run ended.\n"
    "\n"
    "  --until ADDR       run until the instruction at ADDR (hex) is reached;\n"
    "                     ADDR may be a code symbol of the map (_exitEmu, MAIN)\n"
    "  --break ADDR       break point at ADDR (hex or a code symbol)\n"
    "  --map FILE         the link map the symbols come from (sdld or RL51;\n"
    "                     default: FILE.map beside the hex file)\n"
    "  --break-read SPACE:ADDR, --break-write SPACE:ADDR\n"
    "                     stop after an instruction that reads (writes) the\n"
    "                     byte: X:ADDR external RAM, I:ADDR internal RAM,\n"
    "                     D:ADDR a direct address or SFR, C:ADDR code read by\n"
    "                     MOVC; each may be given more than once\n"
    "  --max-steps N      stop after N instructions (default: a million; unbounded\n"
    "                     with --until or --uart)\n"
    "  --dump             print registers, internal RAM and SFRs at the end\n"
    "  --xram START:COUNT with --dump, also COUNT bytes of external RAM from\n"
    "                     START (hex); may be given more than once\n"
    "  --trace            print every instruction as it runs\n"
    "  --bench            print the speed of the run on standard error\n"
    "  --coverage FILE.info  write the run's coverage as an lcov tracefile: C\n"
    "                     lines, functions and branches from FILE.cdb beside the\n"
    "                     hex file, assembler modules from their .rst listings\n"
    "  --save-state FILE  at the end, write the machine's whole state to FILE\n"
    "  --load-state FILE  start from the state in FILE (code, memories, registers,\n"
    "                     the 8052's timers, serial line and pins) instead of a\n"
    "                     reset; the hex file is then optional\n"
    "  --peripherals      an 8052 with timers, serial port, interrupts and pins;\n"
    "                     then also:\n"
    "  --xtal MHZ         crystal frequency (default 11.0592)\n"
    "  --baud N           rate of the serial line to the host (default 9600)\n"
    "  --uart-in FILE     bytes for the chip's receive line, from when REN is set\n"
    "  --uart-out FILE    append every byte the chip transmits to FILE\n"
    "  --uart stdio|pty   the terminal (raw; Ctrl-] ends the run) or a\n"
    "                     pseudo-terminal (its path on standard error) as the line\n"
    "  --pins FILE        external pin levels, lines CYCLE PIN LEVEL (1200 P3.2 0)\n"
    "  --realtime         run no faster than the crystal\n"
    "  -h, --help         show this help and exit\n"
    "  --version          show the program's name and version and exit\n"
    "\n"
    "Exit status: 0 at the --until address, 1 at the break point or after a\n"
    "data break point's access, 3 when the step limit (or Ctrl-] on a --uart\n"
    "stdio line) ended the run, 4 when the chip powered down, 2 for a wrong\n"
    "command line, an unknown symbol or a file that cannot be read or written.\n"
    "See sim51(1).\n";

}  // namespace sim51
