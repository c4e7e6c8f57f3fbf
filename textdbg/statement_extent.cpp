/*
 * Cuts the source text into statements by scanning forward from a cursor position.
 * NextStatementExtent first looks for the end, line by line, then has FirstWordBefore look for the
 * start between the old position and that end. The end becomes the new position, so successive
 * calls give successive statements.
 */
#include "textdbg/statement_extent.h"

#include <algorithm>

#include "mcs51/upper_case.h"
#include "textdbg/listing_words.h"

namespace textdbg {

std::size_t StatementEnd(std::string_view line, std::size_t blanked) {
  const std::string text = mcs51::UpperCase(BlankedPrefix(line, blanked));
  std::size_t end = 0;
  if (const auto semicolon = text.find(';'); semicolon != std::string::npos) end = semicolon + 1;
  for (const ListingWord& word : WordsOf(text)) {
    if (word.text != "THEN") continue;
    // Columns count from 1, which leaves 0 free for "no end": with THEN at column 6 and the
    // semicolon in column 12 the result is 10.
    const std::size_t afterThen = word.column + 4;
    end = end == 0 ? afterThen : std::min(end, afterThen);
    break;
  }
  return end;
}

std::optional<StatementExtent> ExtentCursor::NextStatementExtent() {
  if (line_ < 1 || line_ > tables_.LineCount) return std::nullopt;
  int endLine = line_;
  std::size_t endCol = StatementEnd(tables_.ProgramText(endLine), column_);
  while (endCol == 0) {
    if (++endLine > tables_.LineCount) return std::nullopt;
    // The statement-number field of a line is never program text.
    endCol = StatementEnd(tables_.ProgramText(endLine), kSourcePrefixLength);
  }
  // FirstWordBefore reads the old line_ and column_, so it has to run before they move to the end.
  auto extent = FirstWordBefore(endLine, endCol);
  if (!extent) extent = StatementExtent{endLine, endCol, endLine, endCol};
  line_ = endLine;
  column_ = endCol;
  return extent;
}

std::optional<StatementExtent> ExtentCursor::FirstWordBefore(int endLine,
                                                             std::size_t endCol) const {
  for (int line = line_; line <= endLine; ++line) {
    const std::size_t blanked = line == line_ ? column_ : kSourcePrefixLength;
    const auto words = WordsOf(BlankedPrefix(tables_.ProgramText(line), blanked));
    if (words.empty()) continue;
    const std::size_t column = words.front().column;
    // A first word at or behind the end belongs to the next statement.
    if (line == endLine && column >= endCol) return std::nullopt;
    return StatementExtent{line, column, endLine, endCol};
  }
  return std::nullopt;
}

}  // namespace textdbg
