#include "frontend/watches/watch_text.h"

#include <array>
#include <cstdint>
#include <optional>

#include "frontend/text_conversions.h"
#include "frontend/watches/watch_item.h"
#include "target/target.h"
#include "ui/streams/stream_limits.h"

namespace {

constexpr int kBytesRead = 128;
constexpr std::uint16_t kFirstSfr = 0x80;
constexpr char kShadeBlock = '\xB1';  // shown for characters outside blank to Z
constexpr std::size_t kSpaceColumn = 0;
constexpr std::size_t kAddressColumn = 2;
constexpr std::size_t kBitColumn = 8;

using TBytes = std::array<std::uint8_t, kBytesRead>;

// The framework's "%0<width>d" and "%0<width>x": right-aligned, filled
// with the digit 0 on the left, cut to the rightmost width characters.
std::string ZeroFilled(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text.substr(text.size() - width);
  return std::string(width - text.size(), '0') + text;
}

std::string UpperHex(std::uint32_t value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), HexDigitChar(value & 0xF));
    value >>= 4;
  } while (value != 0);
  return digits;
}

// The direct space: internal RAM below 80h, SFRs from there on; sums past
// FFFFh are no SFR either.
std::uint8_t ReadDirect(TTarget& target, std::uint32_t address) {
  if (address < kFirstSfr) return target.ReadInRam(static_cast<std::uint16_t>(address));
  if (address > 0xFFFF) return 0xFF;
  return target.ReadSfr(static_cast<std::uint16_t>(address));
}

std::optional<TBytes> ReadSpace(char space, std::uint16_t address, TTarget& target) {
  TBytes bytes{};
  for (int i = 0; i < kBytesRead; ++i) {
    const auto wrapped = static_cast<std::uint16_t>(address + i);
    switch (space) {
      case 'I': bytes[i] = target.ReadInRam(wrapped); break;
      case 'D': bytes[i] = ReadDirect(target, static_cast<std::uint32_t>(address) + i); break;
      case 'X': bytes[i] = target.ReadAux(wrapped); break;
      default: return std::nullopt;
    }
  }
  return bytes;
}

int BytesPerValue(std::uint16_t format) {
  switch (format) {
    case wfWordHex: case wfWordDec: return 2;
    case wfLongHex: case wfLongDec: return 4;
    default: return 1;
  }
}

// Most significant byte first.
std::uint32_t BigEndian(const TBytes& bytes, int first, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[first + i];
  return value;
}

std::string ValueText(std::uint16_t format, const TBytes& bytes, int k) {
  const int width = BytesPerValue(format);
  const std::uint32_t value = BigEndian(bytes, k * width, width);
  switch (format) {
    case wfByteHex: return ZeroFilled(UpperHex(value), 2) + ' ';
    case wfByteDec: return ZeroFilled(std::to_string(value), 3) + ' ';
    case wfWordHex: return ZeroFilled(UpperHex(value), 4) + ' ';
    case wfWordDec: return ZeroFilled(std::to_string(static_cast<std::int16_t>(value)), 5) + ' ';
    case wfLongHex: return ZeroFilled(UpperHex(value), 8) + ' ';
    case wfLongDec: return ZeroFilled(std::to_string(static_cast<std::int32_t>(value)), 12) + ' ';
    case wfAscii: return std::string(1, value >= 0x20 && value <= 0x5A ? static_cast<char>(value) : kShadeBlock);
    default: return {};
  }
}

char Column(const std::string& text, std::size_t index) { return index < text.size() ? text[index] : ' '; }

int BitNumber(const std::string& name) {
  const char digit = Column(name, kBitColumn);
  return digit >= '0' && digit <= '7' ? digit - '0' : 0;
}

}  // namespace

std::string WatchText(const TWatchItem& watch, TTarget& target) {
  const std::string& name = watch.Name;
  std::string text = name + "= ";
  if (watch.Format == wfAscii) text += '\'';
  const std::uint16_t address = HexWord(name.size() > kAddressColumn ? std::string_view(name).substr(kAddressColumn) : "");
  const char space = Column(name, kSpaceColumn);
  if (space == 'B') {
    const std::uint8_t byte = ReadDirect(target, address);
    text += (byte >> BitNumber(name)) & 1 ? '1' : '0';
  } else if (const std::optional<TBytes> bytes = ReadSpace(space, address, target)) {
    const int fitting = kBytesRead / BytesPerValue(watch.Format);
    for (int k = 0; k < watch.Count && k < fitting; ++k) text += ValueText(watch.Format, *bytes, k);
  }
  if (watch.Format == wfAscii && space != 'B') text += '\'';
  if (text.size() > ui::kMaxStringLength) text.resize(ui::kMaxStringLength);
  return text;
}
