/*
 * Sorts fixed-column map lines into symbol sets. The reader moves one way through three stages: up
 * to the wanted module it files public lines, inside the module typed lines, and after its end
 * public lines again. The first letter, and for D and B also the address, picks the set, whose
 * insertion drops repeats. AddMapEntry knows nothing of the stages, so a reader of another map
 * format can use it too.
 */
#include "core/program/symbols/link_map_reader.h"

#include "core/program/listings/token_scanner.h"
#include "platform/files/dos_name_lookup.h"
#include "platform/files/text_file_reader.h"

namespace core {

namespace {

constexpr std::size_t kKindColumn = 15;
constexpr std::size_t kNameColumn = 31;
constexpr std::size_t kNameWidth = 32;
constexpr std::size_t kValueWidth = 9;
// The eight characters of " MODULE " fill columns 15 to 22, so the scan for the name starts right
// after them.
constexpr std::uint16_t kModuleNameScanStart = 23;

// The characters from 1-based column `first` on, at most `count` of them.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t count) {
  // substr throws for a start past the end, so a line too short for the field gives an empty one
  // here.
  if (first > line.size()) return {};
  return line.substr(first - 1, count);
}

bool KindAt(std::string_view line, std::string_view kind) {
  return Columns(line, kKindColumn, kind.size()) == kind;
}

bool Contains(std::string_view line, std::string_view text) {
  return line.find(text) != std::string_view::npos;
}

// A bit value such as B:0021H.2 fills all nine value columns; shorter values keep the map's
// padding, so in a full line's entry the name starts at the eleventh character.
std::string EntryText(std::string_view line) {
  std::string entry(Columns(line, 1, kValueWidth));
  entry += ' ';
  entry += Columns(line, kNameColumn, kNameWidth);
  return entry;
}

// A code line names a segment or a symbol; others (LINE# records) go into
// no set.
TSymbolSet* CodeSetFor(std::string_view line, TMapSymbolSets& sets) {
  if (Contains(line, " SEGMENT ")) return &sets.CodeSegments;
  if (Contains(line, " PUBLIC ") || Contains(line, " SYMBOL ")) return &sets.CodeSymbols;
  return nullptr;
}

TSymbolSet* SetFor(std::string_view line, TMapSymbolSets& sets) {
  if (line.empty()) return nullptr;
  // This compares text, not numbers: four upper-case hex digits sort as their values do, so 007F
  // is below 0080 and 0090 is not.
  const bool belowSfrArea = Columns(line, 3, 4) < "0080";
  switch (line[0]) {
    case 'C': return CodeSetFor(line, sets);
    case 'I': return &sets.DataSymbols;
    case 'D': return belowSfrArea ? &sets.DataSymbols : &sets.SfrSymbols;
    case 'X': return &sets.XdataSymbols;
    case 'B': return belowSfrArea ? &sets.BitSymbols : &sets.SfrBitSymbols;
    default: return nullptr;
  }
}

// Symbol lines of a module's own section: a type letter and colon, or the
// hyphens of a line without a value.
bool IsTypedSymbolLine(std::string_view line) {
  return line.size() > 2 && (line[1] == ':' || line[1] == '-');
}

}  // namespace

void AddMapEntry(std::string_view line, TMapSymbolSets& sets) {
  if (TSymbolSet* set = SetFor(line, sets)) set->Insert(EntryText(line));
}

TLinkMapReader::TLinkMapReader(TMapSymbolSets& sets, std::string moduleName)
    : sets_(sets), moduleName_(std::move(moduleName)) {}

void TLinkMapReader::TakeLine(std::string_view line) {
  switch (stage_) {
    case Stage::SearchingModule: TakeSearchLine(line); break;
    case Stage::InModule: TakeModuleLine(line); break;
    case Stage::AfterModule:
      if (KindAt(line, " PUBLIC ")) AddMapEntry(line, sets_);
      break;
  }
}

void TLinkMapReader::TakeSearchLine(std::string_view line) {
  if (KindAt(line, " PUBLIC ")) AddMapEntry(line, sets_);
  if (!KindAt(line, " MODULE ")) return;
  TokenPos = kModuleNameScanStart;
  if (!moduleName_.empty() && NextToken(line) == moduleName_) stage_ = Stage::InModule;
}

void TLinkMapReader::TakeModuleLine(std::string_view line) {
  // The end mark is looked for anywhere in the line and before the typed test, so the closing line
  // itself is never filed.
  if (Contains(line, " ENDMOD ")) {
    stage_ = Stage::AfterModule;
    return;
  }
  if (IsTypedSymbolLine(line)) AddMapEntry(line, sets_);
}

std::error_code ReadLinkMap(const std::string& path, std::string_view moduleName, TMapSymbolSets& sets) {
  platform::TextFileReader file(platform::ResolveDosName(path));
  TLinkMapReader reader(sets, std::string(moduleName));
  std::string line;
  while (file.ReadLine(line)) reader.TakeLine(line);
  return file.Error();
}

}  // namespace core
