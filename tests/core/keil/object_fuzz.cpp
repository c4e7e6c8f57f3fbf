// Arbitrary bytes as an OMF-51 object: its records, its code and its debug
// records, their types' included, as the program's records.
#include <cstdint>
#include <span>

#include "core/keil/keil_debug_records.h"
#include "core/keil/object_debug_reader.h"
#include "target/omf51_content.h"
#include "target/omf51_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const omf51::Records split = omf51::SplitRecords(std::span(bytes, size));
  if (split.damage && !split.records.empty()) __builtin_trap();
  const omf51::Content content = omf51::ReadContent(split.records);
  if (content.damage && !content.pieces.empty()) __builtin_trap();
  keil::DebugRecordsOf(keil::ReadObjectModules(split.records), {});
  return 0;
}
