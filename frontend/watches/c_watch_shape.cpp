#include "frontend/watches/c_watch_shape.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "frontend/watches/watch_item.h"

namespace frontend {

namespace {

// What one watch reads; a count never reaches past it.
constexpr std::uint32_t kBytesRead = 128;

struct TElement {
  std::uint16_t format;
  std::uint32_t size;
};

// The array length of a leading "DA<n>d" element, 1 without one.
std::uint32_t ArrayLength(std::string_view& chain) {
  if (chain.rfind("DA", 0) != 0) return 1;
  const std::size_t end = chain.find(',');
  std::uint32_t length = 1;
  std::from_chars(chain.data() + 2, chain.data() + std::min(end, chain.size()), length);
  chain = end == std::string_view::npos ? std::string_view{} : chain.substr(end + 1);
  return std::max<std::uint32_t>(length, 1);
}

TElement Element(std::string_view chain, std::uint32_t size) {
  const bool isSigned = chain.size() >= 2 && chain.substr(chain.size() - 2) == ":S";
  const std::string_view kind = chain.substr(0, 2);
  if (kind == "SC") return {wfByteDec, 1};
  if (kind == "SS" || kind == "SI") return {static_cast<std::uint16_t>(isSigned ? wfLowWordDec : wfLowWordUnsigned), 2};
  if (kind == "SL") return {static_cast<std::uint16_t>(isSigned ? wfLowLongDec : wfLowLongUnsigned), 4};
  if (!kind.empty() && kind[0] == 'D' && size == 2) return {wfLowWordHex, 2};
  return {wfByteHex, 1};
}

}  // namespace

TCWatchShape CWatchShape(const core::TCSymbol& symbol) {
  std::string_view chain = symbol.Type;
  const std::uint32_t length = ArrayLength(chain);
  const std::uint32_t elementSize = std::max<std::uint32_t>(symbol.Size / length, 1);
  TElement element = Element(chain, elementSize);
  std::uint32_t count = length;
  if (element.size != elementSize) {
    // A type without a format of its size (generic pointers, floats,
    // structures) shows its bytes.
    element = {wfByteHex, 1};
    count = std::max<std::uint32_t>(symbol.Size, 1);
  }
  count = std::min(count, kBytesRead / element.size);
  return {element.format, static_cast<std::uint8_t>(count)};
}

}  // namespace frontend
