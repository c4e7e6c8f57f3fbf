#include "frontend/serial_window/serial_key.h"

#include "platform/key_codes.h"

namespace frontend {

std::optional<std::uint8_t> SerialByteOfKey(std::uint16_t keyCode) {
  namespace keys = platform::keys;
  if (keyCode == keys::kEnter || keyCode == keys::kBackspace || keyCode == keys::kTab)
    return static_cast<std::uint8_t>(keyCode & 0xFF);
  const auto character = static_cast<std::uint8_t>(keyCode & 0xFF);
  if (character < 0x20 || character == 0x7F) return std::nullopt;
  return character;
}

}  // namespace frontend
