#include "platform/utf8.h"

namespace platform::utf8 {

void Append(std::string& out, char32_t ch) {
  auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
  if (ch < 0x80) {
    put(ch);
  } else if (ch < 0x800) {
    put(0xC0 | (ch >> 6));
    put(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    put(0xE0 | (ch >> 12));
    put(0x80 | ((ch >> 6) & 0x3F));
    put(0x80 | (ch & 0x3F));
  } else {
    put(0xF0 | (ch >> 18));
    put(0x80 | ((ch >> 12) & 0x3F));
    put(0x80 | ((ch >> 6) & 0x3F));
    put(0x80 | (ch & 0x3F));
  }
}

DecodeResult DecodeFirst(std::string_view bytes) {
  if (bytes.empty()) return {DecodeStatus::Incomplete, {0, 0}};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {DecodeStatus::Complete, {lead, 1}};
  std::size_t length = 0;
  char32_t ch = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, ch = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, ch = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, ch = lead & 0x07, smallest = 0x10000;
  } else {
    return {DecodeStatus::Malformed, {0, 1}};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {DecodeStatus::Incomplete, {0, 0}};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {DecodeStatus::Malformed, {0, i}};
    ch = (ch << 6) | (next & 0x3F);
  }
  if (ch < smallest || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
    return {DecodeStatus::Malformed, {0, length}};
  return {DecodeStatus::Complete, {ch, length}};
}

}  // namespace platform::utf8
