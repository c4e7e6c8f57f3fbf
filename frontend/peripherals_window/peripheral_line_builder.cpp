#include "frontend/peripherals_window/peripheral_line_builder.h"

#include <array>
#include <cstdio>

namespace frontend {

std::string Printed(const char* format, double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

std::string Bit(std::string_view name, bool set) { return std::string(name) + (set ? "=1" : "=0"); }

std::string Bit(const mcs51::RegisterEntry& entry, std::uint8_t mask, std::uint8_t value) {
  return Bit(mcs51::BitName(entry, mask), (value & mask) != 0);
}

}  // namespace frontend
