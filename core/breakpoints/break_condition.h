#pragma once
// TBreakCondition: the condition of a break point, read from text and
// tested on the target each time the break point is reached.
//
//   condition   := and { "||" and }
//   and         := comparison { "&&" comparison }
//   comparison  := operand [ ("==" | "!=" | "<" | "<=" | ">" | ">=") operand ]
//   operand     := "!" operand | "(" condition ")" | number | "PC"
//                | space ":" number [ "." bit ] | name [ "." bit ]
//   space       := D (RAM below 80h, the SFRs from 80h) | I (internal RAM)
//                | X (external RAM) | C (code memory): a byte there
//   number      := decimal digits | hex digits ending in H, beginning with a
//                  digit (0FFH) | 0x and hex digits
//   name        := a register or PSW bit (A, R0-R7, DPTR, CY, ...), else
//                  what the client's lookup places (the program's SFRs,
//                  their bits, its variables)
//   bit         := 0-7, a bit of the byte
// Comparisons are of unsigned numbers; a value alone holds when it is not
// zero. Names and the space letters are read without regard to case.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/breakpoints/value_place.h"

class TTarget;

namespace core {

// The place of a name the condition's own names do not cover, if any.
using TNameLookup = std::function<std::optional<TValuePlace>(std::string_view name)>;

class TBreakCondition {
 public:
  // The condition, or why the text is not one (the column counted from 1).
  static std::variant<TBreakCondition, std::string> Parse(std::string_view text, const TNameLookup& lookup = {});

  bool Holds(TTarget& target) const;
  const std::string& Text() const { return text_; }

  struct TNode;

 private:
  TBreakCondition(std::shared_ptr<const TNode> root, std::string text);

  std::shared_ptr<const TNode> root_;
  std::string text_;
};

}  // namespace core
