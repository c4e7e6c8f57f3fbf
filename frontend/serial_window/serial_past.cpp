#include "frontend/serial_window/serial_past.h"

#include <algorithm>

#include "frontend/serial_window/line_tap.h"

namespace frontend {

void TSerialPast::Collected(std::span<const std::uint8_t> bytes) {
  collected_.insert(collected_.end(), bytes.begin(), bytes.end());
  KeepWithinBound();
}

void TSerialPast::LeaveNewest(const std::vector<std::uint8_t>& sentInRecord) {
  const std::size_t before = collected_.size() - std::min(collected_.size(), sentInRecord.size());
  beforeRecord_.assign(collected_.begin(), collected_.begin() + static_cast<std::ptrdiff_t>(before));
}

const std::vector<std::uint8_t>& TSerialPast::At(const std::vector<std::uint8_t>& sentInRecord) {
  collected_ = beforeRecord_;
  collected_.insert(collected_.end(), sentInRecord.begin(), sentInRecord.end());
  KeepWithinBound();
  return collected_;
}

// As much as the window's line keeps while nobody takes it.
void TSerialPast::KeepWithinBound() {
  if (collected_.size() > TLineTap::kMaxKept)
    collected_.erase(collected_.begin(), collected_.end() - static_cast<std::ptrdiff_t>(TLineTap::kMaxKept));
}

}  // namespace frontend
