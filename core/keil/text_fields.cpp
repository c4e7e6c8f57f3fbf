/*
 * Cuts text lines into fields and checks or converts the numbers in them. The string views
 * returned point into the caller's text, which must outlive them.
 */
#include "core/keil/text_fields.h"

#include <charconv>

#include "mcs51/hex_text.h"

namespace keil {

std::vector<std::string_view> BlankFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
    const bool quoted = line[at] == '"';
    const std::size_t begin = at + (quoted ? 1 : 0);
    std::size_t end = line.find(quoted ? '"' : ' ', begin);
    // The last field, or a quote left open, runs to the end of the line.
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(begin, end - begin));
    // Steps over the closing quote, which would otherwise open another field.
    at = end + (quoted && end < line.size() ? 1 : 0);
  }
  return fields;
}

// substr clips at the end of the line, so a line shorter than text compares unequal.
bool StartsWith(std::string_view line, std::string_view text) { return line.substr(0, text.size()) == text; }

std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

std::string_view From(std::string_view line, std::size_t column) {
  return column < line.size() ? line.substr(column) : std::string_view{};
}

std::optional<unsigned> DecimalNumber(std::string_view text) {
  text = Trimmed(text);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first non-digit, so the end test refuses "12A"; a number too large for
  // unsigned comes back as an error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool IsHexText(std::string_view text) {
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return !text.empty();
}

std::vector<std::uint8_t> HexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  // Stops before an odd last digit: "0A1" gives one byte.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) bytes.push_back(mcs51::HexByte(text.substr(i, 2)));
  return bytes;
}

}  // namespace keil
