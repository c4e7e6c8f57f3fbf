#pragma once
// The menus of row 25: ten slots of a two-character key name and a
// six-character text, one bar for each modifier and one for the editor.
#include <array>
#include <string_view>

namespace textdbg {

enum class KeyBar { Default, Shift, Ctrl, Alt, VariableEdit };

struct KeySlot {
  std::string_view name;  // empty: the slot is blank
  std::string_view text;
};

using KeyBarSlots = std::array<KeySlot, 10>;

const KeyBarSlots& KeyBarOf(KeyBar bar);

}  // namespace textdbg
