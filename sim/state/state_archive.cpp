/*
 * Keeps one field list per plain struct and runs both directions through it: StateWriter visits a
 * const struct, StateReader a mutable one. Sharing the list is what keeps the two orders equal.
 */
#include "sim/state/state_archive.h"

#include <algorithm>

namespace sim {

namespace {

template <class Visit, class Change>
void VisitChange(Visit& visit, Change& change) {
  visit(change.cycle), visit(change.port), visit(change.bit), visit(change.level);
}

template <class Visit, class Settings>
void VisitSettings(Visit& visit, Settings& settings) {
  visit(settings.xtalHz), visit(settings.baud), visit(settings.pins), visit(settings.realtime);
}

// Reordering or adding a field here changes the saved bytes.
template <class Visit, class Frame>
void VisitFrame(Visit& visit, Frame& frame) {
  visit(frame.callSite), visit(frame.target), visit(frame.returnAddress), visit(frame.sp), visit(frame.interrupt);
}

}  // namespace

void StateWriter::operator()(const PinLevelChange& change) { VisitChange(*this, change); }
void StateWriter::operator()(const PeripheralSettings& settings) { VisitSettings(*this, settings); }
void StateWriter::operator()(const CallFrame& frame) { VisitFrame(*this, frame); }

void StateReader::operator()(PinLevelChange& change) { VisitChange(*this, change); }
void StateReader::operator()(PeripheralSettings& settings) { VisitSettings(*this, settings); }
void StateReader::operator()(CallFrame& frame) { VisitFrame(*this, frame); }

// No count is stored, so the size of the caller's block decides how much is taken. With fewer
// bytes left nothing is copied, and the reader stays failed.
void StateReader::Bytes(std::span<std::uint8_t> block) {
  if (!Have(block.size())) return;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(next_), block.size(), block.begin());
  next_ += block.size();
}

}  // namespace sim
