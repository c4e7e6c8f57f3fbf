#pragma once
// The client's break points as the moves back through the record see them:
// each with its own condition and count, a hit condition saying which hits
// stop, and a log point, which never stops.
#include <vector>

#include "core/breakpoints/counted_break_point.h"
#include "dap/session/breakpoint_book.h"

namespace dap {

class CountedClientBreakpoints final : public core::TCountedBreakPoints {
 public:
  explicit CountedClientBreakpoints(BreakpointBook& book) : book_(book) {}
  std::vector<core::TCountedBreakPoint> Counted() override;
  // The ids of the break points at the address that stop there with their
  // counts as they stand: those a move back landed on.
  std::vector<int> StoppingAt(std::uint16_t address, TTarget& target);

 private:
  BreakpointBook& book_;
};

}  // namespace dap
