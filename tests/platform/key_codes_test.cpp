#include "platform/key_codes.h"

#include <gtest/gtest.h>

namespace platform::keys {
namespace {

TEST(KeyCodes, CharacterKeyGivesUsLayoutScanCodes) {
  struct Row {
    std::uint8_t ch;
    KeyCode code;
  };
  const Row rows[] = {
      {'a', 0x1E61},  {'A', 0x1E41},      {'x', 0x2D78},  {'Z', 0x2C5A},     {'1', 0x0231},
      {'0', 0x0B30},  {'!', 0x0221},      {'@', 0x0340},  {')', 0x0B29},     {'-', 0x0C2D},
      {'_', 0x0C5F},  {'=', 0x0D3D},      {'+', 0x0D2B},  {'[', 0x1A5B},     {'{', 0x1A7B},
      {']', 0x1B5D},  {'}', 0x1B7D},      {';', 0x273B},  {':', 0x273A},     {'\'', 0x2827},
      {'"', 0x2822},  {'`', 0x2960},      {'~', 0x297E},  {'\\', 0x2B5C},    {'|', 0x2B7C},
      {',', 0x332C},  {'<', 0x333C},      {'.', 0x342E},  {'>', 0x343E},     {'/', 0x352F},
      {'?', 0x353F},  {' ', kSpace},      {'^', 0x075E},  {'*', 0x092A},     {'\r', kEnter},
      {'\t', kTab},   {'\b', kBackspace}, {0x1B, kEsc},   {0x01, Ctrl('A')}, {0x18, 0x2D18},
      {0x80, 0x0080}, {0xE0, 0x00E0},     {0xC4, 0x00C4},
  };
  for (const Row& row : rows)
    EXPECT_EQ(CharacterKey(row.ch), row.code) << "character " << std::hex << int{row.ch};
}

TEST(KeyCodes, FunctionKeyFamilies) {
  EXPECT_EQ(F(3), 0x3D00);
  EXPECT_EQ(F(10), 0x4400);
  EXPECT_EQ(ShiftF(1), 0x5400);
  EXPECT_EQ(CtrlF(9), 0x6600);
  EXPECT_EQ(AltF(4), 0x6B00);
  EXPECT_EQ(AltF(10), 0x7100);
  EXPECT_EQ(Alt('X'), 0x2D00);
}

}  // namespace
}  // namespace platform::keys
