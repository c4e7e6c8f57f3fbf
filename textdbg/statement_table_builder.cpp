/*
 * Pairs the line-number entries of one module's section in the map with statement extents found by
 * walking the listing. BuildStatementTable locates the section, has the builder append one record
 * after another, and then collects the symbol lines. The builder searches onward from the last
 * record, so AddFirst must come before AddLineNumber. Structural errors end the program through
 * Terminate, while a line number that does not fit the listing's numbering is passed over.
 */
#include "textdbg/statement_table_builder.h"

#include <algorithm>
#include <optional>

#include "mcs51/upper_case.h"
#include "textdbg/listing_words.h"
#include "textdbg/statement_extent.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

constexpr std::size_t kModuleNameLength = 32;
constexpr std::size_t kNumberFieldLength = 4;

bool IsModuleStart(const std::string& line, const std::string& moduleName) {
  return WordAt(line, 1) == "MODULE" && WordAt(line, 2) == moduleName;
}
bool IsLineNumberLine(const std::string& line) { return WordAt(line, 3) == "LINE"; }
bool IsModuleEnd(const std::string& line) { return WordAt(line, 1) == "ENDMOD"; }

// Columns 3-6 of a map line: the value's four hex digits.
std::string AddressOf(const std::string& line) {
  // The length test keeps substr from throwing on a line shorter than two characters.
  return line.size() > 2 ? line.substr(2, 4) : std::string{};
}

// A statement number as the listing's number field writes it.
std::string NumberKey(long number) {
  // Right-aligned in four characters, so that comparing keys as text orders them as numbers: "
  // 7" sorts before "  42" because a blank sorts before the digits.
  std::string key = std::to_string(number);
  if (key.size() < kNumberFieldLength) key.insert(0, kNumberFieldLength - key.size(), ' ');
  return key;
}

std::string NumberField(const std::string& line) { return line.substr(0, kNumberFieldLength); }

class StatementTableBuilder {
 public:
  explicit StatementTableBuilder(ModuleTables& tables) : tables_(tables) {}

  // The module's first entry is taken as statement 1, whatever number its map line carries.
  void AddFirst(const std::string& mapLine) {
    ExtentCursor cursor(tables_, 1, kSourcePrefixLength);
    Append(1, mapLine, NextExtent(cursor, NumberKey(1)));
  }

  void AddLineNumber(const std::string& mapLine) {
    // An entry whose fourth word gives a negative value is skipped without a record.
    const long number = DecimalValue(WordAt(mapLine, 4));
    if (number < 0) return;
    const std::string key = NumberKey(number);
    // The search resumes at the last record's first line. Blank number fields sort below the key
    // and are passed over: for key "  12" and the fields "  10", blank and "  13" it stops at 13,
    // and statement 12 is then sought on a shared line.
    int line = tables_.Statements.back().FirstLine;
    while (line <= tables_.LineCount && NumberField(tables_.Line(line)) < key) ++line;
    if (line > tables_.LineCount) Problem(key);
    const long found = FieldNumber(line);
    if (found == number) {
      ExtentCursor cursor(tables_, line, kSourcePrefixLength);
      Append(number, mapLine, NextExtent(cursor, key));
      return;
    }
    if (auto extent = SharedLineExtent(line, found, number, key)) Append(number, mapLine, *extent);
  }

 private:
  // Statement `number` shares a line with earlier statements; `line`, which
  // holds statement `found`, is the first numbered line after it. The
  // statements of the numbered line above are counted to check that the
  // numbering fits; when it does not, the map line is ignored.
  std::optional<StatementExtent> SharedLineExtent(int line, long found, long number,
                                                  const std::string& key) {
    const auto sharedLine = NumberedLineAbove(line);
    if (!sharedLine) return std::nullopt;
    ExtentCursor counter(tables_, *sharedLine, kSourcePrefixLength);
    // The first statement of the shared line is stepped over uncounted; the loop then takes one
    // off for each later statement, up to and including the one that starts the next numbered
    // line.
    NextExtent(counter, key);
    long count = found;
    StatementExtent extent;
    do {
      extent = NextExtent(counter, key);
      --count;
    } while (extent.firstLine <= *sharedLine || FieldNumber(extent.firstLine) < 0);
    if (count != FieldNumber(*sharedLine)) return std::nullopt;

    // The second walk starts one numbered line earlier where there is one. From a line numbered 8
    // the first extent is statement 8, and four more steps reach statement 12. This relies on each
    // statement in between having its own number.
    const int from = NumberedLineAbove(*sharedLine).value_or(*sharedLine);
    ExtentCursor cursor(tables_, from, kSourcePrefixLength);
    extent = NextExtent(cursor, key);
    for (long counted = FieldNumber(from); counted < number; ++counted)
      extent = NextExtent(cursor, key);
    return extent;
  }

  std::optional<int> NumberedLineAbove(int line) const {
    for (int above = line - 1; above >= 1; --above)
      if (FieldNumber(above) >= 0) return above;
    return std::nullopt;
  }

  // Negative for a line without a statement number, which is what the callers test for.
  long FieldNumber(int line) const { return DecimalValue(NumberField(tables_.Line(line))); }

  StatementExtent NextExtent(ExtentCursor& cursor, const std::string& key) {
    // Problem does not return, so the extent holds a value when it is dereferenced.
    const auto extent = cursor.NextStatementExtent();
    if (!extent) Problem(key);
    return *extent;
  }

  [[noreturn]] static void Problem(const std::string& key) {
    Terminate(1, "Problem in the recognizing of " + key + "th operator!");
  }

  // The record is narrower than the arguments: numbers and lines have to fit 16 signed bits,
  // columns 8 unsigned bits.
  void Append(long number, const std::string& mapLine, const StatementExtent& extent) {
    TStatement statement;
    statement.Number = static_cast<std::int16_t>(number);
    statement.Address = AddressOf(mapLine);
    statement.FirstLine = static_cast<std::int16_t>(extent.firstLine);
    statement.LastLine = static_cast<std::int16_t>(extent.lastLine);
    statement.StartCol = static_cast<std::uint8_t>(extent.startCol);
    statement.EndCol = static_cast<std::uint8_t>(extent.endCol);
    tables_.Statements.push_back(std::move(statement));
  }

  ModuleTables& tables_;
};

// Gives map.size() when no line matches, which the callers must test before indexing.
std::size_t FindLine(const TextLines& map, std::size_t from, auto matches) {
  while (from < map.size() && !matches(map[from])) ++from;
  return from;
}

void StoreSymbolLine(ModuleTables& tables, const std::string& line) {
  // Tested before the push, so exactly kMaxMapSymbolLines lines can be kept. The figure in the
  // message is separate text and has to be changed along with the constant.
  if (tables.MapSymbolLines.size() >= static_cast<std::size_t>(kMaxMapSymbolLines))
    Terminate(1, "Too many symbol lines in the map! Must be 630.");
  tables.MapSymbolLines.push_back(line.substr(0, std::min(line.size(), kMapSymbolLineLength)));
}

// The module's own symbol lines (from its start line to its first line
// number) followed by every public line of the map.
void BuildMapSymbolLines(const TextLines& map, std::size_t moduleStart, std::size_t firstNumber,
                         ModuleTables& tables) {
  tables.MapSymbolLines.clear();
  // Both boundary lines, the module's start and its first line number, are left out.
  for (std::size_t i = moduleStart + 1; i < firstNumber; ++i) StoreSymbolLine(tables, map[i]);
  for (const std::string& line : map)
    if (line.find(" PUBLIC ") != std::string::npos) StoreSymbolLine(tables, line);
}

}  // namespace

std::string ModuleNameOf(const ModuleTables& tables) {
  if (tables.ListingLines.empty()) return {};
  // Upper-cased because IsModuleStart compares the name exactly.
  const std::string name = WithoutDollars(mcs51::UpperCase(WordAt(tables.Line(1), 3)));
  return name.substr(0, std::min(name.size(), kModuleNameLength));
}

void BuildStatementTable(const TextLines& map, const std::string& mapName, ModuleTables& tables) {
  const std::string moduleName = ModuleNameOf(tables);
  const auto isStart = [&](const std::string& line) { return IsModuleStart(line, moduleName); };
  const std::size_t moduleStart = FindLine(map, 0, isStart);
  if (moduleStart == map.size()) Terminate(1, "Module " + moduleName + " not found in " + mapName);
  const auto isNumberOrEnd = [](const std::string& line) {
    return IsLineNumberLine(line) || IsModuleEnd(line);
  };
  // The search also stops at the module's end line, so that line numbers of a following module are
  // not taken for this one's.
  const std::size_t firstNumber = FindLine(map, moduleStart + 1, isNumberOrEnd);
  if (firstNumber == map.size() || !IsLineNumberLine(map[firstNumber]))
    Terminate(1, "No line numbers of module " + moduleName + " in " + mapName);

  tables.Statements.clear();
  StatementTableBuilder builder(tables);
  builder.AddFirst(map[firstNumber]);
  std::size_t i = firstNumber + 1;
  // Lines that are neither a line number nor the module's end are passed over. Running out of map
  // before ENDMOD is an error even if the records were built.
  for (; i < map.size() && !IsModuleEnd(map[i]); ++i)
    if (IsLineNumberLine(map[i])) builder.AddLineNumber(map[i]);
  if (i == map.size()) Terminate(1, "No end of module " + moduleName + " in " + mapName);
  BuildMapSymbolLines(map, moduleStart, firstNumber, tables);
}

void BuildStatementTableFromFile(const std::string& mapName, ModuleTables& tables) {
  const auto map = ReadTextFileLines(mapName, kTextLineLength);
  if (!map) Terminate(1, "Open file error on " + mapName);
  BuildStatementTable(*map, mapName, tables);
}

}  // namespace textdbg
