/*
 * Converts between the client's memory reference texts and a space with an offset, refusing
 * offsets outside the space.
 */
#include "dap/session/memory_reference.h"

#include <charconv>
#include <cstdio>

namespace dap {

std::optional<std::uint32_t> ParseNumber(std::string_view text) {
  int base = 10;
  // The prefix is tried first, so "0x1FH" fails on its H. A bare "0x" is too short for it and
  // fails as decimal.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  } else if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H')) {
    text.remove_suffix(1);
    base = 16;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  // The whole text must be used up: "12z", a sign or a value beyond 32 bits gives nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::uint32_t SpaceSize(MemorySpace space) {
  return space == MemorySpace::kCode || space == MemorySpace::kAux ? 0x10000 : 0x100;
}

std::optional<MemoryReference> ParseMemoryReference(std::string_view text) {
  if (text.size() < 3 || text[1] != ':') return std::nullopt;
  MemoryReference reference;
  // Clearing bit 20h makes a small letter a capital, so "x:10" works like "X:10".
  switch (text[0] & ~0x20) {
    case 'C': reference.space = MemorySpace::kCode; break;
    case 'D': reference.space = MemorySpace::kDirect; break;
    case 'I': reference.space = MemorySpace::kIndirect; break;
    case 'X': reference.space = MemorySpace::kAux; break;
    default: return std::nullopt;
  }
  const auto offset = ParseNumber(text.substr(2));
  if (!offset || *offset >= SpaceSize(reference.space)) return std::nullopt;
  reference.offset = *offset;
  return reference;
}

std::string MemoryReferenceText(MemoryReference reference) {
  char text[16];
  // The digits follow the space: "D:0x80" but "C:0x0080".
  std::snprintf(text, sizeof text, "%c:0x%0*X", static_cast<char>(reference.space),
                SpaceSize(reference.space) > 0x100 ? 4 : 2, reference.offset);
  return text;
}

}  // namespace dap
