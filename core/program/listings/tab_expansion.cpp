/*
 * Copies text and pads each tab with blanks to the next tab stop, so "ab", a tab and "c" put c at
 * offset 8.
 */
#include "core/program/listings/tab_expansion.h"

namespace core {

namespace {

constexpr std::size_t kTabWidth = 8;

}  // namespace

std::string ExpandTabs(std::string_view text) {
  std::string expanded;
  for (const char c : text) {
    if (c != '\t') {
      expanded += c;
      continue;
    }
    // At least one blank is added, so a tab already on a stop moves eight columns on.
    do expanded += ' ';
    while (expanded.size() % kTabWidth != 0);
  }
  return expanded;
}

}  // namespace core
