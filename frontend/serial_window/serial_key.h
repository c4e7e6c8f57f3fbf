#pragma once
// Which keys a user types to the chip's receive line: the printable ones
// (code page 866), Enter as CR, Backspace as 08h, Tab as 09h and Ctrl with
// a letter as its control character 01h-1Ah, as on a terminal (Ctrl-C
// breaks into a BASIC program). Command keys (F-keys, Alt-keys, Ctrl with
// an F-key or a cursor key, cursor keys) are none of them.
#include <cstdint>
#include <optional>

namespace frontend {

std::optional<std::uint8_t> SerialByteOfKey(std::uint16_t keyCode);

}  // namespace frontend
