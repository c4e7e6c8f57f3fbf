#include "core/program/listings/token_scanner.h"

namespace core {

std::uint16_t TokenPos = 0;

namespace {

bool IsIdentifierChar(char c) {
  return c == '$' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

bool IsItemDelimiter(char c) { return c == ',' || c == ';'; }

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

}  // namespace core
