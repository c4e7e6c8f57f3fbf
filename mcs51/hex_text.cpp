/*
 * Converts between numbers and hexadecimal text, high digit first, with each word written as two
 * bytes and each byte as two digits.
 */
#include "mcs51/hex_text.h"

namespace mcs51 {

namespace {

char CharAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text[index] : '\0';
}

}  // namespace

std::uint8_t HexDigitValue(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(code - '0');
  // Only upper-case A-F come out as 10-15: 'a' (61h) gives 2Ah, and the NUL that CharAt supplies
  // past the end gives C9h.
  return static_cast<std::uint8_t>(code - 0x41 + 0x0A);
}

std::uint8_t HexByte(std::string_view text) {
  // Digit values above 15 carry into the high digit before the cut to 8 bits: "1" reads as 10h +
  // C9h = D9h.
  return static_cast<std::uint8_t>(16 * HexDigitValue(CharAt(text, 0)) +
                                   HexDigitValue(CharAt(text, 1)));
}

std::uint16_t HexWord(std::string_view text) {
  unsigned value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = value * 16 + HexDigitValue(CharAt(text, i));
  return static_cast<std::uint16_t>(value);
}

char HexDigitChar(unsigned digit) {
  return static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
}

std::string HexByteText(std::uint8_t value) {
  return {HexDigitChar(value >> 4), HexDigitChar(value & 0x0F)};
}

std::string HexWordText(std::uint16_t value) {
  return HexByteText(static_cast<std::uint8_t>(value >> 8)) +
         HexByteText(static_cast<std::uint8_t>(value & 0xFF));
}

}  // namespace mcs51
