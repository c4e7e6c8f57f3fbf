#include "core/keil/a51_placement.h"

#include <map>
#include <string>

#include "core/keil/text_fields.h"
#include "mcs51/upper_case.h"

namespace keil {

namespace {

// The segment a listing has selected: absolute code, a relocatable segment
// by name, or absolute data.
struct Selection {
  bool absoluteData = false;
  std::string relocatable;  // upper case; empty for absolute code
};

Selection Selected(const A51Line& line, Selection before) {
  const std::string_view source = std::string_view(line.source).substr(0, line.source.find(';'));
  const std::vector<std::string_view> fields = BlankFields(source);
  if (fields.empty()) return before;
  const std::string keyword = mcs51::UpperCase(fields[0]);
  if (keyword == "CSEG") return Selection{};
  if (keyword == "DSEG" || keyword == "ISEG" || keyword == "BSEG" || keyword == "XSEG") return Selection{true, {}};
  if (keyword == "RSEG" && fields.size() >= 2) return Selection{false, mcs51::UpperCase(fields[1])};
  return before;
}

// Calls take(line, selection) for each line, with the selection in force.
template <typename Take>
void WalkSelections(const A51Listing& listing, Take take) {
  Selection selection;
  for (const A51Line& line : listing.lines) {
    if (line.selectsSegment) selection = Selected(line, selection);
    take(line, selection);
  }
}

}  // namespace

// The first line of a segment whose line has a LINE# record tells, else the
// segment symbol (which the map gives for the whole segment, so for the
// first module's part only).
std::map<std::string, std::uint16_t> ModuleSegmentBases(const A51Listing& listing, const Module& module) {
  std::map<unsigned, std::uint16_t> records;
  for (const LineRecord& record : module.lines) records.emplace(record.line, record.address);
  std::map<std::string, std::uint16_t> bases;
  WalkSelections(listing, [&](const A51Line& line, const Selection& selection) {
    if (selection.relocatable.empty() || !line.location || line.object.empty() || !line.sourceLine) return;
    const auto record = records.find(*line.sourceLine);
    if (record != records.end())
      bases.emplace(selection.relocatable, static_cast<std::uint16_t>(record->second - *line.location));
  });
  for (const Symbol& symbol : module.symbols)
    if (symbol.kind == SymbolKind::kSegment && symbol.space == Space::kCode)
      bases.emplace(mcs51::UpperCase(symbol.name), symbol.address);
  return bases;
}

std::vector<std::optional<std::uint16_t>> PlaceA51Lines(const A51Listing& listing, const Module& module) {
  const std::map<std::string, std::uint16_t> bases = ModuleSegmentBases(listing, module);
  std::vector<std::optional<std::uint16_t>> placed;
  placed.reserve(listing.lines.size());
  WalkSelections(listing, [&](const A51Line& line, const Selection& selection) {
    std::optional<std::uint16_t> address;
    if (line.location && !line.selectsSegment && !selection.absoluteData) {
      if (selection.relocatable.empty()) address = line.location;
      else if (const auto base = bases.find(selection.relocatable); base != bases.end())
        address = static_cast<std::uint16_t>(base->second + *line.location);
    }
    placed.push_back(address);
  });
  return placed;
}

}  // namespace keil
