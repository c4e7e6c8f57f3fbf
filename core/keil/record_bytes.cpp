/*
 * Reads a record through a cursor that moves only forward; once a read fails, ok_ stays false.
 */
#include "core/keil/record_bytes.h"

namespace keil {

namespace {

constexpr std::uint8_t kWideTypeIndex = 0x1F;

}  // namespace

std::uint8_t RecordBytes::Byte() {
  if (at_ >= bytes_.size()) {
    ok_ = false;
    return 0;
  }
  return bytes_[at_++];
}

std::uint16_t RecordBytes::Word() {
  // Read in its own statement because the operands of | have no fixed order. Bytes 34h, 12h give
  // 0x1234.
  const std::uint8_t low = Byte();
  return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::string RecordBytes::Name() {
  const std::uint8_t length = Byte();
  // at_ does not pass the size, so this subtraction cannot wrap.
  if (!ok_ || bytes_.size() - at_ < length) {
    ok_ = false;
    return {};
  }
  std::string name(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
  at_ += length;
  return name;
}

std::uint16_t RecordBytes::TypeIndex() {
  const std::uint8_t index = Byte();
  return index == kWideTypeIndex ? Word() : index;
}

void RecordBytes::Skip(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) Byte();
}

}  // namespace keil
