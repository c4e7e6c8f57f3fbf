#pragma once
// The lcov tracefile of a run (the format geninfo(1) describes, which
// genhtml renders), one record per source:
//   a C source of SDCC's debug records: FN/FNDA for each function placed in
//   it (the count: executions of its first instruction), DA for each C line
//   (executions of the line's first instruction, the lowest address the
//   records give it) and BRDA for each conditional jump in a line's code
//   (from each of its addresses to the next line start, within its
//   function): block n for the line's n-th jump, branch 0 the times it
//   jumped, branch 1 the times it went on, "-" for a jump that never ran;
//   an assembler listing: DA for each of its code lines, by its line number
//   in the listing (the count: executions at the line's address).
#include <filesystem>
#include <string>
#include <vector>

#include "core/program/debug_records.h"
#include "target/target.h"
#include "tools/sim51/execution_counts.h"
#include "tools/sim51/listing_code_lines.h"

namespace sim51 {

struct CoverageSources {
  core::TDebugRecords records;
  std::filesystem::path recordsFolder;  // the C files' names are relative to it
  std::vector<ListingCodeLines> listings;
};

// target: the code memory the run ran, read to find the jumps in a line.
std::string LcovTracefile(const CoverageSources& sources, const ExecutionCounts& counts, TTarget& target);

}  // namespace sim51
