/*
 * Collects the code pieces of records already split and checked, in file order. Content and fixup
 * records matter here; other types are passed over. One bad record discards the pieces gathered so
 * far.
 */
#include "target/omf51_content.h"

#include <cstdio>
#include <string>

namespace omf51 {

namespace {

constexpr std::size_t kAddressEnd = 3;  // segment id and address

Content Damaged(const Record& record, const char* reason) {
  char text[96];
  std::snprintf(text, sizeof text, "%s at offset %04zXh", reason, record.offset);
  return Content{{}, Damage{record.offset, text}};
}

}  // namespace

Content ReadContent(const std::vector<Record>& records) {
  Content content;
  for (const Record& record : records) {
    if (record.type == kFixup) return Damaged(record, "fixup record of an object not located");
    if (record.type != kContent) continue;
    const std::vector<std::uint8_t>& bytes = record.contents;
    // Exactly three bytes is accepted and gives a piece without data.
    if (bytes.size() < kAddressEnd) return Damaged(record, "content record cut short");
    if (bytes[0] != 0) return Damaged(record, "content record of a relocatable segment");
    // Bytes 00 34 12 mean absolute code at 1234h.
    const auto address = static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8);
    content.pieces.push_back(CodePiece{address, {bytes.begin() + kAddressEnd, bytes.end()}});
  }
  return content;
}

}  // namespace omf51
