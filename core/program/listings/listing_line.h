#pragma once
// One line of the code part of a module listing, as the listing view keeps
// it. After address resolution a code line begins with its absolute address
// as four upper-case hex digits and every other line with "=", which is how
// every other part of the debugger tells the two apart.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/listings/operand_item.h"

namespace core {

inline constexpr char kNonCodeMark = '=';

struct TListingLine {
  explicit TListingLine(std::string_view text) : Text(text) {}

  bool IsCode() const { return !Text.empty() && Text[0] != kNonCodeMark; }

  // Columns 1-11 are rewritten by address resolution; the length never changes.
  std::string Text;
  // The value text shown after the line; none until it is first built.
  std::optional<std::string> Values;
  // The instruction's operand items; none for lines without decodable operands.
  std::optional<std::vector<TOperandItem>> Operands;
};

}  // namespace core
