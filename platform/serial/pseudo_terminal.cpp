#include "platform/serial/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace platform {

namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

int Milliseconds(std::chrono::milliseconds limit) { return static_cast<int>(limit.count()); }

}  // namespace

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) Fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    close(master_);
    Fail("unlockpt");
  }
  std::array<char, 128> name{};
  if (ptsname_r(master_, name.data(), name.size()) != 0) {
    close(master_);
    Fail("ptsname");
  }
  slavePath_ = name.data();
  slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    close(master_);
    Fail("open pseudo-terminal slave");
  }
  termios raw{};
  tcgetattr(slave_, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave_, TCSANOW, &raw);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  close(slave_);
  close(master_);
}

std::optional<std::uint8_t> PseudoTerminal::ReadByte(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    std::uint8_t byte = 0;
    if (read(master_, &byte, 1) == 1) return byte;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd readable{master_, POLLIN, 0};
    if (poll(&readable, 1, Milliseconds(left)) > 0 && (readable.revents & POLLIN) == 0)
      poll(nullptr, 0, Milliseconds(left));
  }
}

std::vector<std::uint8_t> PseudoTerminal::ReadUntilQuiet(std::chrono::milliseconds quiet) {
  std::vector<std::uint8_t> bytes;
  while (const auto byte = ReadByte(quiet)) bytes.push_back(*byte);
  return bytes;
}

bool PseudoTerminal::Write(std::span<const std::uint8_t> bytes, std::chrono::milliseconds limit) {
  std::size_t done = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (done < bytes.size()) {
    const ssize_t written = write(master_, bytes.data() + done, bytes.size() - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd writable{master_, POLLOUT, 0};
    poll(&writable, 1, Milliseconds(left));
  }
  return true;
}

void PseudoTerminal::Discard() {
  std::array<std::uint8_t, 256> sink;
  while (read(master_, sink.data(), sink.size()) > 0) {
  }
}


termios PseudoTerminal::SlaveSettings() const {
  termios settings{};
  tcgetattr(slave_, &settings);
  return settings;
}

}  // namespace platform
