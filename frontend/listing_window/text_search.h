#pragma once
// Search for Text in a listing view: a small dialog asks for the text, and
// the search looks at the lines below the cursor only.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program/listings/listing_line.h"

namespace frontend {

// The first line after cursor whose text contains text, without regard to
// case; none for an empty text. The whole stored line is searched, its
// address and object columns included.
std::optional<int> FindTextBelow(const std::vector<core::TListingLine>& lines, int cursor, std::string_view text);

// Runs the "Search for Text" dialog; none when it was cancelled.
std::optional<std::string> AskSearchText();

}  // namespace frontend
