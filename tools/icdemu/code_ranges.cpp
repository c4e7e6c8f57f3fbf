/*
 * Divides code addresses at sorted starts, at most kRanges of them, either given or found from the
 * loaded code; given ones stay in force.
 */
#include "tools/icdemu/code_ranges.h"

#include <algorithm>

namespace icdemu {

void CodeRanges::SetStarts(std::vector<std::uint16_t> starts) {
  std::sort(starts.begin(), starts.end());
  starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
  if (starts.size() > kRanges) starts.resize(kRanges);
  starts_ = std::move(starts);
  fixed_ = true;
}

void CodeRanges::FollowLoadedCode(const std::bitset<0x10000>& loaded) {
  if (fixed_) return;
  starts_.clear();
  // A run of loaded bytes opens a range; gaps belong to the range before them.
  for (std::size_t address = 0; address < loaded.size() && starts_.size() < kRanges; ++address)
    if (loaded[address] && (address == 0 || !loaded[address - 1]))
      starts_.push_back(static_cast<std::uint16_t>(address));
}

unsigned CodeRanges::RangeOf(std::uint16_t address) const {
  // With starts 0000h and 4000h, 3FFFh is in range 0 and 4000h in range 1.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), address);
  if (after == starts_.begin()) return 0;
  return static_cast<unsigned>(after - starts_.begin() - 1);
}

}  // namespace icdemu
