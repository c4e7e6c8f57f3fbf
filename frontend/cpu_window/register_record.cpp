#include "frontend/cpu_window/register_record.h"

#include "mcs51/register_table.h"

namespace frontend {

TRegisterRecord RegisterRecord;
std::uint16_t ShownBank = 0;

namespace {
// PSW bit of check box i: the bits of PSW that have a name, from bit 7 down.
constexpr std::array<int, kFlagBoxes> kPswBitOfBox = [] {
  const mcs51::RegisterEntry& psw = mcs51::Register("PSW");
  std::array<int, kFlagBoxes> bits{};
  std::size_t box = 0;
  for (int bit = 7; bit >= 0; --bit)
    if (!psw.bits[static_cast<std::size_t>(7 - bit)].empty()) bits.at(box++) = bit;
  return bits;
}();
}  // namespace

void TRegisterText::SetText(std::string_view text) {
  Length = static_cast<std::uint8_t>(std::min(text.size(), Digits.size()));
  Digits.fill(0);
  std::memcpy(Digits.data(), text.data(), Length);
}

std::uint16_t FlagSetFromPsw(std::uint8_t psw) {
  std::uint16_t flags = 0;
  for (std::size_t box = 0; box < kPswBitOfBox.size(); ++box)
    if ((psw >> kPswBitOfBox[box]) & 1) flags |= static_cast<std::uint16_t>(1u << box);
  return flags;
}

std::uint8_t PswFromFlagSet(std::uint16_t flagSet) {
  std::uint8_t psw = 0;
  for (std::size_t box = 0; box < kPswBitOfBox.size(); ++box)
    if ((flagSet >> box) & 1) psw |= static_cast<std::uint8_t>(1u << kPswBitOfBox[box]);
  return psw;
}

}  // namespace frontend
