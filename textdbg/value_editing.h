#pragma once
// What an edited value means: its items in the display type, the rule that
// every item keeps its place, and the storing of the items into memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "textdbg/module_tables.h"
#include "textdbg/tarvik_memory.h"

namespace textdbg {

// The k-th word (from 1) of a text split at every character that is not a
// hexadecimal digit.
std::optional<std::string> HexDigitWord(std::string_view text, int k);

// Item k of an edited value. HEX and DEC words up to FFFFh; BIN counts
// every "1" as a one bit and any other character as a zero bit; ASC takes
// the k-th character, or for a WORD the k-th pair of characters (high byte
// first), as the display shows them.
std::optional<std::uint16_t> EditedItem(std::string_view text, int k, int displayType, char kind);

// True when the edited text has blanks exactly where the shown one has them
// in positions 1..length (missing characters count as blanks).
bool SameBlanks(std::string_view edited, std::string_view shown, std::size_t length);

// Stores items 1..itemCount of the edited text from the variable's address
// on; an empty result when all were stored, else the message of the item
// that was not ("Type Error." for a number, "Type Error" for a bit). Items
// before it are stored already. In ASC a character left as the shown text
// has it keeps its byte: a byte that is not printable shows as ".", and
// editing its neighbours must not turn it into one.
std::string StoreEditedValue(const TVariable& variable, std::string_view edited,
                             std::string_view shown, int displayType, int itemCount,
                             TarvikMemory& memory);

}  // namespace textdbg
