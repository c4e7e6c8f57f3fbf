#include "frontend/text_conversions.h"

#include "platform/speaker.h"

std::uint16_t TokenPos = 0;

namespace {

bool IsIdentifierChar(char c) {
  return c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

bool IsItemDelimiter(char c) { return c == ',' || c == ';'; }

char CharAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text[index] : '\0';
}

// The text without its first `skip` characters (empty when it is shorter).
std::string_view Remainder(std::string_view text, std::size_t skip) {
  return skip < text.size() ? text.substr(skip) : std::string_view{};
}

// Runs a scanner on the text after TokenPos and moves TokenPos as a "next"
// operation does: to the found end plus the skipped length, or to twice the
// old position when nothing is found.
template <typename Scanner>
std::string ScanAfterTokenPos(std::string_view text, Scanner scan) {
  const std::uint16_t start = TokenPos;
  TokenPos = 0;
  std::string found = scan(Remainder(text, start));
  if (found.empty()) {
    TokenPos = static_cast<std::uint16_t>(start + start);
  } else {
    TokenPos = static_cast<std::uint16_t>(TokenPos + start);
  }
  return found;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::uint8_t HexDigitValue(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(code - '0');
  return static_cast<std::uint8_t>(code - 0x41 + 0x0A);
}

std::uint8_t HexByte(std::string_view text) {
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

std::string ExtractToken(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && !IsIdentifierChar(text[begin])) ++begin;
  if (begin == text.size()) return {};
  std::size_t end = begin;
  while (end < text.size() && IsIdentifierChar(text[end])) ++end;
  TokenPos = static_cast<std::uint16_t>(end + 1);
  return std::string(text.substr(begin, end - begin));
}

std::string NextToken(std::string_view text) { return ScanAfterTokenPos(text, ExtractToken); }

std::string ExtractItem(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && text[begin] == ' ') ++begin;
  if (begin == text.size()) return {};
  std::size_t end = begin + 1;
  while (end < text.size() && !IsItemDelimiter(text[end])) ++end;
  TokenPos = static_cast<std::uint16_t>(end + 1);
  return std::string(text.substr(begin, end - begin));
}

std::string NextItem(std::string_view text) { return ScanAfterTokenPos(text, ExtractItem); }

void Beep() {
  platform::Speaker& speaker = platform::CurrentSpeaker();
  speaker.Tone(750, 180);
  speaker.Tone(1500, 120);
}
