#pragma once
// The text sim51 prints about the target: the --dump block after a run and
// the --trace line after each instruction. Hex is upper case.
#include <cstdint>
#include <string>
#include <vector>

#include "target/data_break_points.h"
#include "target/target.h"
#include "tools/sim51/sim51_options.h"

namespace sim51 {

// PC=, A=, B=, PSW=, SP=, DPTR=, CYCLES=, STEPS=, then 16 IRAM lines, 8 SFR
// lines and the XRAM lines of each range, 16 bytes to a line.
std::string DumpText(TTarget& target, std::uint64_t steps, const std::vector<XramRange>& xram);

// "END=READ X:7654" or "END=WRITE D:90": the access a data break point
// stopped the run after.
std::string DataBreakLine(const DataBreakPoint& point);

// "XXXX: OP B2 B3  A=XX PSW=XX SP=XX DPTR=XXXX": the instruction's bytes,
// then the registers after it ran.
std::string TraceLine(TTarget& target, std::uint16_t instructionAddress);

}  // namespace sim51
