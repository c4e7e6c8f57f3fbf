#include "textdbg/hex_loader.h"

#include <optional>
#include <string_view>

#include "textdbg/termination.h"

namespace textdbg {
namespace {

std::optional<unsigned> HexValue(std::string_view line, std::size_t position, std::size_t digits) {
  if (position + digits > line.size()) return std::nullopt;
  unsigned value = 0;
  for (char c : line.substr(position, digits)) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

unsigned HexOrInvalid(std::string_view line, std::size_t position, std::size_t digits) {
  const auto value = HexValue(line, position, digits);
  if (!value) Terminate(1, "Invalid Hex format.");
  return *value;
}

}  // namespace

void LoadHexLines(const TextLines& hex, std::vector<std::uint8_t>& code,
                  std::vector<std::uint8_t>& flags) {
  constexpr std::size_t kDataStart = 9;  // after colon, count, address, type
  for (const std::string& line : hex) {
    const unsigned count = HexOrInvalid(line, 1, 2);
    if (count == 0) return;
    auto address = static_cast<std::uint16_t>(HexValue(line, 3, 4).value_or(0));
    for (unsigned k = 0; k < count; ++k) {
      code[address] = static_cast<std::uint8_t>(HexOrInvalid(line, kDataStart + 2 * k, 2));
      flags[address] = 0x00;
      ++address;
    }
  }
}

void LoadHexFile(const std::string& hexName, std::vector<std::uint8_t>& code,
                 std::vector<std::uint8_t>& flags) {
  // Records are read whole: a long record is still one record.
  const auto hex = ReadTextFileLines(hexName, std::string::npos);
  if (!hex) Terminate(1, "Open file error on " + hexName);
  LoadHexLines(*hex, code, flags);
}

}  // namespace textdbg
