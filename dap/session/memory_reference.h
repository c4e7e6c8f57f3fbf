#pragma once
// Memory references as the adapter hands them to the client and takes them
// back: the 8051 space by its letter, a colon and the offset in hex
// ("X:0x1234"). C: code memory, D: the direct space (internal RAM 00h-7Fh,
// SFRs 80h-FFh), I: internal RAM reached indirectly (00h-FFh), X: external
// (auxiliary) RAM.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dap {

enum class MemorySpace : char { kCode = 'C', kDirect = 'D', kIndirect = 'I', kAux = 'X' };

struct MemoryReference {
  MemorySpace space = MemorySpace::kCode;
  std::uint32_t offset = 0;
};

// Offsets: 0x1234, 1234H or decimal. Nothing when the text is no reference
// or the offset lies outside its space.
std::optional<MemoryReference> ParseMemoryReference(std::string_view text);
std::string MemoryReferenceText(MemoryReference reference);
// The bytes of the space: 64 K for code and external RAM, 256 for the others.
std::uint32_t SpaceSize(MemorySpace space);
// A number as the client or user writes it: 0x1F, 1FH, 31.
std::optional<std::uint32_t> ParseNumber(std::string_view text);

}  // namespace dap
