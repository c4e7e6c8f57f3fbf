#pragma once
// Command line of icdemu.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "target/peripheral_options.h"
#include "tools/icdemu/trace_recorder.h"

namespace icdemu {

inline constexpr std::string_view kUsage =
    "Usage: icdemu [options]\n"
    "       icdemu --help | -h | --version\n"
    "Emulates the in-circuit debugger on a pseudo-terminal and prints the path\n"
    "of its slave side; point icddbg at it with ICD_COM1=<path>.\n"
    "  --line-delay           send answers at the pace of 9600 baud, 8N2\n"
    "  --mhz F                run the chip at the speed of an F MHz crystal\n"
    "                         (default: as fast as the host allows)\n"
    "  --peripherals          the chip is an 8052 with timers, serial port and\n"
    "                         interrupts; its serial port is a second\n"
    "                         pseudo-terminal, whose path is the second line\n"
    "                         printed (the ICD's stays the first); then also:\n"
    "  --xtal MHZ             the 8052's crystal, for its timers and bit rates\n"
    "                         (default 11.0592; the pace is --mhz's)\n"
    "  --baud N               rate of the serial port's line (default 9600)\n"
    "  --channels A,B,C,D     bit addresses (hex) probed for trace channels 1-4\n"
    "                         (default 90,91,92,93: P1.0-P1.3)\n"
    "  --period N             machine cycles per trace sample (default 64)\n"
    "  --ranges S,...         start addresses (hex) of up to eight code ranges for\n"
    "                         the trace colours and the performance counters\n"
    "                         (default: the runs of code the debugger loads)\n"
    "  --drop-answer N,...    send no answer to the N-th command (from 1)\n"
    "  --late-answer N:MS     answer the N-th command MS milliseconds late\n"
    "  --log                  report every command on standard error\n"
    "  -h, --help             show this help and exit\n"
    "  --version              show the program's name and version and exit\n"
    "See icdemu(1).\n";

struct EmulatorOptions {
  ProbeSettings probe;
  std::vector<std::uint16_t> rangeStarts;
  bool lineDelay = false;
  double crystalMhz = 0;  // 0: unpaced
  PeripheralOptions peripherals;  // --peripherals, --xtal and --baud
  std::set<unsigned> droppedAnswers;
  std::map<unsigned, std::chrono::milliseconds> lateAnswers;
  bool log = false;
  bool help = false;
  bool version = false;
};

// The options, or the text of what is wrong with them.
std::variant<EmulatorOptions, std::string> ParseEmulatorOptions(
    const std::vector<std::string_view>& arguments);

}  // namespace icdemu
