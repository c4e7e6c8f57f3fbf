/*
 * Reads a linker map into its memory areas and its modules. LinkMapReader sends each line by the
 * heading last seen: memory lines become areas in map_, symbol lines become calls to modules_,
 * which collects modules, scopes, lines and symbols. The order of the symbol lines matters, as a
 * symbol is added after the lines that opened its module and scope. Finish joins the two halves
 * and ends the reader's use.
 */
#include "core/keil/link_map_reader.h"

#include <cctype>

#include "core/keil/text_fields.h"
#include "core/keil/map_value.h"
#include "mcs51/upper_case.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace keil {

namespace {

constexpr std::string_view kMemoryHeading = "LINK MAP OF MODULE:";
constexpr std::string_view kSymbolHeading = "SYMBOL TABLE OF MODULE:";
constexpr std::string_view kNoValue = "-------";

bool EndsTheTable(std::string_view line) {
  return StartsWith(line, "INTER-MODULE CROSS-REFERENCE") || StartsWith(line, "Program Size:") ||
         StartsWith(line, "LINK/LOCATE RUN COMPLETE");
}

// A bit area's base and length are written byte.bit ("0020H.1", "0000H.6"):
// as bits, counted from the bit area's start at 20h for a base.
std::optional<std::uint16_t> AreaNumber(std::string_view text, bool bits, bool base) {
  const auto word = ParseHexWordH(text.substr(0, 5));
  if (!word) return std::nullopt;
  if (!bits) return text.size() == 5 ? word : std::nullopt;
  if (text.size() != 7 || text[5] != '.' || text[6] < '0' || text[6] > '7') return std::nullopt;
  // Base 0021H.3 gives 1 * 8 + 3 = 11, while length 0001H.2 gives 8 + 2 = 10 with nothing
  // subtracted. The mask keeps a base within 32 bytes, so it comes out between 0 and 255.
  const unsigned byte = base ? (*word - 0x20u) & 0x1Fu : *word;
  return static_cast<std::uint16_t>(byte * 8 + static_cast<unsigned>(text[6] - '0'));
}

Symbol MakeSymbol(const MapValue& value, SymbolKind kind, std::string_view name) {
  return Symbol{value.space, value.address, value.bit, kind, std::string(name)};
}

}  // namespace

const Module* LinkMap::FindModule(std::string_view name) const {
  const std::string wanted = mcs51::UpperCase(name);
  // The first match wins. The pointer leads into modules and holds until that vector changes or
  // the map goes.
  for (const Module& module : modules)
    if (mcs51::UpperCase(module.name) == wanted) return &module;
  return nullptr;
}

void LinkMapReader::TakeLine(std::string_view line) {
  // Headings come first, so one repeated on a later page is not parsed as an entry. The end marks
  // are looked for in the symbol table alone.
  if (StartsWith(line, kMemoryHeading)) part_ = Part::kMemory;
  else if (StartsWith(line, kSymbolHeading)) part_ = Part::kSymbols;
  else if (part_ == Part::kSymbols && EndsTheTable(line)) part_ = Part::kAfter;
  else if (part_ == Part::kMemory) TakeMemoryLine(line);
  else if (part_ == Part::kSymbols) TakeSymbolLine(line);
}

// "            CODE    0016H     0024H     UNIT         ?PR?DELAY?TEST"
void LinkMapReader::TakeMemoryLine(std::string_view line) {
  const std::vector<std::string_view> fields = BlankFields(line);
  // A first field that does not begin with a capital is no area type, which drops rules and lines
  // starting with a number. Column headings in capitals pass here and fail at the numbers below.
  if (fields.size() < 3 || fields[0].empty() || !std::isupper(static_cast<unsigned char>(fields[0][0]))) return;
  const bool bits = fields[0] == "BIT";
  const auto base = AreaNumber(fields[1], bits, true);
  const auto length = AreaNumber(fields[2], bits, false);
  if (!base || !length) return;
  MemoryArea area{std::string(fields[0]), *base, *length, {}, {}};
  if (fields.size() > 3) area.relocation = fields[3];
  if (fields.size() > 4) area.segment = fields[4];
  map_.memory.push_back(std::move(area));
}

void LinkMapReader::TakeSymbolLine(std::string_view line) {
  // Titles and other text starting in the first column are dropped here.
  if (!StartsWith(line, "  ")) return;
  const std::vector<std::string_view> fields = BlankFields(line);
  if (fields.size() < 2) return;
  const std::string_view type = fields[1];
  // The name may be absent, as for a block, and is then empty.
  const std::string_view name = fields.size() > 2 ? fields[2] : std::string_view{};
  // Lines without a value carry the structure: they open and close modules and scopes and add no
  // symbol.
  if (fields[0] == kNoValue) {
    if (type == "MODULE") modules_.BeginModule(std::string(name));
    else if (type == "ENDMOD") modules_.EndModule();
    else if (type == "PROC" || type == "DO") modules_.BeginScope(type == "PROC", std::string(name));
    else if (type == "ENDPROC" || type == "ENDDO") modules_.EndScope();
    return;
  }
  const auto value = ParseMapValue(fields[0]);
  if (!value) return;
  if (type == "LINE#") {
    if (const auto number = DecimalNumber(name); number && value->space == Space::kCode)
      modules_.AddLine(LineRecord{value->address, *number});
    return;
  }
  const SymbolKind kind = type == "SEGMENT" ? SymbolKind::kSegment
                          : type == "PUBLIC" ? SymbolKind::kPublic
                                             : SymbolKind::kLocal;
  // The choice above makes every other type a local, so unknown types have to be turned away here
  // before a symbol is added.
  if (type != "SEGMENT" && type != "PUBLIC" && type != "SYMBOL") return;
  modules_.AddSymbol(MakeSymbol(*value, kind, name));
}

LinkMap LinkMapReader::Finish() {
  // The modules are taken over before map_ is moved out, or the result would lack them.
  map_.modules = modules_.Finish();
  return std::move(map_);
}

LinkMap ReadLinkMapLines(const std::vector<std::string>& lines) {
  LinkMapReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return reader.Finish();
}

std::error_code ReadLinkMapFile(const std::string& path, LinkMap& map) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  LinkMapReader reader;
  std::string line;
  while (file.ReadLine(line)) reader.TakeLine(line);
  // map is overwritten even when reading fails, with what the lines up to there gave; the returned
  // error tells the two cases apart.
  map = reader.Finish();
  return file.Error();
}

}  // namespace keil
