/*
 * Runs the simulated code in slices and decides when it stops. The shared state is one flag byte
 * per code address: SetFlag and ClearFlag change the bytes of statements, and a run ends when the
 * byte at the program counter has a bit in common with the caller's mask. RunProgram wraps
 * ExecuteUntil with the Halted state and the screen reports. ExecuteUntil alternates between the
 * core and EscapeTyped, which can also leave the run by an exception when a termination signal was
 * noted.
 */
#include "textdbg/tarvik_simulator.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "platform/key_codes.h"
#include "textdbg/termination_signals.h"

namespace textdbg {
namespace {

// Instructions between two looks at the keyboard: a few hundred
// microseconds of simulated code even in a sanitizer build, so Esc is seen
// well within 10 ms while the terminal is not asked after every instruction.
constexpr std::uint64_t kInstructionsPerKeyPoll = 4096;
constexpr std::uint8_t kEscapeCharacter = 0x1B;

// The length and digit checks come first so that std::stoul cannot throw and the result fits 16
// bits. A statement without such an address gives nothing, and setting or clearing its flag then
// does nothing.
std::optional<std::uint16_t> StatementAddress(const TStatement& statement) {
  if (statement.Address.size() != 4 ||
      !std::all_of(statement.Address.begin(), statement.Address.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  return static_cast<std::uint16_t>(std::stoul(statement.Address, nullptr, 16));
}

}  // namespace

TarvikSimulator::TarvikSimulator(platform::InputSource& input, TarvikScreen& screen)
    : AddressFlags(kCodeSpaceSize, afUnloaded), input_(input), screen_(screen) {}

void TarvikSimulator::PowerOnReset(RunPoints& points, const TStatement& powerOn) {
  core.pc = 0x0000;
  // When the break point is the power-on record already, its flags stay as they are.
  if (points.breakPoint != nullptr && points.breakPoint != &powerOn)
    ClearFlag(*points.breakPoint, afBreak);
  points.start = points.breakPoint = &powerOn;
  Halted = true;
  core.cycles = 0;
  // The fill covers SP too, so SP has to be set after it.
  std::fill(core.memory.internal.begin() + 0x80, core.memory.internal.end(), 0xFF);
  core.memory.Sfr(mcs51::sfr::kSp) = 0x07;
  screen_.DrawStatusLine();
}

std::uint8_t TarvikSimulator::ExecuteUntil(std::uint8_t stopMask) {
  const std::uint8_t* flags = AddressFlags.data();
  for (;;) {
    // RunUntil can return on a flag or because the slice is used up; the flag byte is read again
    // below to tell the two apart.
    core.RunUntil([&](std::uint16_t pc) { return (flags[pc] & stopMask) != 0; },
                  kInstructionsPerKeyPoll);
    // Esc is asked first, so it wins over a mark reached in the same slice.
    if (EscapeTyped()) return kUserEscape;
    if (const std::uint8_t result = flags[core.pc] & stopMask; result != 0) return result;
  }
}

bool TarvikSimulator::EscapeTyped() {
  EndOnTerminationSignal();
  while (input_.EventWaiting()) {
    const auto event = input_.Read(0);
    if (!event) return false;
    if (event->kind == platform::EventKind::Key &&
        platform::keys::CharCode(event->keyCode) == kEscapeCharacter)
      return true;
  }
  return false;
}

std::uint8_t TarvikSimulator::RunProgram(std::uint8_t stopMask) {
  screen_.ShowMessage("Use Escape Key to abort..");
  // The status line is drawn from the new state, so Halted changes before the drawing.
  Halted = false;
  screen_.DrawStatusLine();
  const std::uint8_t result = ExecuteUntil(static_cast<std::uint8_t>(stopMask | afUnloaded));
  screen_.RewriteStartLine();
  if (result == kUserEscape) screen_.ShowMessage("User escape at " + mcs51::HexWordText(core.pc));
  if (result == afUnloaded) screen_.ShowMessage("Program Flow Offside at " + mcs51::HexWordText(core.pc));
  Halted = true;
  return result;
}

void TarvikSimulator::SetFlag(const TStatement& statement, AddressFlag flag) {
  if (const auto address = StatementAddress(statement)) AddressFlags[*address] |= flag;
}

void TarvikSimulator::ClearFlag(const TStatement& statement, AddressFlag flag) {
  if (const auto address = StatementAddress(statement))
    AddressFlags[*address] = static_cast<std::uint8_t>(AddressFlags[*address] & ~flag);
}

}  // namespace textdbg
