// The names a break condition knows of itself, and the names it leaves to
// the program's symbols.
#include "core/breakpoints/register_names.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

// Checks the lookup of built-in names by comparing the places it returns field by field, so a
// wrong width or bit mask counts as much as a wrong address. RegisterPlace answers for names with
// a place in memory, NamesProgramCounter for the one register without.
bool operator==(const TValuePlace& a, const TValuePlace& b) {
  return a.Space == b.Space && a.Address == b.Address && a.Width == b.Width && a.BitMask == b.BitMask;
}

// Case does not matter. DPTR is two bytes wide from DPL on, the flags are masks on PSW, and R0 to
// R7 carry their number instead of an address, as the bank is known only when the condition is
// tested.
TEST(RegisterNames, TheCpuRegistersBankRegistersAndPswBits) {
  constexpr auto kDirect = TMemorySpace::Direct;
  const struct {
    const char* name;
    TValuePlace place;
  } cases[] = {
      {"A", {kDirect, 0xE0, 1, 0}},     {"acc", {kDirect, 0xE0, 1, 0}},   {"B", {kDirect, 0xF0, 1, 0}},
      {"SP", {kDirect, 0x81, 1, 0}},    {"DPL", {kDirect, 0x82, 1, 0}},   {"DPH", {kDirect, 0x83, 1, 0}},
      {"DPTR", {kDirect, 0x82, 2, 0}},  {"PSW", {kDirect, 0xD0, 1, 0}},
      {"R0", {TMemorySpace::Register, 0, 1, 0}},                         {"r7", {TMemorySpace::Register, 7, 1, 0}},
      {"CY", {kDirect, 0xD0, 1, 0x80}}, {"AC", {kDirect, 0xD0, 1, 0x40}}, {"F0", {kDirect, 0xD0, 1, 0x20}},
      {"RS1", {kDirect, 0xD0, 1, 0x10}}, {"rs0", {kDirect, 0xD0, 1, 0x08}}, {"OV", {kDirect, 0xD0, 1, 0x04}},
      {"P", {kDirect, 0xD0, 1, 0x01}},
  };
  for (const auto& c : cases) {
    const std::optional<TValuePlace> place = RegisterPlace(c.name);
    ASSERT_TRUE(place.has_value()) << c.name;
    EXPECT_TRUE(*place == c.place) << c.name;
  }
}

// The peripherals' SFRs and their bits are the program's symbols to name.
TEST(RegisterNames, LeavesOtherNamesToTheSymbols) {
  for (const char* name : {"P0", "P1", "TCON", "SBUF", "TR0", "EA", "ACC.1", "PC", "R8", "", "DPTR2"})
    EXPECT_FALSE(RegisterPlace(name).has_value()) << name;
}

// The whole name has to match: neither P nor PCON passes for PC.
TEST(RegisterNames, PcIsNamedButInNoMemory) {
  for (const char* name : {"PC", "pc", "Pc"}) EXPECT_TRUE(NamesProgramCounter(name)) << name;
  for (const char* name : {"P", "PCON", "DPTR", "A", ""}) EXPECT_FALSE(NamesProgramCounter(name)) << name;
}

}  // namespace
