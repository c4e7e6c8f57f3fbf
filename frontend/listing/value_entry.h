#pragma once
// Value entry: the user has edited the value text of a listing line (for each
// item its name ending in "=", the value, a blank). The items are matched to
// the text by position. Every value is checked against its item first; only
// when all fit are they written to the target, so a refused edit writes
// nothing. On the 8052 a value left as the target shows it is not written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/listings/operand_item.h"

class TTarget;

namespace frontend {

// Shows the error box for a refused value: the message's lines are centred
// (03h) and broken (0Dh), in code page 866. The listing view puts it in an
// error box with an OK button.
using ShowInputError = std::function<void(const std::string& message)>;

// The message naming the item and the value it refused.
std::string InvalidValueMessage(std::string_view itemName, std::string_view value);

// True when every value was accepted and written; false after the error box.
bool ApplyValues(const std::vector<core::TOperandItem>& items, std::string_view editedText, TTarget& target,
                 const ShowInputError& showError);

}  // namespace frontend
