#pragma once
// Which keys a user types to the chip's receive line: the printable ones
// (code page 866), Enter as CR, Backspace as 08h and Tab as 09h. Command
// keys (F-keys, Alt- and Ctrl-keys, cursor keys) are none of them.
#include <cstdint>
#include <optional>

namespace frontend {

std::optional<std::uint8_t> SerialByteOfKey(std::uint16_t keyCode);

}  // namespace frontend
