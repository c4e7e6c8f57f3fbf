#include "target/target.h"

// Both engines keep the trace ring the same way, so the new-marks are cleared
// here once for both.
void TTarget::MarkTraceSeen() {
  std::size_t slot = TraceIndex % kTraceSize;
  do {
    Trace[slot] &= static_cast<std::uint16_t>(~kTraceNewMark);
    slot = (slot + kTraceSize - 1) % kTraceSize;
  } while ((Trace[slot] & kTraceNewMark) != 0);
}
