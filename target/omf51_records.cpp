/*
 * Cuts a file into records by stepping from one length field to the next. FrameFault vets each
 * record before SplitRecords uses its length, and the first fault discards all records found so
 * far.
 */
#include "target/omf51_records.h"

#include <cstdio>
#include <numeric>

namespace omf51 {

namespace {

constexpr std::size_t kFrameSize = 3;  // type and length

std::string At(std::size_t offset) {
  char text[32];
  std::snprintf(text, sizeof text, " at offset %04zXh", offset);
  return text;
}

// Needs three bytes from offset on, which FrameFault makes sure of.
std::size_t LengthAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return bytes[offset + 1] | static_cast<std::size_t>(bytes[offset + 2]) << 8;
}

// The reason the record at offset is damaged, or none.
std::optional<std::string> FrameFault(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (bytes.size() - offset < kFrameSize) return "record cut short";
  const std::size_t length = LengthAt(bytes, offset);
  if (length == 0) return "record without a checksum";
  // The length counts the checksum but not the three frame bytes; the test above keeps this
  // subtraction from wrapping.
  if (length > bytes.size() - offset - kFrameSize) return "record length past the end of the file";
  const auto record = bytes.subspan(offset, kFrameSize + length);
  // The bytes 04 01 00 FB add up to 100h, so they pass.
  if (std::accumulate(record.begin(), record.end(), 0u) % 256 != 0) return "bad checksum";
  return std::nullopt;
}

Records Damaged(std::size_t offset, const std::string& reason) {
  return Records{{}, Damage{offset, reason + At(offset)}};
}

}  // namespace

Records SplitRecords(std::span<const std::uint8_t> bytes) {
  Records result;
  bool inModule = false;
  std::size_t offset = 0;
  while (offset < bytes.size()) {
    if (const auto fault = FrameFault(bytes, offset)) return Damaged(offset, *fault);
    const std::uint8_t type = bytes[offset];
    // Set before the test below, so the header record itself is accepted.
    if (type == kModuleHeader) inModule = true;
    if (!inModule && type != kTranslatorNote) return Damaged(offset, "no module header");
    const std::size_t length = LengthAt(bytes, offset);
    // Leaves out the checksum; a length of zero was refused above, so this cannot wrap.
    const auto contents = bytes.subspan(offset + kFrameSize, length - 1);
    result.records.push_back(Record{type, offset, {contents.begin(), contents.end()}});
    // The one way out with success; running off the end, as an empty file does at once, is damage.
    if (type == kModuleEnd) return result;
    offset += kFrameSize + length;
  }
  return Damaged(bytes.size(), "no module end record");
}

bool BeginsAsObject(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return false;
  // One byte is enough here, so a damaged object still counts as one.
  if (bytes[0] == kModuleHeader) return true;
  return bytes[0] == kTranslatorNote && !FrameFault(bytes, 0);
}

}  // namespace omf51
