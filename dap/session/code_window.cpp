/*
 * Lists instructions around an address by decoding code memory through the reader it is given.
 * Forward offsets simply skip decoded instructions; backward ones need a search for a start from
 * which decoding lands exactly on the address. Positions are kept wider than 16 bits so that
 * running past the end can be noticed.
 */
#include "dap/session/code_window.h"

namespace dap {
namespace {

constexpr long long kCodeSize = 0x10000;
constexpr long long kLongestInstruction = 3;

core::DisassembledInstruction DecodeAt(const CodeReader& read, long long address) {
  // The cast wraps, so operand bytes of an instruction at FFFFh are read from 0000h on.
  const auto at = [&read](long long a) { return read(static_cast<std::uint16_t>(a)); };
  return core::Disassemble(static_cast<std::uint16_t>(address), {at(address), at(address + 1), at(address + 2)});
}

// The starts of the `back` instructions before address, earliest first;
// fewer when code memory begins sooner.
std::vector<long long> StartsBefore(const CodeReader& read, long long address, long long back) {
  // Room for the longest instructions plus 16 bytes to fall into step: for address 256 and back 2,
  // the search starts at 256 - 6 - 16 = 234.
  const long long earliest = std::max(0LL, address - kLongestInstruction * back - 16);
  for (long long from = earliest; from < address; ++from) {
    std::vector<long long> starts;
    long long at = from;
    while (at < address) {
      starts.push_back(at);
      at += DecodeAt(read, at).length;
    }
    // Overshooting means this start was out of step with the address, and the next byte is tried.
    if (at == address) {
      if (static_cast<long long>(starts.size()) > back)
        starts.erase(starts.begin(), starts.end() - back);
      return starts;
    }
  }
  return {};
}

}  // namespace

std::vector<std::optional<core::DisassembledInstruction>> InstructionsAround(
    const CodeReader& read, std::uint16_t address, long long offset, long long count) {
  std::vector<std::optional<core::DisassembledInstruction>> instructions;
  long long at = address;
  if (offset < 0) {
    const std::vector<long long> starts = StartsBefore(read, address, -offset);
    // With offset -5 and three starts found, two empty entries lead the answer and count drops by
    // two, so the total is unchanged.
    for (long long missing = -offset - static_cast<long long>(starts.size()); missing > 0 && count > 0;
         --missing, --count)
      instructions.emplace_back();
    at = starts.empty() ? address : starts.front();
  } else {
    for (long long skip = 0; skip < offset && at < kCodeSize; ++skip) at += DecodeAt(read, at).length;
  }
  for (; count > 0; --count) {
    if (at >= kCodeSize) {
      instructions.emplace_back();
      continue;
    }
    instructions.push_back(DecodeAt(read, at));
    at += instructions.back()->length;
  }
  return instructions;
}

}  // namespace dap
