#include "platform/serial/serial_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/serial/line_parameters.h"
#include "platform/serial/line_restorer.h"

namespace platform {

namespace {

speed_t SpeedOf(unsigned baud) {
  switch (baud) {
    case 110: return B110;
    case 150: return B150;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    default: return B9600;
  }
}

termios RawSettings(termios settings, const LineSettings& line) {
  cfmakeraw(&settings);
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS | HUPCL);
  settings.c_cflag |= CLOCAL | CREAD | (line.dataBits == 7 ? CS7 : CS8);
  if (line.stopBits == 2) settings.c_cflag |= CSTOPB;
  if (line.parity != LineSettings::Parity::None) {
    settings.c_cflag |= PARENB;
    settings.c_iflag |= INPCK;
  }
  if (line.parity == LineSettings::Parity::Odd) settings.c_cflag |= PARODD;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  cfsetispeed(&settings, SpeedOf(line.baud));
  cfsetospeed(&settings, SpeedOf(line.baud));
  return settings;
}

// DTR on tells the ICD that the PC is there; RTS stays off. Pseudo-terminals
// have no modem lines, so failures are not errors.
void SetModemLines(int fd) {
  int dtr = TIOCM_DTR;
  int rts = TIOCM_RTS;
  ioctl(fd, TIOCMBIS, &dtr);
  ioctl(fd, TIOCMBIC, &rts);
}

bool DeviceExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

const char* ComVariable(int port) { return port == 2 ? "ICD_COM2" : "ICD_COM1"; }

bool NamedByTheUser(int port) {
  const char* path = std::getenv(ComVariable(port));
  return path != nullptr && *path != '\0';
}

std::string SystemReason(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

std::string ComDevicePath(int port) {
  if (NamedByTheUser(port)) return std::getenv(ComVariable(port));
  return port == 2 ? "/dev/ttyS1" : "/dev/ttyS0";
}

SerialLine::SerialLine() : saved_(std::make_unique<SavedLineState>()) {}

SerialLine::~SerialLine() { CloseLine(); }

bool SerialLine::OpenLine(int port, unsigned baud, char parity, unsigned dataBits,
                          unsigned stopBits) {
  CloseLine();
  openFailure_.clear();
  // COM2 falls back to COM1 on a PC without a second port, never when the
  // user named COM2's device.
  portNo_ = port == 2 && (NamedByTheUser(2) || DeviceExists(ComDevicePath(2))) ? 2 : 1;
  devicePath_ = ComDevicePath(portNo_);
  const int fd = open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Refuse(-1, SystemReason(devicePath_));
  SavedLineState saved;
  saved.fd = fd;
  if (tcgetattr(fd, &saved.settings) != 0) return Refuse(fd, SystemReason(devicePath_));
  // The line is this program's alone, as serial terminal programs keep it:
  // an advisory lock that a second debugger on the port finds taken, and
  // exclusive mode, in which the device refuses further opens.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    return Refuse(fd, devicePath_ + ": in use by another program");
  ioctl(fd, TIOCEXCL);
  saved.modemLinesKnown = ioctl(fd, TIOCMGET, &saved.modemLines) == 0;
  const LineSettings line =
      DecodeLineParameterByte(LineParameterByte(baud, parity, dataBits, stopBits));
  const termios raw = RawSettings(saved.settings, line);
  RegisterLineForRestore(saved);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    UnregisterLineForRestore(fd);
    return Refuse(fd, SystemReason(devicePath_));
  }
  SetModemLines(fd);
  // Whatever arrived before the line was ours belongs to nobody.
  tcflush(fd, TCIFLUSH);
  fd_ = fd;
  *saved_ = saved;
  ring_.Clear();
  return true;
}

bool SerialLine::Refuse(int fd, std::string reason) {
  if (fd >= 0) {
    ioctl(fd, TIOCNXCL);
    close(fd);
  }
  openFailure_ = std::move(reason);
  return false;
}

void SerialLine::CloseLine() {
  if (fd_ < 0) return;
  RestoreLineState(*saved_);
  UnregisterLineForRestore(fd_);
  close(fd_);
  fd_ = -1;
}

void SerialLine::FillRing() {
  std::array<std::uint8_t, ReceiveRing::kCapacity> chunk;
  const std::size_t room = ring_.FreeSpace();
  if (fd_ < 0 || room == 0) return;
  const ssize_t count = read(fd_, chunk.data(), room);
  for (ssize_t i = 0; i < count; ++i) ring_.Put(chunk[static_cast<std::size_t>(i)]);
}

bool SerialLine::GetByte(std::uint8_t& byte) {
  if (ring_.Empty()) FillRing();
  return ring_.Take(byte);
}

bool SerialLine::PutByte(std::uint8_t byte) {
  if (fd_ < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + kTransmitWait;
  for (;;) {
    const ssize_t written = write(fd_, &byte, 1);
    if (written == 1) return true;
    if (written < 0 && errno != EAGAIN && errno != EINTR) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd writable{fd_, POLLOUT, 0};
    poll(&writable, 1, static_cast<int>(left.count()));
  }
}

bool SerialLine::WaitForInput(std::chrono::milliseconds limit) {
  if (!ring_.Empty()) return true;
  if (fd_ < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  pollfd readable{fd_, POLLIN, 0};
  const int ready = poll(&readable, 1, static_cast<int>(limit.count()));
  if (ready > 0 && (readable.revents & POLLIN) != 0) FillRing();
  // A hung-up device reports at once, not readable or readable at end of
  // file, with nothing to read: sit out the wait instead, so that callers
  // polling in a loop do not spin.
  if (ready > 0 && ring_.Empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() > 0) poll(nullptr, 0, static_cast<int>(left.count()));
  }
  return !ring_.Empty();
}

}  // namespace platform
