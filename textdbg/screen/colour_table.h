#pragma once
// tarvik51's colours: one attribute per use for colour screens and one for
// monochrome ones; the display's kind picks the column.
#include <cstdint>

namespace textdbg {

enum class Colour : std::uint8_t {
  Message,
  Box,
  Listing,
  Label,
  Status,
  KeyText,
  KeyName,
  Statement,
  Occurrence,
  Start,
  Break,
  Separator,
  Progress,
  Fill,
  Watch,
  Frame,
};

class ColourTable {
 public:
  explicit ColourTable(bool monochrome) : monochrome_(monochrome) {}
  std::uint8_t operator[](Colour slot) const;

 private:
  bool monochrome_;
};

// Added to an attribute, the blink bit.
inline constexpr std::uint8_t kBlink = 0x80;

}  // namespace textdbg
