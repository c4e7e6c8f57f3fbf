#include "core/program/listings/edit_template.h"

namespace core {

namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool MatchesPosition(char typed, char pattern) {
  if (pattern == 'x') return IsHexDigit(typed);
  if (pattern == 'b') return typed == '0' || typed == '1';
  return typed == pattern;
}

}  // namespace

bool MatchesEditTemplate(std::string_view text, std::string_view editTemplate) {
  if (text.size() != editTemplate.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!MatchesPosition(text[i], editTemplate[i])) return false;
  return true;
}

}  // namespace core
