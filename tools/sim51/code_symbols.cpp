#include "tools/sim51/code_symbols.h"

#include <filesystem>
#include <set>
#include <sstream>

#include "core/program/symbols/map_symbol_sets.h"
#include "core/program/symbols/map_file_reader.h"
#include "mcs51/hex_text.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"
#include "tools/sim51/sim51_options.h"

namespace sim51 {

namespace {

// Entries read "C:XXXXH   NAME": the value column is nine characters wide,
// a blank follows, and the name may be padded with blanks.
constexpr std::size_t kAddressColumn = 2;
constexpr std::size_t kNameColumn = 10;

// The modules an RL51 or Keil map names in its symbol table ("-------
// MODULE NAME", in the columns of either); an sdld map names none.
std::set<std::string> ModuleNames(const std::string& mapPath) {
  platform::TextFileReader file(platform::ResolveDosName(mapPath));
  std::set<std::string> names;
  std::string line;
  while (file.ReadLine(line)) {
    std::istringstream fields(line);
    std::string value, type, name;
    if (fields >> value >> type >> name && value == "-------" && type == "MODULE") names.insert(name);
  }
  return names;
}

// The map beside the program: SDCC's and RL51's NAME.map, else Keil's
// NAME.M51.
std::string MapBeside(const std::string& program) {
  const std::filesystem::path stem = std::filesystem::path(program).replace_extension();
  const std::string map = stem.string() + ".map";
  const std::string keil = platform::ResolveDosName(stem.string() + ".M51");
  std::error_code unknown;
  return !std::filesystem::exists(platform::ResolveDosName(map), unknown) && std::filesystem::exists(keil, unknown)
             ? keil
             : map;
}

}  // namespace

std::error_code CodeSymbols::Read(const std::string& mapPath) {
  std::set<std::string> modules = ModuleNames(mapPath);
  if (modules.empty()) modules.insert("");
  for (const std::string& module : modules) {
    core::TMapSymbolSets sets;
    if (const std::error_code error = core::ReadMapFile(mapPath, module, {}, sets)) return error;
    for (const std::string& entry : sets.CodeSymbols) {
      if (entry.size() <= kNameColumn) continue;
      std::string name = entry.substr(kNameColumn);
      name.erase(name.find_last_not_of(' ') + 1);
      addresses_.emplace(name, mcs51::HexWord(std::string_view(entry).substr(kAddressColumn)));
    }
  }
  return {};
}

std::optional<std::uint16_t> CodeSymbols::Find(const std::string& name) const {
  for (const std::string& spelling : {name, "_" + name}) {
    const auto found = addresses_.find(spelling);
    if (found != addresses_.end()) return found->second;
  }
  return std::nullopt;
}

std::optional<std::string> ResolveStopSymbols(Options& options) {
  if (options.untilSymbol.empty() && options.breakSymbol.empty()) return std::nullopt;
  const std::string mapPath = !options.mapFile.empty() ? options.mapFile : MapBeside(options.hexFile);
  CodeSymbols symbols;
  if (const std::error_code error = symbols.Read(mapPath)) return mapPath + ": " + error.message();
  for (auto [name, point] : {std::pair{&options.untilSymbol, &options.until},
                             std::pair{&options.breakSymbol, &options.breakAt}}) {
    if (name->empty()) continue;
    const auto address = symbols.Find(*name);
    if (!address) return *name + ": no such code symbol in " + mapPath;
    if (*address == 0) return *name + ": at 0000h, which is no stop point";
    *point = address;
  }
  return std::nullopt;
}

}  // namespace sim51
