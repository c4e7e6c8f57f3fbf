// Arbitrary listing and map text through the whole listing load: the map
// reader, the code-part reader, address resolution, operand analysis, value
// texts and value entry. The input is map text, a NUL byte, listing text;
// its first bytes also fill code memory, so that the object bytes that
// resolution reads back decode to every kind of operand. One target serves
// every run: each run overwrites the same code area, internal RAM and SFRs;
// only auxiliary RAM carries values written by one run into the next.
#include <cstdint>
#include <string_view>

#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/symbols/link_map_reader.h"
#include "core/program/listings/operand_analyser.h"
#include "frontend/listing/value_entry.h"
#include "target/target.h"
#include "tests/frontend/fuzz_lines.h"

using namespace frontend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  const std::size_t split = data.find('\0');
  const std::string_view mapText =
      split == std::string_view::npos ? std::string_view{} : data.substr(0, split);
  const std::string_view listingText = split == std::string_view::npos ? data : data.substr(split + 1);

  static TTarget target{TargetHost{}};
  constexpr std::size_t kCodeArea = 4096;
  for (std::size_t i = 0; i < kCodeArea; ++i) {
    const std::uint8_t byte = size == 0 ? 0 : bytes[i % size];
    target.WriteCode(byte, static_cast<std::uint16_t>(i));
    target.WriteInRam(byte, static_cast<std::uint16_t>(i & 0xFF));
    target.WriteSfr(byte, static_cast<std::uint16_t>(0x80 | (i & 0x7F)));
  }

  core::TListingReader listingReader;
  for (const std::string& line : SplitLikeTextFile(listingText)) listingReader.TakeLine(line);
  core::TListingText& listing = listingReader.Result();
  core::TMapSymbolSets sets;
  core::TLinkMapReader mapReader(sets, listing.ModuleName);
  for (const std::string& line : SplitLikeTextFile(mapText)) mapReader.TakeLine(line);

  core::ResolveAddresses(listing.Lines, sets.CodeSegments, target);
  core::AnalyseOperands(listing.Lines);
  const ShowInputError ignore = [](const std::string&) {};
  for (core::TListingLine& line : listing.Lines) {
    if (!line.Operands) continue;
    std::string values;
    for (core::TOperandItem& item : *line.Operands) values += item.Name + item.ValueText(target) + ' ';
    ApplyValues(*line.Operands, values, target, ignore);
    ApplyValues(*line.Operands, line.Text, target, ignore);
  }
  return 0;
}
