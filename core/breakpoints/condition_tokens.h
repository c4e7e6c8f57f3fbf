#pragma once
// The tokens of a break condition's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

enum class TConditionToken : std::uint8_t {
  Number,     // value
  Name,       // text
  Space,      // "D:" and the like: text is the upper-case letter
  Bit,        // "." and a digit: value is the bit number
  Operator,   // text: && || == != <= >= < > !
  Open,
  Close,
  End,
  Error,      // text: what is wrong
};

struct TConditionTokenItem {
  TConditionToken Kind = TConditionToken::End;
  std::string Text;
  std::uint32_t Value = 0;
  std::size_t Column = 1;  // counted from 1
};

// The tokens of text, the last one End or Error.
std::vector<TConditionTokenItem> ConditionTokens(std::string_view text);

}  // namespace core
