#pragma once
// UTF-8 encoding and decoding of single characters.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::utf8 {

// Appends the UTF-8 form of ch to out.
void Append(std::string& out, char32_t ch);

struct Decoded {
  char32_t ch;
  std::size_t length;  // bytes taken from the input
};

enum class DecodeStatus { Complete, Incomplete, Malformed };

struct DecodeResult {
  DecodeStatus status;
  Decoded decoded;  // when Complete; when Malformed, length is the bytes to skip
};

// Decodes the character at the start of bytes. Incomplete means bytes end
// inside a sequence that may still be completed.
DecodeResult DecodeFirst(std::string_view bytes);

}  // namespace platform::utf8
