#include "platform/serial/host_line.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>

#include "platform/serial/pseudo_terminal.h"

namespace platform {

PtyHostLine::PtyHostLine(std::chrono::milliseconds writeLimit)
    : pty_(std::make_unique<PseudoTerminal>()), writeLimit_(writeLimit) {}
PtyHostLine::~PtyHostLine() = default;

const std::string& PtyHostLine::SlavePath() const { return pty_->SlavePath(); }

std::vector<std::uint8_t> PtyHostLine::ReadWaiting() {
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < kHostLineReadPiece) {
    const auto byte = pty_->ReadByte(std::chrono::milliseconds(0));
    if (!byte) break;
    bytes.push_back(*byte);
  }
  return bytes;
}

void PtyHostLine::Write(std::span<const std::uint8_t> bytes) {
  if (!bytes.empty()) pty_->Write(bytes, writeLimit_);
}

struct TerminalHostLine::SavedMode {
  termios mode{};
};

TerminalHostLine::TerminalHostLine(int input, int output) : input_(input), output_(output) {
  termios mode{};
  if (tcgetattr(input_, &mode) != 0) return;
  saved_ = std::make_unique<SavedMode>(SavedMode{mode});
  cfmakeraw(&mode);
  tcsetattr(input_, TCSAFLUSH, &mode);
}

TerminalHostLine::~TerminalHostLine() {
  if (saved_) tcsetattr(input_, TCSAFLUSH, &saved_->mode);
}

std::vector<std::uint8_t> TerminalHostLine::ReadWaiting() {
  std::vector<std::uint8_t> bytes;
  pollfd waiting{input_, POLLIN, 0};
  if (ended_ || inputEnded_ || poll(&waiting, 1, 0) != 1 || (waiting.revents & (POLLIN | POLLHUP)) == 0)
    return bytes;
  std::array<std::uint8_t, kHostLineReadPiece> piece{};
  const ssize_t count = read(input_, piece.data(), piece.size());
  if (count <= 0) {
    inputEnded_ = true;
    return bytes;
  }
  for (ssize_t i = 0; i < count && !ended_; ++i) {
    if (piece[static_cast<std::size_t>(i)] == kTerminalLineQuitKey) ended_ = true;
    else bytes.push_back(piece[static_cast<std::size_t>(i)]);
  }
  return bytes;
}

void TerminalHostLine::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(output_, bytes.data() + done, bytes.size() - done);
    if (count <= 0) return;
    done += static_cast<std::size_t>(count);
  }
}

}  // namespace platform
