/*
 * Decides from PC and SP whether a step by C line is over; a PC that is not at a line start never
 * ends it.
 */
#include "core/run/c_line_end.h"

namespace core {

namespace {

bool SameLine(const TSourceLine* a, const TSourceLine* b) { return a == b || (a && b && *a == *b); }

}  // namespace

int DepthFrom(std::uint8_t sp, std::uint8_t startSp) {
  // The difference wraps to a signed byte: SP 02h from a start of FEh gives 4.
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(sp - startSp));
}

bool EndsCLine(const TLineIndex& lines, const TCLineStart& start, std::uint16_t pc, std::uint8_t sp, bool over) {
  if (!lines.LineStarts().Contains(pc)) return false;
  const int depth = DepthFrom(sp, start.Sp);
  // Deeper calls are passed over here, before the depth test below would end the step.
  if (over && depth > 0) return false;
  return depth != 0 || !SameLine(lines.LineStartingAt(pc), start.Line);
}

}  // namespace core
