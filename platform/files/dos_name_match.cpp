#include "platform/files/dos_name_match.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

char FoldCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameLetter(char a, char b) { return FoldCase(a) == FoldCase(b); }

}  // namespace

bool SameDosName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, SameLetter);
}

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  if (!name.empty() && name.front() == '.' &&
      (pattern.empty() || pattern.front() != '.')) {
    return false;
  }
  // Greedy matching with backtracking to the last '*': linear in practice and
  // never recursive, whatever the pattern.
  std::size_t n = 0;
  std::size_t p = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool DosNameLess(std::string_view a, std::string_view b) {
  const auto folded = [](char c) {
    return static_cast<unsigned char>(FoldCase(c));
  };
  const auto order = std::lexicographical_compare_three_way(
      a.begin(), a.end(), b.begin(), b.end(),
      [&](char x, char y) { return folded(x) <=> folded(y); });
  if (order != 0) return order < 0;
  return a < b;
}

}  // namespace platform
