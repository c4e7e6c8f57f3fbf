#pragma once
// A Keil BL51 (or older L51) linker map: its memory map, one area per
// segment as the linker placed it, and its symbol table, module by module.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/keil/program_symbols.h"

namespace keil {

struct MemoryArea {
  std::string type;        // REG, DATA, BIT, IDATA, XDATA, CODE, ...
  std::uint16_t base = 0;  // for BIT: the bit address
  std::uint16_t length = 0;
  std::string relocation;  // ABSOLUTE, UNIT, ...; may be empty
  std::string segment;     // without quotes; empty for an absolute piece without a name
};

struct LinkMap {
  std::vector<MemoryArea> memory;
  std::vector<Module> modules;

  // The module of that name (compared without regard to case), or none.
  const Module* FindModule(std::string_view name) const;
};

}  // namespace keil
