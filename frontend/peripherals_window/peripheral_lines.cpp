#include "frontend/peripherals_window/peripheral_lines.h"

namespace frontend {

std::string LineText(const TPeripheralLine& line) {
  std::string text;
  for (const TPeripheralCell& cell : line) text += cell.text;
  return text;
}

void MarkChangedValues(const std::vector<TPeripheralLine>& before,
                       std::vector<TPeripheralLine>& lines) {
  if (before.empty()) return;
  for (std::size_t y = 0; y < lines.size(); ++y) {
    for (std::size_t x = 0; x < lines[y].size(); ++x) {
      TPeripheralCell& cell = lines[y][x];
      if (!cell.value) continue;
      const bool known = y < before.size() && x < before[y].size();
      cell.changed = !known || before[y][x].text != cell.text;
    }
  }
}

}  // namespace frontend
