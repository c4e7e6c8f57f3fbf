// Arbitrary text as SDCC debug records, then the same text as the C source
// those records place, under the first C-line record's file name.
#include <cstdint>
#include <string_view>

#include "core/program/debug_records.h"
#include "core/program/recorded_file_name.h"
#include "core/program/listings/c_source_lines.h"
#include "tests/frontend/fuzz_lines.h"

using namespace core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      SplitLikeTextFile(std::string_view(reinterpret_cast<const char*>(bytes), size));
  TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  const TDebugRecords& records = reader.Result();
  for (const TCLine& line : records.Lines) FunctionAt(records, line.Address);
  const std::string name = records.Lines.empty() ? std::string() : records.Lines.front().File;
  core::CSourceLines(lines, RecordedFileName(records, name), records);
  return 0;
}
