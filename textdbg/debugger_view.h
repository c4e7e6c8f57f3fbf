#pragma once
// What the debugger's screen shows of the program: which part of the
// listing, the occurrence the user is on, the value format, the memory page
// of the Alt menu, the watches, and where the current value stands.
#include <cstdint>
#include <vector>

#include "textdbg/module_tables.h"

namespace textdbg {

inline constexpr int kTextWindowRows = 22;
// With no watch: every window row but the separator's.
inline constexpr int kAllListingRows = 21;

enum DisplayType : int { kHex = 0, kDec = 1, kBin = 2, kAsc = 3 };
enum PageKind : int { kSfrPage = 0, kInRamPage = 1, kAuxRamPage = 2, kCodePage = 3 };

struct TWatch {
  const TOccurrence* Occurrence = nullptr;
  int DisplayType = kHex;
};

struct DebuggerView {
  int TopLine = 1;
  int ListingRows = kAllListingRows;
  const TOccurrence* CurrentOccurrence = nullptr;
  int DisplayType = kHex;
  int PageKind = kSfrPage;
  std::uint16_t AuxPageAddr = 0;
  std::uint16_t CodePageAddr = 0;
  std::uint16_t BreakTime = 0;  // seconds between the breaks of F7
  // Oldest first; back() is the newest watch.
  std::vector<TWatch> Watches;
  // Where ShowCurrent wrote the current value, for its editor.
  int ValueRow = 0;
  int ValueCol = 0;
  int ValueLen = 0;
  int ItemCount = 0;
};

}  // namespace textdbg
