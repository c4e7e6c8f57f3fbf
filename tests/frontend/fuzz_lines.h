#pragma once
// Splitting fuzz input into the lines the file reader would deliver: LF or
// CR LF ends a line, Ctrl-Z ends the file, a line is cut at 255 characters.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> SplitLikeTextFile(std::string_view data) {
  constexpr std::size_t kLineLength = 255;
  std::vector<std::string> lines;
  const std::size_t eof = data.find('\x1A');
  if (eof != std::string_view::npos) data = data.substr(0, eof);
  while (!data.empty()) {
    std::size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    data = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line.substr(0, kLineLength));
  }
  return lines;
}
