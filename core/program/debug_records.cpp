/*
 * Turns a text file of debug records into modules, functions, symbols and line tables. TakeLine
 * sorts the records by their first letter: function and symbol records add entries and index them,
 * and linker records later look these up to fill in addresses. A linker record reaches only
 * entries already read, so the record that declares a name must come before the one that places
 * it. The indices hold positions in the vectors of records_, not pointers, so they stay valid
 * while the vectors grow.
 */
#include "core/program/debug_records.h"

#include <charconv>
#include <system_error>

#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace core {

namespace {

constexpr std::size_t kRecordLength = 4096;

// Splits "scope$name$level$block" into its parts.
std::vector<std::string_view> DollarParts(std::string_view text) {
  // Empty parts are kept so that positions stay fixed, and text without a dollar gives one part.
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t dollar = text.find('$', at);
    parts.push_back(text.substr(at, dollar == std::string_view::npos ? std::string_view::npos : dollar - at));
    if (dollar == std::string_view::npos) return parts;
    at = dollar + 1;
  }
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
  Number value{};
  // The checks below want the whole text used: "12x" gives none. So does a value too large for
  // Number, such as "300" for a byte.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The block level of a C line record's parts (C, file, line, level_sublevel,
// block): the number before the underscore; 0 when the record has none.
int BlockLevel(const std::vector<std::string_view>& parts) {
  if (parts.size() < 4) return 0;
  // "2_1" gives 2. Without an underscore find returns npos and substr takes the whole part, so "2"
  // gives 2 as well.
  return ParseNumber<int>(parts[3].substr(0, parts[3].find('_'))).value_or(0);
}

int BlockNumber(const std::vector<std::string_view>& parts) {
  return parts.size() < 5 ? 0 : ParseNumber<int>(parts[4]).value_or(0);
}

// Keeps empty fields, because TakeSymbol picks its fields by position.
std::vector<std::string_view> CommaParts(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t comma = text.find(',', at);
    parts.push_back(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) return parts;
    at = comma + 1;
  }
}

// "G" or "Fblink" or "Lblink.wait": the scope letter and its owner.
bool SplitScope(std::string_view scope, char& letter, std::string& owner) {
  // On failure letter and owner keep what they held.
  if (scope.empty() || (scope[0] != 'G' && scope[0] != 'F' && scope[0] != 'L')) return false;
  letter = scope[0];
  owner = std::string(scope.substr(1));
  return true;
}

bool SameOwner(const std::string& owner, std::string_view other) {
  if (owner == other) return true;
  // Locals are owned by "module.function" in newer records, by the bare
  // function in older ones.
  const std::size_t dot = owner.rfind('.');
  // Only owner is shortened: "blink.wait" matches "wait", but "wait" does not match "blink.wait".
  return dot != std::string::npos && std::string_view(owner).substr(dot + 1) == other;
}

// The owner's last part: the function of "module.function", which is what
// SameOwner compares.
std::string_view OwnerTail(std::string_view owner) {
  const std::size_t dot = owner.rfind('.');
  return dot == std::string_view::npos ? owner : owner.substr(dot + 1);
}

// Symbols are found by scope, name and, but for globals, the last part of
// their owner: every symbol a linker record can place has the same key.
std::string SymbolKey(char scope, std::string_view name, std::string_view owner) {
  // Name i in "blink.wait" with scope L gives "Li$wait". Functions of the same name in two modules
  // share such keys, so PlaceSymbol still compares the owners.
  std::string key(1, scope);
  key += name;
  if (scope != 'G') {
    key += '$';
    key += OwnerTail(owner);
  }
  return key;
}

std::vector<std::string> RegisterList(std::string_view text) {
  std::vector<std::string> registers;
  // "[r6,r7]" gives r6 and r7; text without both brackets gives an empty list.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']') return registers;
  for (std::string_view name : CommaParts(text.substr(1, text.size() - 2)))
    if (!name.empty()) registers.emplace_back(name);
  return registers;
}

}  // namespace

void TDebugRecordReader::TakeLine(std::string_view line) {
  if (line.size() < 2 || line[1] != ':') return;
  const std::string_view record = line.substr(2);
  switch (line[0]) {
    case 'M': records_.Modules.emplace_back(record); break;
    case 'F': TakeSymbol(record, true); break;
    case 'S': TakeSymbol(record, false); break;
    case 'L': TakeLinkerRecord(record); break;
    case 'T': records_.StructRecords.emplace_back(record); break;
    default: break;
  }
}

// scope$name$level$block({size}type),space,onstack,offset[,registers]
void TDebugRecordReader::TakeSymbol(std::string_view record, bool function) {
  // If "({" is missing, the second search starts at npos and finds nothing either, so one test
  // covers both.
  const std::size_t open = record.find("({");
  const std::size_t close = record.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return;
  const std::vector<std::string_view> names = DollarParts(record.substr(0, open));
  TCSymbol symbol;
  if (names.size() < 2 || !SplitScope(names[0], symbol.Scope, symbol.Owner) || names[1].empty()) return;
  symbol.Name = std::string(names[1]);
  const std::string_view type = record.substr(open + 2, close - open - 2);
  const std::size_t sizeEnd = type.find('}');
  if (sizeEnd == std::string_view::npos) return;
  symbol.Size = ParseNumber<std::uint32_t>(type.substr(0, sizeEnd)).value_or(0);
  symbol.Type = std::string(type.substr(sizeEnd + 1));
  // The text after the parenthesis starts with a comma, so rest[0] is empty and fields count from
  // 1: in ",R,0,0,[r6,r7]" the space R is rest[1] and the offset rest[3].
  const std::vector<std::string_view> rest = CommaParts(record.substr(close + 1));
  if (rest.size() >= 2 && rest[1].size() == 1) symbol.Space = rest[1][0];
  if (rest.size() >= 3) symbol.OnStack = rest[2] == "1";
  if (rest.size() >= 4) symbol.StackOffset = ParseNumber<int>(rest[3]).value_or(0);
  if (rest.size() >= 5) {
    // The comma split has cut the register list apart, so it is taken whole from the record again.
    const std::size_t bracket = record.find('[', close);
    if (bracket != std::string_view::npos) symbol.Registers = RegisterList(record.substr(bracket));
  }
  if (function) {
    // Then the interrupt flag, its number and the register bank.
    constexpr std::size_t kBankField = 6;
    // The mask keeps the bank within 0-3; a missing or unreadable field gives 0.
    const std::uint8_t bank = rest.size() > kBankField ? static_cast<std::uint8_t>(ParseNumber<std::uint8_t>(rest[kBankField]).value_or(0) & 3) : 0;
    // Indexed before the push, when size() is still the position the new entry will get.
    functionsByName_.emplace(symbol.Name, records_.Functions.size());
    records_.Functions.push_back(TCFunction{symbol.Name, symbol.Scope == 'F' ? symbol.Owner : "", {}, {}, bank});
    return;
  }
  // The key must be built before the symbol is moved from on the next line.
  symbolsByKey_.emplace(SymbolKey(symbol.Scope, symbol.Name, symbol.Owner), records_.Symbols.size());
  records_.Symbols.push_back(std::move(symbol));
}

void TDebugRecordReader::TakeLinkerRecord(std::string_view record) {
  // The address follows the last colon, in hexadecimal.
  const std::size_t colon = record.rfind(':');
  if (colon == std::string_view::npos) return;
  const std::optional<std::uint32_t> value = ParseNumber<std::uint32_t>(record.substr(colon + 1), 16);
  if (!value) return;
  // Keeps the low 16 bits of the value.
  const auto address = static_cast<std::uint16_t>(*value);
  const std::vector<std::string_view> parts = DollarParts(record.substr(0, colon));
  if (parts.size() < 2) return;
  if (parts[0] == "C") {
    if (parts.size() < 3) return;
    if (const std::optional<int> line = ParseNumber<int>(parts[2]))
      records_.Lines.push_back(TCLine{std::string(parts[1]), *line, address, BlockLevel(parts), BlockNumber(parts)});
    return;
  }
  // Here the second part is a bare module name, so "blink" is stored as "blink.asm".
  if (parts[0] == "A") {
    if (parts.size() < 3) return;
    if (const std::optional<int> line = ParseNumber<int>(parts[2]))
      records_.AssemblerLines.push_back(TCLine{std::string(parts[1]) + ".asm", *line, address});
    return;
  }
  // A leading X marks the end of a function: "XG$main$0$0:01A5" sets End, and the same record
  // without X sets Start.
  const bool end = !parts[0].empty() && parts[0][0] == 'X';
  char scope = 'G';
  std::string owner;
  if (!SplitScope(end ? parts[0].substr(1) : parts[0], scope, owner)) return;
  // The record does not say whether it names a function or a variable, so both are tried; an end
  // address is for functions alone.
  PlaceFunction(parts[1], scope, owner, end, address);
  if (!end) PlaceSymbol(parts[1], scope, owner, address);
}

void TDebugRecordReader::PlaceFunction(std::string_view name, char scope, const std::string& owner, bool end,
                                       std::uint16_t address) {
  const auto [first, last] = functionsByName_.equal_range(std::string(name));
  for (auto at = first; at != last; ++at) {
    ++candidates_;
    TCFunction& function = records_.Functions[at->second];
    // Several files can have a static function of one name, so unless the record is global the
    // owner must agree too.
    if (scope == 'G' || function.Owner == owner) (end ? function.End : function.Start) = address;
  }
}

void TDebugRecordReader::PlaceSymbol(std::string_view name, char scope, const std::string& owner,
                                     std::uint16_t address) {
  const auto [first, last] = symbolsByKey_.equal_range(SymbolKey(scope, name, owner));
  for (auto at = first; at != last; ++at) {
    ++candidates_;
    TCSymbol& symbol = records_.Symbols[at->second];
    // The key holds just the last part of the owner; this test compares the full owner first.
    if (scope == 'G' || SameOwner(symbol.Owner, owner)) symbol.Address = address;
  }
}

std::error_code ReadDebugRecords(const std::string& path, TDebugRecords& records) {
  platform::TextFileReader file(platform::ResolveDosName(path), kRecordLength);
  TDebugRecordReader reader;
  std::string line;
  while (file.ReadLine(line)) reader.TakeLine(line);
  // Replaces what records held, even after a read error, so the caller has to look at the returned
  // code as well.
  records = std::move(reader.Result());
  return file.Error();
}

const TCFunction* FunctionAt(const TDebugRecords& records, std::uint16_t address) {
  // End counts as inside the function, and one missing either address is skipped. The pointer
  // returned refers into records.Functions and holds only while that vector is left unchanged.
  for (const TCFunction& function : records.Functions)
    if (function.Start && function.End && *function.Start <= address && address <= *function.End)
      return &function;
  return nullptr;
}

}  // namespace core
