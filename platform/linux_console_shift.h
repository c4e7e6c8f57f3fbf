#pragma once
// The shift state of a Linux virtual console, read with TIOCLINUX
// subcode 6: which modifiers are held right now, as the PC BIOS keeps them.
#include <cstdint>
#include <optional>

namespace platform {

// The console's shift-state bits (KG_SHIFT, KG_ALTGR, KG_CTRL, KG_ALT,
// KG_SHIFTL, KG_SHIFTR, KG_CTRLL, KG_CTRLR) as BIOS ShiftBits. The default
// keymap gives both Shift keys plain KG_SHIFT, which counts as left Shift.
std::uint8_t BiosShiftBits(std::uint8_t consoleShiftState);

class LinuxConsoleShift {
 public:
  // The query for the terminal on fd, when fd is a virtual console that
  // answers it.
  static std::optional<LinuxConsoleShift> Open(int fd);
  std::uint8_t Query() const;

 private:
  explicit LinuxConsoleShift(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
