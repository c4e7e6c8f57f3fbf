#include "textdbg/comment_blanker.h"

namespace textdbg {

void BlankCommentsAndStrings(ModuleTables& tables) {
  bool inComment = false;
  bool inString = false;
  for (int i = 1; i <= tables.LineCount; ++i) {
    std::string& line = tables.Line(i);
    for (std::size_t j = kSourcePrefixLength; j + 1 < line.size(); ++j) {
      if (line[j] == '/' && line[j + 1] == '*') inComment = true;
      if (line[j] == '*' && line[j + 1] == '/') {
        line[j] = line[j + 1] = ' ';
        inComment = false;
      }
      if (inComment) line[j] = ' ';
      if (line[j] == '\'') {
        if (inString) line[j] = ' ';
        inString = !inString;
      }
      if (inString) line[j] = ' ';
    }
    if (inComment && !line.empty()) line.back() = ' ';
  }
}

}  // namespace textdbg
