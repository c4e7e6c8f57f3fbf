#include "frontend/serial_window/serial_key.h"

#include "platform/key_codes.h"

namespace frontend {
namespace {

namespace keys = platform::keys;

bool IsCtrlLetter(std::uint16_t keyCode, std::uint8_t character) {
  return character >= 0x01 && character <= 0x1A &&
         keyCode == keys::Ctrl(static_cast<char>('A' + character - 1));
}

}  // namespace

std::optional<std::uint8_t> SerialByteOfKey(std::uint16_t keyCode) {
  const auto character = static_cast<std::uint8_t>(keyCode & 0xFF);
  if (keyCode == keys::kEnter || keyCode == keys::kBackspace || keyCode == keys::kTab ||
      IsCtrlLetter(keyCode, character))
    return character;
  if (character < 0x20 || character == 0x7F) return std::nullopt;
  return character;
}

}  // namespace frontend
