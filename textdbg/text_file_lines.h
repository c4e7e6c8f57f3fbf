#pragma once
// A whole text file as lines, found by its DOS name (case-blind), each line
// cut at maxLength characters. Empty when the file cannot be opened or read.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace textdbg {

using TextLines = std::vector<std::string>;

// The longest line the program's strings hold.
inline constexpr std::size_t kTextLineLength = 255;

std::optional<TextLines> ReadTextFileLines(const std::string& dosName, std::size_t maxLength);

}  // namespace textdbg
