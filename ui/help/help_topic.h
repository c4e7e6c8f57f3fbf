#pragma once
// One topic of a help file: a title and lines of code page 866 text, some of
// whose words lead to other topics.
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// A marked stretch of a line that leads to the topic of another help context.
struct THelpCrossReference {
  int line = 0;    // index into the topic's lines
  int column = 0;  // first byte of the marked text in that line
  int length = 0;  // bytes of marked text, at least 1
  std::uint16_t context = 0;
  friend bool operator==(const THelpCrossReference&, const THelpCrossReference&) = default;
};

struct THelpTopic {
  std::string title;
  std::vector<std::string> lines;
  // In reading order: by line, then by column.
  std::vector<THelpCrossReference> crossReferences;
  friend bool operator==(const THelpTopic&, const THelpTopic&) = default;
};

}  // namespace ui
