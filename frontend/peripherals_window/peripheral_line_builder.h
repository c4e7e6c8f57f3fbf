#pragma once
// Building the Peripherals window's lines cell by cell, each padded to its
// column, and the number texts they share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/peripherals_window/peripheral_lines.h"
#include "mcs51/register_table.h"

namespace frontend {

// The label column that starts the timer and serial lines.
inline constexpr std::size_t kSectionWidth = 7;

class TLineBuilder {
 public:
  TLineBuilder& Label(std::string text, std::size_t width = 0) {
    return Add(std::move(text), width, false);
  }
  TLineBuilder& Value(std::string text, std::size_t width = 0) {
    return Add(std::move(text), width, true);
  }
  TPeripheralLine Line() { return std::move(line_); }

 private:
  TLineBuilder& Add(std::string text, std::size_t width, bool value) {
    if (text.size() < width) text.resize(width, ' ');
    line_.push_back({std::move(text), value, false});
    return *this;
  }
  TPeripheralLine line_;
};

// The value as printf prints it with the format (one double).
std::string Printed(const char* format, double value);
// "NAME=1" or "NAME=0".
std::string Bit(std::string_view name, bool set);
// The bit of the mask in the register's byte, by the register table's name
// of it: Bit(SCON, kRen, scon) is "REN=1" or "REN=0".
std::string Bit(const mcs51::RegisterEntry& entry, std::uint8_t mask, std::uint8_t value);

}  // namespace frontend
