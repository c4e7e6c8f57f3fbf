#pragma once
// Hexadecimal digits, bytes and words as the 8051's tools write them: upper
// case, no suffix. Nothing here validates: for malformed input each
// operation still gives one defined result, which callers rely on.
#include <cstdint>
#include <string>
#include <string_view>

namespace mcs51 {

// '0'-'9' give 0-9; any other character c gives (c - 41h + 0Ah) mod 256.
std::uint8_t HexDigitValue(char c);
// Read exactly the first two (four) characters; a shorter text reads as if
// padded with NUL characters.
std::uint8_t HexByte(std::string_view text);
std::uint16_t HexWord(std::string_view text);
char HexDigitChar(unsigned digit);
std::string HexByteText(std::uint8_t value);
std::string HexWordText(std::uint16_t value);

}  // namespace mcs51
