#include "platform/cursor_style.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Terminals that take DECSCUSR although their descriptions often lack Ss.
// GNU screen does not; tmux does, whatever TERM it sets inside.
constexpr std::string_view kShapingTerminals[] = {
    "xterm", "tmux", "foot", "kitty", "alacritty", "wezterm", "rxvt-unicode", "vte", "st-"};

const char* Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
}

bool TakesDecscusr() {
  if (std::getenv("TMUX") != nullptr) return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  const std::string_view name(term);
  for (const std::string_view prefix : kShapingTerminals)
    if (name.starts_with(prefix)) return true;
  return false;
}

// DECSCUSR: 1 blinking block, 3 blinking underline, as the PC's cursor.
int StyleNumber(CursorShape shape) { return shape == CursorShape::Block ? 1 : 3; }

}  // namespace

std::string CursorStyleText(CursorShape shape) {
  if (const char* set = Capability("Ss"))
    return tiparm(set, StyleNumber(shape));
  if (!TakesDecscusr()) return {};
  return "\x1b[" + std::to_string(StyleNumber(shape)) + " q";
}

std::string CursorStyleResetText() {
  if (const char* reset = Capability("Se")) return reset;
  return TakesDecscusr() ? "\x1b[0 q" : "";
}

}  // namespace platform
