#include "platform/linux_console_shift.h"

#include <sys/ioctl.h>

#if defined(__linux__)
#include <linux/kd.h>
#include <linux/tiocl.h>
#endif

#include "platform/input_event.h"

namespace platform {
namespace {

// Bit numbers of the console's shift state (linux/keyboard.h).
constexpr int kConsoleShift = 0;
constexpr int kConsoleAltGr = 1;
constexpr int kConsoleCtrl = 2;
constexpr int kConsoleAlt = 3;
constexpr int kConsoleShiftLeft = 4;
constexpr int kConsoleShiftRight = 5;
constexpr int kConsoleCtrlLeft = 6;
constexpr int kConsoleCtrlRight = 7;

bool Has(std::uint8_t state, int bit) { return (state >> bit) & 1; }

}  // namespace

std::uint8_t BiosShiftBits(std::uint8_t state) {
  std::uint8_t bios = 0;
  if (Has(state, kConsoleShift) || Has(state, kConsoleShiftLeft)) bios |= kLeftShift;
  if (Has(state, kConsoleShiftRight)) bios |= kRightShift;
  if (Has(state, kConsoleCtrl) || Has(state, kConsoleCtrlLeft) || Has(state, kConsoleCtrlRight))
    bios |= kCtrlShift;
  if (Has(state, kConsoleAlt) || Has(state, kConsoleAltGr)) bios |= kAltShift;
  return bios;
}

std::optional<LinuxConsoleShift> LinuxConsoleShift::Open(int fd) {
#if defined(__linux__)
  char keyboardType = 0;
  if (::ioctl(fd, KDGKBTYPE, &keyboardType) != 0) return std::nullopt;
  char request = TIOCL_GETSHIFTSTATE;
  if (::ioctl(fd, TIOCLINUX, &request) != 0) return std::nullopt;
  return LinuxConsoleShift(fd);
#else
  (void)fd;
  return std::nullopt;
#endif
}

std::uint8_t LinuxConsoleShift::Query() const {
#if defined(__linux__)
  char request = TIOCL_GETSHIFTSTATE;
  if (::ioctl(fd_, TIOCLINUX, &request) != 0) return 0;
  return BiosShiftBits(static_cast<std::uint8_t>(request));
#else
  return 0;
#endif
}

}  // namespace platform
