// Which keys go to the chip's receive line, as which byte.
#include "frontend/serial_window/serial_key.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"

namespace keys = platform::keys;

TEST(SerialByteOfKey, PrintableKeysEnterBackspaceTabAndCtrlLettersOnly) {
  const struct {
    const char* name;
    keys::KeyCode key;
    std::optional<std::uint8_t> byte;
  } cases[] = {
      {"letter", keys::CharacterKey('p'), 'p'},
      {"space", keys::kSpace, ' '},
      {"Cyrillic letter", keys::CharacterKey(0xA0), 0xA0},
      {"Enter as CR", keys::kEnter, 0x0D},
      {"Backspace", keys::kBackspace, 0x08},
      {"Tab", keys::kTab, 0x09},
      {"F8", keys::F(8), std::nullopt},
      {"Ctrl-F4", keys::CtrlF(4), std::nullopt},
      {"Alt-X", keys::Alt('X'), std::nullopt},
      {"Ctrl-C", keys::Ctrl('C'), 0x03},
      {"Ctrl-A", keys::Ctrl('A'), 0x01},
      {"Ctrl-Z", keys::Ctrl('Z'), 0x1A},
      {"Ctrl-H, not Backspace", keys::Ctrl('H'), 0x08},
      {"Ctrl-@", keys::CharacterKey(0x00), std::nullopt},
      {"Ctrl-Enter", keys::kCtrlEnter, std::nullopt},
      {"Ctrl-Backspace", keys::kCtrlBackspace, std::nullopt},
      {"Shift-Tab", keys::kShiftTab, std::nullopt},
      {"PgUp", keys::kPgUp, std::nullopt},
      {"Esc", keys::kEsc, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(frontend::SerialByteOfKey(c.key), c.byte) << c.name;
}
