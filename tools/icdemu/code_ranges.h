#pragma once
// Eight ranges of code memory, each from its start address up to the next
// range's start (the last up to FFFFh; addresses below the first start
// belong to range 0). The emulator colours each trace sample with the range
// of the instruction executing and counts the machine cycles of each range
// in its eight performance counters.
//
// Unless given, the starts are those of the first eight contiguous runs of
// code that the debugger loaded, which for a linked program are its reset
// vector and its modules' code segments in address order.
#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace icdemu {

class CodeRanges {
 public:
  static constexpr std::size_t kRanges = 8;

  void SetStarts(std::vector<std::uint16_t> starts);
  bool HasStarts() const { return !starts_.empty(); }
  // Starts from the loaded runs, unless starts were set.
  void FollowLoadedCode(const std::bitset<0x10000>& loaded);
  unsigned RangeOf(std::uint16_t address) const;
  const std::vector<std::uint16_t>& Starts() const { return starts_; }

 private:
  std::vector<std::uint16_t> starts_;  // ascending, at most eight
  bool fixed_ = false;
};

}  // namespace icdemu
