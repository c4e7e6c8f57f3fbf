#pragma once
// Upper-casing, hexadecimal conversions, the token scanners and the error
// beep shared by the windows and both targets. Nothing here validates: for
// malformed input each operation still gives one defined result, which
// callers rely on. Positions are 1-based.
#include <cstdint>
#include <string>
#include <string_view>

// Position in the text the last token operation scanned; callers may set it
// before a Next... operation.
extern std::uint16_t TokenPos;

std::string UpperCase(std::string_view text);

// '0'-'9' give 0-9; any other character c gives (c - 41h + 0Ah) mod 256.
std::uint8_t HexDigitValue(char c);
// Read exactly the first two (four) characters; a shorter text reads as if
// padded with NUL characters.
std::uint8_t HexByte(std::string_view text);
std::uint16_t HexWord(std::string_view text);
char HexDigitChar(unsigned digit);
std::string HexByteText(std::uint8_t value);
std::string HexWordText(std::uint16_t value);

// The first run of identifier characters ($, 0-9, A-Z, _, a-z).
std::string ExtractToken(std::string_view text);
// The first run of identifier characters after position TokenPos.
std::string NextToken(std::string_view text);
// The first item delimited by ',' or ';', leading blanks skipped.
std::string ExtractItem(std::string_view text);
// The first delimited item after position TokenPos.
std::string NextItem(std::string_view text);

// 750 Hz for 180 ms, then 1500 Hz for 120 ms.
void Beep();
