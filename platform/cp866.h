#pragma once
// Code page 866, the Russian DOS code page: the PC's graphic glyphs in 00h-1Fh,
// ASCII, Cyrillic, box drawing and blocks. Russian texts are kept in the source
// as UTF-8 and converted with Utf8ToCp866 at start-up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The character a code page 866 byte shows on the PC screen.
char32_t Cp866ToUnicode(std::uint8_t byte);

// The byte that shows character ch. Besides the 256 glyphs of the table, the
// control characters U+0000-U+001F map to themselves, so "\r" or "\x03" in a
// UTF-8 text stay the bytes 0Dh and 03h.
std::optional<std::uint8_t> UnicodeToCp866(char32_t ch);

// Characters without a code page 866 byte become '?', as do malformed UTF-8
// sequences.
std::string Utf8ToCp866(std::string_view utf8);
// Every byte as its screen glyph (00h-1Fh as the PC's graphic characters).
std::string Cp866ToUtf8(std::string_view cp866);

}  // namespace platform
