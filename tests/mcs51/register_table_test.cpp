#include "mcs51/register_table.h"

#include <gtest/gtest.h>

#include <set>

namespace mcs51 {
namespace {

TEST(RegisterTable, NamesTheirSpaceAddressWidthAndFormat) {
  struct Case {
    std::string_view name;
    RegisterSpace space;
    std::uint8_t address;
    std::uint8_t width;
    RegisterFormat format;
  };
  const Case cases[] = {
      {"ACC", RegisterSpace::Core, 0xE0, 8, RegisterFormat::HexByte},
      {"A", RegisterSpace::Core, 0xE0, 8, RegisterFormat::HexByte},
      {"PSW", RegisterSpace::Core, 0xD0, 8, RegisterFormat::NamedBits},
      {"DPTR", RegisterSpace::Core, 0x82, 16, RegisterFormat::HexWord},
      {"SP", RegisterSpace::Core, 0x81, 8, RegisterFormat::HexByte},
      {"TCON", RegisterSpace::Sfr, 0x88, 8, RegisterFormat::NamedBits},
      {"SBUF", RegisterSpace::Sfr, 0x99, 8, RegisterFormat::HexByte},
      {"R0", RegisterSpace::Bank, 0, 8, RegisterFormat::HexByte},
      {"R7", RegisterSpace::Bank, 7, 8, RegisterFormat::HexByte},
      {"PC", RegisterSpace::ProgramCounter, 0, 16, RegisterFormat::HexWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RegisterEntry* entry = FindRegister(c.name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->space, c.space);
    EXPECT_EQ(entry->address, c.address);
    EXPECT_EQ(entry->width, c.width);
    EXPECT_EQ(entry->format, c.format);
  }
  EXPECT_EQ(FindRegister("acc"), nullptr);
  EXPECT_EQ(FindRegister("R8"), nullptr);
}

// Each SFR byte appears once, by its own name: A is ACC again, DPTR is two
// bytes, R0-R7 lie in RAM and PC in no memory.
TEST(RegisterTable, TheSfrBytesNameEachAddressOnce) {
  std::set<std::uint8_t> addresses;
  for (const RegisterEntry& sfr : kSfrTable) {
    EXPECT_GE(sfr.address, 0x80) << sfr.name;
    EXPECT_TRUE(addresses.insert(sfr.address).second) << sfr.name;
    EXPECT_EQ(sfr.width, 8) << sfr.name;
  }
  const std::pair<std::uint8_t, std::string_view> named[] = {
      {0x80, "P0"}, {0x82, "DPL"}, {0x83, "DPH"}, {0xD0, "PSW"}, {0xE0, "ACC"}, {0xF0, "B"}, {0xCD, "TH2"}};
  for (const auto& [address, name] : named) {
    ASSERT_NE(SfrAt(address), nullptr) << name;
    EXPECT_EQ(SfrAt(address)->name, name);
  }
  const std::uint8_t unused[] = {0x00, 0x07, 0x84, 0x8E, 0xFF};
  for (const std::uint8_t address : unused) EXPECT_EQ(SfrAt(address), nullptr) << int{address};
}

TEST(RegisterTable, BitsAreFoundByNameAndByMask) {
  struct Case {
    std::string_view reg;
    std::string_view bit;
    std::uint8_t mask;
  };
  const Case cases[] = {
      {"PSW", "CY", 0x80}, {"PSW", "P", 0x01}, {"SCON", "RI", 0x01}, {"SCON", "REN", 0x10},
      {"P3", "INT0", 0x04}, {"IE", "EA", 0x80}, {"T2CON", "CP/RL2", 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reg) + "." + std::string(c.bit));
    const RegisterEntry& entry = *FindRegister(c.reg);
    EXPECT_EQ(BitMask(entry, c.bit), c.mask);
    EXPECT_EQ(BitName(entry, c.mask), c.bit);
  }
  EXPECT_EQ(BitMask(*FindRegister("PSW"), ""), 0);  // bit 1 has no name
  EXPECT_EQ(BitName(*FindRegister("PSW"), 0x02), "");
  EXPECT_EQ(BitMask(*FindRegister("SBUF"), "RI"), 0);
}

}  // namespace
}  // namespace mcs51
