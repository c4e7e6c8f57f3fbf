// Arbitrary text as an SDCC assembler listing through format detection, the
// bit labels, the reader, address resolution against code memory the
// input's first bytes fill, and operand analysis.
#include <cstdint>
#include <string_view>

#include "core/program/bit_labels.h"
#include "frontend/listing/address_resolver.h"
#include "frontend/listing/operand_analyser.h"
#include "frontend/listing_window/listing_file_format.h"
#include "frontend/sdcc/sdcc_listing_reader.h"
#include "target/target.h"
#include "tests/frontend/fuzz_lines.h"

using namespace core;
using namespace frontend;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static TTarget target{TargetHost{}};
  constexpr std::size_t kCodeArea = 4096;
  for (std::size_t i = 0; i < kCodeArea; ++i)
    target.WriteCode(size == 0 ? 0 : bytes[i % size], static_cast<std::uint16_t>(i));
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  DetectListingFormat(lines);
  BitLabels(lines);
  TSdccListingReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  TListingText& listing = reader.Result();
  static const ui::TStringCollection noSegments{1, 1};
  ResolveAddresses(listing.Lines, noSegments, target);
  AnalyseOperands(listing.Lines);
  return 0;
}
