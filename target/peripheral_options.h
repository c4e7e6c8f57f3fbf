#pragma once
// The command-line options that switch on and set up the simulator's
// on-chip peripherals, shared by the programs that run the simulator:
//   --peripherals      an 8052 with timers, serial port, interrupts, pins
//   --xtal MHZ         crystal frequency (default 11.0592)
//   --baud N           rate of the host serial line (default 9600)
//   --pins FILE        external pin levels: lines "CYCLE PIN LEVEL",
//                      e.g. "1200 P3.2 0"; blank lines and # comments skipped
//   --realtime         no faster than the crystal
//   --uart-in FILE     bytes for the receive line, sent once REN is first set
//   --uart-out FILE    every transmitted byte appended to FILE
//   --uart stdio|pty   the terminal (raw) or a pseudo-terminal as the line
// The others need --peripherals. A program offers each argument to
// TakePeripheralOption before looking at it itself, then loads the pin file.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "target/peripheral_settings.h"

enum class UartHost { kNone, kStdio, kPty };

struct PeripheralOptions {
  bool on = false;
  PeripheralSettings settings;
  std::string pinsFile;
  std::string uartIn;
  std::string uartOut;
  UartHost uartHost = UartHost::kNone;
  // The first option given that needs --peripherals, for the error.
  std::string needsPeripherals;
};

enum class OptionTaken { kNotOurs, kTaken, kBad };

// Looks at arguments[i] (and takes its value from arguments[i + 1] or after
// "="); on kTaken, i indexes the last argument used; on kBad, error says
// what is wrong.
OptionTaken TakePeripheralOption(const std::vector<std::string_view>& arguments, std::size_t& i,
                                 PeripheralOptions& options, std::string& error);

// After all arguments: an error when an option needs --peripherals that is
// not given, else the pin file read into options.settings.pins. The error
// names the file and line ("pins.txt:3: ..."). A pipe or a device is
// options.settings.pinStream instead, read as the run needs it.
std::optional<std::string> FinishPeripheralOptions(PeripheralOptions& options);

// One line of a pin file: a change, or none for a blank line or a comment;
// or the error, after `where` ("pins.txt:3: ").
std::optional<std::string> ParsePinLine(std::string_view line, const std::string& where,
                                        std::optional<PinLevelChange>& change);

// The pin stimulus of a file's text, or the error of its first bad line.
std::optional<std::string> ParsePinLines(std::string_view text, std::string_view fileName,
                                         std::vector<PinLevelChange>& changes);

inline constexpr std::string_view kPeripheralUsage =
    "[--peripherals [--xtal MHZ] [--baud N] [--pins FILE] [--realtime] [--uart-in FILE] "
    "[--uart-out FILE] [--uart stdio|pty]]";
