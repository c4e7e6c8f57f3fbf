#pragma once
// The token scanners the listing readers and the windows share. Nothing here
// validates: for malformed input each operation still gives one defined
// result, which callers rely on. Positions are 1-based.
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Position in the text the last token operation scanned; callers may set it
// before a Next... operation.
extern std::uint16_t TokenPos;

// The first run of identifier characters ($, 0-9, A-Z, _, a-z).
std::string ExtractToken(std::string_view text);
// The first run of identifier characters after position TokenPos.
std::string NextToken(std::string_view text);
// The first item delimited by ',' or ';', leading blanks skipped.
std::string ExtractItem(std::string_view text);
// The first delimited item after position TokenPos.
std::string NextItem(std::string_view text);

}  // namespace core
