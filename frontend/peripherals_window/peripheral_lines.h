#pragma once
// The Peripherals window's text as lines of cells: labels, and values that
// are shown in another colour when they changed since the last step.
#include <string>
#include <vector>

namespace frontend {

struct TPeripheralCell {
  std::string text;  // padded to its column
  bool value = false;
  bool changed = false;
};

using TPeripheralLine = std::vector<TPeripheralCell>;

// The cells of the line, one after another.
std::string LineText(const TPeripheralLine& line);
// Marks the value cells of `lines` whose text differs from the cell at the
// same line and place in `before`. Nothing is marked when `before` is empty
// (nothing was shown yet).
void MarkChangedValues(const std::vector<TPeripheralLine>& before,
                       std::vector<TPeripheralLine>& lines);

}  // namespace frontend
