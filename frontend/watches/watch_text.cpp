#include "frontend/watches/watch_text.h"

#include <array>
#include <cstdint>
#include <optional>

#include "frontend/watches/watch_item.h"
#include "mcs51/hex_text.h"
#include "target/target.h"
#include "ui/format_str.h"
#include "ui/streams/stream_limits.h"

namespace frontend {

namespace {

constexpr int kBytesRead = 128;
constexpr std::uint16_t kFirstSfr = 0x80;
constexpr char kShadeBlock = '\xB1';  // shown for characters outside blank to Z
constexpr std::size_t kSpaceColumn = 0;
constexpr std::size_t kAddressColumn = 2;
constexpr std::size_t kBitColumn = 8;

using TBytes = std::array<std::uint8_t, kBytesRead>;

// The direct space: internal RAM below 80h, SFRs from there on; sums past
// FFFFh are no SFR either.
std::uint8_t ReadDirect(TTarget& target, std::uint32_t address) {
  if (address < kFirstSfr) return target.ReadInRam(static_cast<std::uint16_t>(address));
  if (address > 0xFFFF) return 0xFF;
  return target.ReadSfr(static_cast<std::uint16_t>(address));
}

std::optional<TBytes> ReadSpace(char space, std::uint16_t address, TTarget& target) {
  TBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto wrapped = static_cast<std::uint16_t>(address + i);
    switch (space) {
      case 'I': bytes[i] = target.ReadInRam(wrapped); break;
      case 'D': bytes[i] = ReadDirect(target, static_cast<std::uint32_t>(address + i)); break;
      case 'X': bytes[i] = target.ReadAux(wrapped); break;
      default: return std::nullopt;
    }
  }
  return bytes;
}

// The numeric formats: bytes per value, whether the least significant
// comes first, and the framework's format of the value.
struct TNumberFormat {
  int bytes;
  bool isSigned;
  const char* format;
  bool lowFirst = false;
};

std::optional<TNumberFormat> NumberFormat(std::uint16_t format) {
  switch (format) {
    case wfByteHex: return TNumberFormat{1, false, "%02x "};
    case wfByteDec: return TNumberFormat{1, false, "%03d "};
    case wfWordHex: return TNumberFormat{2, false, "%04x "};
    case wfWordDec: return TNumberFormat{2, true, "%05d "};
    case wfLongHex: return TNumberFormat{4, false, "%08x "};
    case wfLongDec: return TNumberFormat{4, true, "%012d "};
    case wfLowWordHex: return TNumberFormat{2, false, "%04x ", true};
    case wfLowWordDec: return TNumberFormat{2, true, "%6d ", true};
    case wfLowWordUnsigned: return TNumberFormat{2, false, "%5d ", true};
    case wfLowLongDec: return TNumberFormat{4, true, "%11d ", true};
    case wfLowLongUnsigned: return TNumberFormat{4, false, "%10d ", true};
    default: return std::nullopt;
  }
}

std::int64_t NumberAt(const TBytes& bytes, int first, const TNumberFormat& format) {
  std::uint32_t value = 0;
  for (int i = 0; i < format.bytes; ++i)
    value = (value << 8) |
            bytes[static_cast<std::size_t>(first + (format.lowFirst ? format.bytes - 1 - i : i))];
  if (!format.isSigned) return value;
  return format.bytes == 2 ? std::int64_t{static_cast<std::int16_t>(value)}
                           : std::int64_t{static_cast<std::int32_t>(value)};
}

char AsciiChar(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x5A ? static_cast<char>(byte) : kShadeBlock;
}

// Count values from the bytes read; those reaching past them are left out.
std::string ValuesText(const TWatchItem& watch, const TBytes& bytes) {
  std::string text;
  if (watch.Format == wfAscii) {
    for (int k = 0; k < watch.Count && k < kBytesRead; ++k) text += AsciiChar(bytes[static_cast<std::size_t>(k)]);
  } else if (const std::optional<TNumberFormat> number = NumberFormat(watch.Format)) {
    for (int k = 0; k < watch.Count && (k + 1) * number->bytes <= kBytesRead; ++k)
      text += ui::FormatStr(number->format, {NumberAt(bytes, k * number->bytes, *number)});
  }
  return text;
}

char Column(const std::string& text, std::size_t index) {
  return index < text.size() ? text[index] : ' ';
}

int BitNumber(const std::string& name) {
  const char digit = Column(name, kBitColumn);
  return digit >= '0' && digit <= '7' ? digit - '0' : 0;
}

}  // namespace

std::string WatchText(const TWatchItem& watch, TTarget& target) {
  const std::string& name = watch.Name;
  std::string text = name + "= ";
  if (watch.Format == wfAscii) text += '\'';
  const std::uint16_t address =
      mcs51::HexWord(name.size() > kAddressColumn ? std::string_view(name).substr(kAddressColumn) : "");
  const char space = Column(name, kSpaceColumn);
  if (space == 'B') {
    const std::uint8_t byte = ReadDirect(target, address);
    text += (byte >> BitNumber(name)) & 1 ? '1' : '0';
  } else if (const std::optional<TBytes> bytes = ReadSpace(space, address, target)) {
    text += ValuesText(watch, *bytes);
  }
  if (watch.Format == wfAscii && space != 'B') text += '\'';
  if (text.size() > ui::kMaxStringLength) text.resize(ui::kMaxStringLength);
  return text;
}

}  // namespace frontend
