/*
 * Joins two sources of input into one receive stream and copies output to two places. Typed text
 * is converted and queued by Type until ReadWaiting collects it; Write sends raw bytes to the
 * terminal, if there is one, and converted text to the client.
 */
#include "dap/session/chip_serial_line.h"

#include "platform/cp866.h"
#include "platform/utf8.h"

namespace dap {
namespace {

// Control characters (line ends above all) stay what they are; the rest of
// the code page becomes its letters.
std::string TextOfBytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Each byte is a whole character in this code page, so output may be cut anywhere without
  // splitting a letter: 80h alone becomes U+0410.
  for (const std::uint8_t byte : bytes) {
    if (byte < 0x80)
      text += static_cast<char>(byte);
    else
      platform::utf8::Append(text, platform::Cp866ToUnicode(byte));
  }
  return text;
}

}  // namespace

ChipSerialLine::ChipSerialLine(MessageWriter& writer, std::unique_ptr<platform::PtyHostLine> terminal)
    : writer_(writer), terminal_(std::move(terminal)) {}

std::string ChipSerialLine::TerminalPath() const { return terminal_ ? terminal_->SlavePath() : ""; }

void ChipSerialLine::Type(std::string_view utf8) {
  const std::string bytes = platform::Utf8ToCp866(utf8);
  // The mutex guards typed_ alone; conversion and terminal reads stay outside it.
  const std::lock_guard lock(mutex_);
  typed_.insert(typed_.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> ChipSerialLine::ReadWaiting() {
  std::vector<std::uint8_t> bytes = terminal_ ? terminal_->ReadWaiting() : std::vector<std::uint8_t>{};
  const std::lock_guard lock(mutex_);
  // Terminal bytes come before typed ones. Copying and clearing under one lock means text queued
  // meanwhile is neither lost nor delivered twice.
  bytes.insert(bytes.end(), typed_.begin(), typed_.end());
  typed_.clear();
  return bytes;
}

void ChipSerialLine::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (terminal_) terminal_->Write(bytes);
  writer_.Output("stdout", TextOfBytes(bytes));
}

}  // namespace dap
