#include "core/keil/a51_placement.h"

#include "core/keil/text_fields.h"
#include "mcs51/upper_case.h"

namespace keil {

namespace {

struct Segment {
  bool code = true;
  std::uint16_t base = 0;
};

std::optional<std::uint16_t> CodeSegmentBase(const Module& module, const std::string& name) {
  for (const Symbol& symbol : module.symbols)
    if (symbol.kind == SymbolKind::kSegment && symbol.space == Space::kCode && mcs51::UpperCase(symbol.name) == name)
      return symbol.address;
  return std::nullopt;
}

// The segment a "----" line selects; the one before for a line that selects
// none it knows.
Segment Selected(const A51Line& line, const Module& module, Segment before) {
  const std::string_view source = std::string_view(line.source).substr(0, line.source.find(';'));
  const std::vector<std::string_view> fields = BlankFields(source);
  if (fields.empty()) return before;
  const std::string keyword = mcs51::UpperCase(fields[0]);
  if (keyword == "CSEG") return Segment{true, 0};
  if (keyword == "DSEG" || keyword == "ISEG" || keyword == "BSEG" || keyword == "XSEG") return Segment{false, 0};
  if (keyword != "RSEG" || fields.size() < 2) return before;
  const auto base = CodeSegmentBase(module, mcs51::UpperCase(fields[1]));
  return base ? Segment{true, *base} : Segment{false, 0};
}

}  // namespace

std::vector<std::optional<std::uint16_t>> PlaceA51Lines(const A51Listing& listing, const Module& module) {
  std::vector<std::optional<std::uint16_t>> placed;
  placed.reserve(listing.lines.size());
  Segment segment;
  for (const A51Line& line : listing.lines) {
    if (line.selectsSegment) segment = Selected(line, module, segment);
    if (line.location && !line.selectsSegment && segment.code)
      placed.push_back(static_cast<std::uint16_t>(segment.base + *line.location));
    else
      placed.push_back(std::nullopt);
  }
  return placed;
}

}  // namespace keil
