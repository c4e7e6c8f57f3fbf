/*
 * Builds TProgramVariables from the symbols, functions and struct records, and adds enum names
 * from source text in a separate call. Symbols go through VariableOf, which settles the storage
 * first because both the fallback type and the register step depend on it. A struct record that
 * does not parse, or a function without both a start and an end, is left out and the loop goes on.
 */
#include "core/variables/records_variables.h"

#include <filesystem>

#include "platform/files/text_file_reader.h"

namespace core {

namespace {

constexpr std::size_t kSourceLineLength = 4096;

// A 'B' symbol has a place only when it is marked as on the stack. Otherwise, and for an unlisted
// letter, the result is None, which PlaceVariable reports as out of reach.
TStorage StorageOf(const TCSymbol& symbol) {
  switch (symbol.Space) {
    case 'C':
    case 'D': return TStorage::Code;
    case 'E': return TStorage::Direct;
    case 'F':
    case 'P': return TStorage::Xdata;
    case 'G': return TStorage::Indirect;
    case 'H': return TStorage::Bit;
    case 'I': return TStorage::Sfr;
    case 'J': return TStorage::SfrBit;
    case 'R': return TStorage::Registers;
    case 'B': return symbol.OnStack ? TStorage::Stack : TStorage::None;
    default: return TStorage::None;
  }
}

// "r4" is 4; none for a name of another register (a, b, dpl, ...).
std::optional<std::uint8_t> RegisterNumber(const std::string& name) {
  if (name.size() != 2 || name[0] != 'r' || name[1] < '0' || name[1] > '7') return std::nullopt;
  return static_cast<std::uint8_t>(name[1] - '0');
}

// What a symbol without a type chain is taken for: a bit in the bit
// spaces, else a byte.
TCType UntypedOf(TStorage storage) {
  TCType type;
  const bool bit = storage == TStorage::Bit || storage == TStorage::SfrBit;
  type.Kind = bit ? TCTypeKind::Bit : TCTypeKind::Char;
  type.Size = 1;
  type.Untyped = true;
  return type;
}

// Used for a chain that did not parse: size 3 gives a char array of length 3, so the raw bytes can
// still be shown.
TCType BytesOf(std::uint32_t size) {
  TCType byte;
  byte.Kind = TCTypeKind::Char;
  byte.Size = 1;
  TCType bytes;
  bytes.Kind = TCTypeKind::Array;
  bytes.Length = size;
  bytes.Size = size;
  bytes.Inner = std::make_shared<const TCType>(byte);
  return bytes;
}

// All or nothing: {r7, dpl} ends with no registers and storage None, because a partial list would
// give the value the wrong bytes. An empty list leaves the storage at Registers.
void PlaceInRegisters(const TCSymbol& symbol, TCVariable& variable) {
  for (const std::string& name : symbol.Registers) {
    const std::optional<std::uint8_t> number = RegisterNumber(name);
    if (!number) {
      variable.Storage = TStorage::None;
      variable.Registers.clear();
      return;
    }
    variable.Registers.push_back(*number);
  }
}

// "fw.average" (newer records) or "average" (older ones).
void TakeOwner(const TCSymbol& symbol, TCVariable& variable) {
  if (symbol.Scope == 'F') {
    variable.Scope = TCScope::File;
    variable.Module = symbol.Owner;
  } else if (symbol.Scope == 'L') {
    variable.Scope = TCScope::Local;
    // The last dot splits the owner, so "a.b.average" is function average in module a.b. Without a
    // dot the whole owner is the function and the module stays empty.
    const std::size_t dot = symbol.Owner.rfind('.');
    variable.Module = dot == std::string::npos ? "" : symbol.Owner.substr(0, dot);
    variable.Function = dot == std::string::npos ? symbol.Owner : symbol.Owner.substr(dot + 1);
  }
}

TCVariable VariableOf(const TCSymbol& symbol) {
  TCVariable variable;
  variable.Name = symbol.Name;
  TakeOwner(symbol, variable);
  variable.Storage = StorageOf(symbol);
  variable.Type = symbol.Type.empty() ? UntypedOf(variable.Storage)
                                      : ParseTypeChain(symbol.Type, symbol.Size).value_or(BytesOf(symbol.Size));
  if (symbol.MostSignificantFirst) KeepMostSignificantFirst(variable.Type);
  variable.Address = symbol.Address;
  variable.StackOffset = symbol.StackOffset;
  if (variable.Storage == TStorage::Registers) PlaceInRegisters(symbol, variable);
  return variable;
}

}  // namespace

TProgramVariables VariablesOfRecords(const TDebugRecords& records) {
  TProgramVariables variables;
  // rfind at position 0 tests only the start of the chain, so a "DF" further inside does not drop
  // a symbol.
  for (const TCSymbol& symbol : records.Symbols)
    if (symbol.Type.rfind("DF", 0) != 0) variables.AddVariable(VariableOf(symbol));
  for (const TCFunction& function : records.Functions)
    if (function.Start && function.End)
      variables.AddFunction(TCFunctionScope{function.Name, function.Owner, *function.Start, *function.End, function.RegisterBank});
  for (const std::string& record : records.StructRecords)
    if (std::optional<TCStruct> type = ParseStructRecord(record)) {
      if (records.MostSignificantFirst)
        for (TCMember& member : type->Members) KeepMostSignificantFirst(member.Type);
      variables.AddStruct(std::move(*type));
    }
  return variables;
}

void TakeSourceEnums(const std::vector<std::string>& sources, TProgramVariables& variables) {
  TEnumDeclarations found;
  for (const std::string& path : sources) {
    // With an error code the check answers false instead of throwing, so a missing path is just
    // skipped.
    std::error_code ignored;
    // Opening anything else (a FIFO) could wait for ever.
    if (!std::filesystem::is_regular_file(path, ignored)) continue;
    platform::TextFileReader reader(path, kSourceLineLength);
    // Lines are joined again so that a declaration spread over several of them reaches the scanner
    // whole.
    std::string source;
    std::string line;
    while (reader.ReadLine(line)) source += line + '\n';
    ScanEnumDeclarations(source, found);
  }
  variables.TakeEnums(found);
}

}  // namespace core
