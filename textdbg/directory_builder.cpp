#include "textdbg/directory_builder.h"

#include <algorithm>
#include <iterator>

#include "textdbg/plm_listing_reader.h"

namespace textdbg {

void RemoveSourcePrefix(ModuleTables& tables) {
  for (int i = 1; i <= tables.LineCount; ++i) {
    std::string& line = tables.Line(i);
    line.erase(0, std::min(line.size(), kSourcePrefixLength));
  }
}

void ShiftStatementColumns(ModuleTables& tables) {
  for (TStatement& statement : tables.Statements) {
    statement.StartCol = static_cast<std::uint8_t>(statement.StartCol - kSourcePrefixLength);
    statement.EndCol = static_cast<std::uint8_t>(statement.EndCol - kSourcePrefixLength);
  }
}

void CreateDirectory(const std::string& listingName, ModuleTables& tables) {
  ReadListingFile(listingName, tables);
  RemoveSourcePrefix(tables);
  tables.ListingLines.resize(static_cast<std::size_t>(tables.LineCount));
  tables.ListingEnd = tables.LineCount;
  for (TVariable& variable : tables.Variables) variable.ZoomIndex = 0;
  for (TStatement& statement : tables.Statements)
    std::stable_sort(statement.Occurrences.begin(), statement.Occurrences.end(),
                     [](const TOccurrence& a, const TOccurrence& b) {
                       return a.Line != b.Line ? a.Line < b.Line : a.Col < b.Col;
                     });
  tables.MapSymbolLines.clear();
  tables.MapSymbolLines.shrink_to_fit();
}

void ThinStatementList(StatementList& statements) {
  if (statements.empty()) return;
  statements.pop_back();
  if (statements.size() < 2) return;
  auto record = std::prev(statements.end());
  while (record != statements.begin()) {
    auto before = std::prev(record);
    if (before == statements.begin() || before->Address == record->Address) {
      statements.erase(before);
    } else {
      record = before;
    }
  }
}

TStatement PowerOnStatement() {
  TStatement powerOn;
  powerOn.Number = 0;
  powerOn.Address = "0000";
  powerOn.FirstLine = powerOn.LastLine = 1;
  powerOn.StartCol = powerOn.EndCol = 1;
  return powerOn;
}

}  // namespace textdbg
