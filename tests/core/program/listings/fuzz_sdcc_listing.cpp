// Arbitrary text as an SDCC assembler listing through format detection, the
// bit labels, the reader, address resolution against code memory the
// input's first bytes fill, and operand analysis.
#include <cstdint>
#include <string_view>

#include "core/program/bit_labels.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/operand_analyser.h"
#include "core/program/listings/listing_file_format.h"
#include "core/program/listings/sdcc_listing_reader.h"
#include "target/target.h"
#include "tests/frontend/fuzz_lines.h"

using namespace core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static TTarget target{TargetHost{}};
  constexpr std::size_t kCodeArea = 4096;
  for (std::size_t i = 0; i < kCodeArea; ++i)
    target.WriteCode(size == 0 ? 0 : bytes[i % size], static_cast<std::uint16_t>(i));
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  core::DetectListingFormat(lines);
  BitLabels(lines);
  core::TSdccListingReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  core::TListingText& listing = reader.Result();
  static const core::TSymbolSet noSegments;
  core::ResolveAddresses(listing.Lines, noSegments, target);
  core::AnalyseOperands(listing.Lines);
  return 0;
}
