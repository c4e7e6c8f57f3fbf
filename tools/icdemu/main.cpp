// icdemu: the in-circuit debugger emulated on a pseudo-terminal, for trying
// icddbg without the hardware and for its end-to-end tests. It prints the
// path of the ICD's line, then with --peripherals that of the 8052's
// serial port, one a line.
#include <atomic>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <variant>

#include "platform/serial/host_line.h"
#include "platform/serial/pseudo_terminal.h"
#include "platform/standard_options.h"
#include "tools/icdemu/emulator_options.h"
#include "tools/icdemu/icd_emulator.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = icdemu::ParseEmulatorOptions(arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << *error << '\n' << icdemu::kUsage;
    return kExitUsage;
  }
  const auto& options = std::get<icdemu::EmulatorOptions>(parsed);
  if (options.help) return platform::PrintStandardAnswer("icdemu", icdemu::kUsage);
  if (options.version)
    return platform::PrintStandardAnswer("icdemu", platform::VersionLine("icdemu") + "\n");
  try {
    platform::PseudoTerminal line;
    std::unique_ptr<platform::PtyHostLine> serialPort;
    // An answer of the ICD must not wait for a serial port no one reads.
    if (options.peripherals.on)
      serialPort = std::make_unique<platform::PtyHostLine>(std::chrono::milliseconds(0));
    std::cout << line.SlavePath() << '\n';
    if (serialPort) std::cout << serialPort->SlavePath() << '\n';
    std::cout.flush();
    icdemu::IcdEmulator emulator(line, options, &std::cerr, serialPort.get());
    const std::atomic<bool> never{false};
    emulator.Serve(never);
  } catch (const std::exception& error) {
    std::cerr << "icdemu: " << error.what() << '\n';
    return kExitUsage;
  }
}
