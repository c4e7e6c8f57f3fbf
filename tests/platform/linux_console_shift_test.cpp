#include "platform/linux_console_shift.h"

#include <gtest/gtest.h>

#include "platform/input_event.h"

namespace platform {
namespace {

TEST(LinuxConsoleShift, ConsoleBitsBecomeBiosBits) {
  struct Row {
    std::uint8_t console;
    std::uint8_t bios;
  };
  const Row rows[] = {
      {0x00, 0},
      {0x01, kLeftShift},   // KG_SHIFT, either Shift key in the default keymap
      {0x10, kLeftShift},   // KG_SHIFTL
      {0x20, kRightShift},  // KG_SHIFTR
      {0x04, kCtrlShift},   // KG_CTRL
      {0xC0, kCtrlShift},   // KG_CTRLL, KG_CTRLR
      {0x08, kAltShift},    // KG_ALT
      {0x02, kAltShift},    // KG_ALTGR: the right Alt key
      {0x0D, kLeftShift | kCtrlShift | kAltShift},
  };
  for (const Row& row : rows)
    EXPECT_EQ(BiosShiftBits(row.console), row.bios) << std::hex << int{row.console};
}

TEST(LinuxConsoleShift, NoQueryOffAVirtualConsole) { EXPECT_FALSE(LinuxConsoleShift::Open(-1)); }

}  // namespace
}  // namespace platform
