#include "target/hex_line.h"

#include <string>

#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"

namespace {

constexpr std::size_t kLineCapacity = 255;
// 0-based positions of the fields after the record mark.
constexpr std::size_t kCountAt = 1;
constexpr std::size_t kAddressAt = 3;
constexpr std::size_t kDataAt = 9;

std::string_view From(std::string_view line, std::size_t position) {
  return position < line.size() ? line.substr(position) : std::string_view{};
}

}  // namespace

HexLineData ParseHexLine(std::string_view line) {
  // Lower-case digits would convert to wrong bytes; OH writes upper case,
  // other tools do not always.
  const std::string text = mcs51::UpperCase(line.substr(0, kLineCapacity));
  line = text;
  HexLineData data;
  const std::uint8_t count = mcs51::HexByte(From(line, kCountAt));
  if (count == 0) return data;
  data.address = mcs51::HexWord(From(line, kAddressAt));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t position = kDataAt + 2 * i;
    if (position + 2 > line.size()) break;
    data.bytes.push_back(mcs51::HexByte(line.substr(position, 2)));
  }
  return data;
}
