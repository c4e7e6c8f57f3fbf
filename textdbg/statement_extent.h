#pragma once
// Where statements begin and end in the source lines. A statement ends at
// its ";" or just after THEN, whichever comes first; it begins at the first
// word after the end of the statement before it.
#include <cstddef>
#include <optional>
#include <string_view>

#include "textdbg/module_tables.h"

namespace textdbg {

// In the line with its first `blanked` characters taken as blanks: the
// column of the first ";" or the column just after the first word THEN,
// whichever is smaller; 0 when the line has neither.
std::size_t StatementEnd(std::string_view line, std::size_t blanked);

struct StatementExtent {
  int firstLine = 0;
  std::size_t startCol = 0;
  int lastLine = 0;
  std::size_t endCol = 0;
};

// Walks the statements of the source lines one after another from a place
// (the end of the statement before).
class ExtentCursor {
 public:
  ExtentCursor(const ModuleTables& tables, int line, std::size_t column)
      : tables_(tables), line_(line), column_(column) {}

  // The next statement; empty when no statement end is found up to the last
  // source line. A statement without a word gets its end as its start.
  std::optional<StatementExtent> NextStatementExtent();

 private:
  std::optional<StatementExtent> FirstWordBefore(int endLine, std::size_t endCol) const;

  const ModuleTables& tables_;
  int line_;
  std::size_t column_;
};

}  // namespace textdbg
