#pragma once
// The CPU window's data record, in the order of its editable fields, and
// the register bank whose R0-R7 the window shows.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace frontend {

// An input line's record of at most two characters: a length byte and the
// characters.
struct TRegisterText {
  std::uint8_t Length = 0;
  std::array<char, 2> Digits{};

  std::string_view Text() const {
    return {Digits.data(), Length <= Digits.size() ? Length : Digits.size()};
  }
  void SetText(std::string_view text);
};

struct TRegisterRecord {
  TRegisterText Acc;
  // The check boxes' word, kept as bytes so the record has no padding.
  std::array<std::uint8_t, 2> FlagBytes{};
  std::array<TRegisterText, 8> R;
  TRegisterText Dph;
  TRegisterText Dpl;
  TRegisterText B;
  TRegisterText Sp;

  std::uint16_t FlagSet() const {
    std::uint16_t value;
    std::memcpy(&value, FlagBytes.data(), sizeof value);
    return value;
  }
  void SetFlagSet(std::uint16_t value) { std::memcpy(FlagBytes.data(), &value, sizeof value); }
};
static_assert(sizeof(TRegisterRecord) == 41, "the record must match the fields byte for byte");

extern TRegisterRecord RegisterRecord;
// 0, 8, 16 or 24: the bank of the R0-R7 the window last showed.
extern std::uint16_t ShownBank;

// The check boxes show the bits of PSW that have a name (CY, AC, F0, RS1,
// RS0, OV, P: bits 7-2 and 0); bit 1 has no box and is written back as 0.
inline constexpr std::size_t kFlagBoxes = 7;
std::uint16_t FlagSetFromPsw(std::uint8_t psw);
std::uint8_t PswFromFlagSet(std::uint16_t flagSet);

}  // namespace frontend
