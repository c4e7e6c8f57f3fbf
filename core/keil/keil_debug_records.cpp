/*
 * Builds the program's debug records from a linker map, an absolute object or both.
 * ReadKeilRecords tells the two apart by content and goes to MapRecords or ObjectRecords; both get
 * a list of modules and hand it to DebugRecordsOf, which turns it into functions, lines, variables
 * and struct records. When an object has a map beside it, both sets are built and then merged.
 * Failure at any step is reported as no records, without a reason.
 */
#include "core/keil/keil_debug_records.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/keil/keil_type_chains.h"
#include "core/keil/keil_variable_symbols.h"
#include "core/keil/link_map_reader.h"
#include "core/keil/object_debug_reader.h"
#include "mcs51/upper_case.h"
#include "platform/files/binary_file_reader.h"
#include "platform/files/dos_name_lookup.h"
#include "target/omf51_records.h"

namespace keil {

namespace {

// One with procedures, or with type records (a C file of data alone).
bool IsCModule(const Module& module) {
  // A map's modules are told by their procedures, as the map reader supplies no type descriptors.
  return !module.types.empty() ||
         std::any_of(module.scopes.begin(), module.scopes.end(), [](const Scope& scope) { return scope.procedure; });
}

std::string SourceFileOf(const Module& module) {
  if (!module.sourceFile.empty()) return module.sourceFile;
  std::string name = module.name;
  // tolower is undefined for a negative char, hence the cast to unsigned char first.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".c";
}

// The public symbol of the function, for the case of its name and its start.
const Symbol* PublicCode(const Module& module, const std::string& upperName) {
  // upperName must already be in upper case, since only the symbol's name is converted here.
  for (const Symbol& symbol : module.symbols)
    if (symbol.space == Space::kCode && symbol.kind == SymbolKind::kPublic && mcs51::UpperCase(symbol.name) == upperName)
      return &symbol;
  return nullptr;
}

std::optional<std::uint16_t> SegmentEnd(const std::vector<MemoryArea>& memory, const std::string& segment) {
  // The end is the last byte, not one past it: base 0016H and length 0024H give 0039H. An empty
  // area is skipped, as its end would lie before its base.
  for (const MemoryArea& area : memory)
    if (area.type == "CODE" && mcs51::UpperCase(area.segment) == segment && area.length > 0)
      return static_cast<std::uint16_t>(area.base + area.length - 1);
  return std::nullopt;
}

core::TCFunction FunctionOf(const Module& module, const Scope& scope, const std::vector<MemoryArea>& memory) {
  const std::string upper = mcs51::UpperCase(scope.name);
  core::TCFunction function;
  const Symbol* symbol = PublicCode(module, upper);
  function.Name = symbol ? symbol->name : scope.name;
  // Without a public symbol the name holds in its own file alone, so that file becomes the owner.
  if (!symbol) function.Owner = SourceFileOf(module);
  if (symbol) function.Start = symbol->address;
  // endLine is one past the scope's last line. The lowest and highest addresses are sought, so the
  // lines need not be in address order.
  for (std::size_t i = scope.firstLine; i < scope.endLine && i < module.lines.size(); ++i) {
    const std::uint16_t address = module.lines[i].address;
    if (!function.Start || address < *function.Start) function.Start = address;
    if (!function.End || address > *function.End) function.End = address;
  }
  // A line's address is where its code starts, so the segment's end is the better one when the
  // memory map has it. For an object memory is empty and the last line's address stays.
  if (const auto end = SegmentEnd(memory, "?PR?" + upper + "?" + mcs51::UpperCase(module.name))) function.End = end;
  return function;
}

bool IsMapText(const std::vector<std::uint8_t>& bytes) {
  // At most 200 bytes are looked at, and of those the first line, so a mention of the linker
  // further down does not make a file a map.
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 200));
  const std::string_view first = head.substr(0, head.find('\n'));
  return first.find("LINKER/LOCATOR") != std::string_view::npos || first.find("LINKER/LOCATER") != std::string_view::npos;
}

std::optional<core::TDebugRecords> MapRecords(const std::string& path) {
  LinkMap map;
  // An error code that is set converts to true, so this is the failure path.
  if (ReadLinkMapFile(path, map)) return std::nullopt;
  return DebugRecordsOf(map.modules, map.memory);
}

// The map's lines and functions (it knows where each function's code
// ends), the object's variables (it knows their types); all the map's when
// the object has no debug records.
std::optional<core::TDebugRecords> ObjectRecords(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  const omf51::Records split = omf51::SplitRecords(bytes);
  if (split.damage) return std::nullopt;
  const std::vector<Module> modules = ReadObjectModules(split.records);
  core::TDebugRecords object = DebugRecordsOf(modules, {});
  const std::string map = platform::ResolveDosName(std::filesystem::path(path).replace_extension(".M51").string());
  std::optional<core::TDebugRecords> records = MapRecords(map);
  if (!records) return object;
  if (modules.empty()) return records;
  // The map's modules, functions and lines stay. Symbols and struct records move together, because
  // the type chains of the symbols name those structs.
  records->Symbols = std::move(object.Symbols);
  records->StructRecords = std::move(object.StructRecords);
  return records;
}

}  // namespace

core::TDebugRecords DebugRecordsOf(const std::vector<Module>& modules, const std::vector<MemoryArea>& memory) {
  core::TDebugRecords records;
  records.MostSignificantFirst = true;
  for (const Module& module : modules) {
    if (!IsCModule(module)) {
      // An assembler module adds variables but no module name, function or line.
      AddAssemblerVariables(module, records.Symbols);
      continue;
    }
    records.Modules.push_back(module.name);
    const std::string file = SourceFileOf(module);
    AddModuleVariables(module, file, records.Symbols);
    const TypeChains types(module);
    for (const Scope& scope : module.scopes) {
      if (!scope.procedure) continue;
      // The function goes in first because its locals are filed under the name it received:
      // procedure DELAY with the public symbol delay gives the owner test.c.delay.
      records.Functions.push_back(FunctionOf(module, scope, memory));
      AddLocalVariables(scope, types, file, records.Functions.back().Name, records.Symbols);
    }
    for (std::string& record : types.StructRecords(file)) records.StructRecords.push_back(std::move(record));
    for (const LineRecord& line : module.lines)
      records.Lines.push_back(core::TCLine{file, static_cast<int>(line.line), line.address});
  }
  return records;
}

std::optional<core::TDebugRecords> ReadKeilRecords(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (platform::ReadBinaryFile(platform::ResolveDosName(path), bytes)) return std::nullopt;
  // The bytes decide the kind of file; a map is then read again from its path, line by line.
  if (omf51::BeginsAsObject(bytes)) return ObjectRecords(path, bytes);
  if (!IsMapText(bytes)) return std::nullopt;
  return MapRecords(path);
}

}  // namespace keil
