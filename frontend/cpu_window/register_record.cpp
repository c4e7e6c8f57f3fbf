#include "frontend/cpu_window/register_record.h"

namespace frontend {

TRegisterRecord RegisterRecord;
std::uint16_t ShownBank = 0;

namespace {
// PSW bit of check box i.
constexpr std::array<int, 7> kPswBitOfBox = {7, 6, 5, 4, 3, 2, 0};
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
