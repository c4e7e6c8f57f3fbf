/*
 * Checks file names against RL51's command syntax and makes them printable for messages.
 */
#include "mklink/rl51_name.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes an unsigned char because, where char is signed, bytes from 80h up would be negative and
// count as control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

bool Rl51CanTake(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    return IsControl(static_cast<unsigned char>(c)) ||
           std::string_view(" ,&()").find(c) != std::string_view::npos;
  });
}

std::string ShownName(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    if (!IsControl(static_cast<unsigned char>(c))) {
      shown += c;
      continue;
    }
    // Room for the backslash, the x, two digits and the closing NUL.
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
    shown += escaped;
  }
  return shown;
}
