#pragma once
// The value text shown after a listing line: its operands' current values
// read from the target.
#include "core/program/listings/listing_line.h"

class TTarget;

namespace frontend {

// The character that leads each collected value in a line's history.
inline constexpr char kHistoryMark = '\x0F';
inline constexpr std::size_t kMaxValueText = 255;

// Nothing happens to a line without operand items. Without history the text
// becomes every item's name, value text and a blank. With history the old
// text stays at the end and every item the instruction writes puts its name
// and value, led by the history mark, in front, so the results of the
// line's successive executions collect newest first.
void BuildValueText(core::TListingLine& line, TTarget& target, bool history);

}  // namespace frontend
