#pragma once
// Data break points: a run ends after an instruction that reads or writes a
// watched byte. A point names a byte as the user does, in one of four
// spaces:
//   X  external RAM (MOVX), 0000h-FFFFh
//   I  internal RAM by address, 00h-FFh: however an instruction reaches it
//      (@Ri, the stack, R0-R7, or a direct address below 80h)
//   D  a direct address, 00h-FFh: below 80h the same RAM byte as I, from 80h
//      the SFR
//   C  code memory read as data by MOVC, 0000h-FFFFh
// so a point is kept as the byte it names (a Location). Only accesses the
// instruction's operands name count: a direct, bit or indirect operand, Rn,
// the stack bytes of PUSH, POP, calls and returns, MOVX and MOVC. A
// read-modify-write instruction (INC 30h, SETB P1.0, DJNZ, XCH, ANL 90h,A)
// reads and writes its byte. A and the other registers an instruction uses
// without addressing them (ADD A,#1 writes no D:E0) do not count, nor do
// the stack bytes of an interrupt's vector call.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DataSpace : std::uint8_t { kExternal, kInternal, kDirect, kCode };
enum class DataAccessKind : std::uint8_t { kRead, kWrite };

struct DataBreakPoint {
  DataSpace space = DataSpace::kExternal;
  std::uint16_t address = 0;
  DataAccessKind kind = DataAccessKind::kRead;

  bool operator==(const DataBreakPoint&) const = default;
  // "X:7654", the space's letter and the address in upper-case hex (two
  // digits in I and D, four in X and C).
  std::string Text() const;
  // From "SPACE:ADDR": the letter in either case, the address 1 to 4 hex
  // digits with an optional 0x prefix or h suffix, up to FF in I and D.
  static std::optional<DataBreakPoint> Parse(std::string_view text, DataAccessKind kind);
};

// A byte of the chip, whichever space named it.
struct Location {
  enum class Memory : std::uint8_t { kRam, kSfr, kExternal, kCode };
  Memory memory = Memory::kRam;
  std::uint16_t address = 0;

  static Location Of(DataSpace space, std::uint16_t address);
  bool operator==(const Location&) const = default;
};

// A set of memories, one bit each (1 << Location::Memory).
using MemorySet = std::uint8_t;
constexpr MemorySet MemoryBit(Location::Memory memory) {
  return static_cast<MemorySet>(1u << static_cast<unsigned>(memory));
}

// One byte an instruction touches, and how.
struct DataAccess {
  Location where;
  DataAccessKind kind = DataAccessKind::kRead;
};

// The points as one bit per watched byte and kind, so that a run tests an
// access with a load and a mask. An empty set holds no map at all, so a run
// request carries one at no cost.
class DataBreakPoints {
 public:
  // A point already there is not added again.
  void Add(const DataBreakPoint& point);
  // False when it was not there.
  bool Remove(const DataBreakPoint& point);
  bool Empty() const { return points_.empty(); }
  const std::vector<DataBreakPoint>& Points() const { return points_; }
  // The memories some point watches a byte of.
  MemorySet Memories() const { return memories_; }

  bool Watches(const DataAccess& access) const {
    if (watched_.empty()) return false;
    const std::size_t bit = Bit(access);
    return (watched_[bit / 64] >> (bit % 64) & 1) != 0;
  }
  // The first point that watches the access (one must).
  const DataBreakPoint& PointFor(const DataAccess& access) const;

 private:
  // Per kind: RAM at 0-FFh, SFRs at 100h-1FFh, then external RAM, then code
  // memory.
  static constexpr std::size_t kBytes = 0x20200;
  static std::size_t Bit(const DataAccess& access) {
    constexpr std::size_t kBase[] = {0x0, 0x100, 0x200, 0x10200};
    return static_cast<std::size_t>(access.kind) * kBytes +
           kBase[static_cast<unsigned>(access.where.memory)] + access.where.address;
  }

  std::vector<DataBreakPoint> points_;
  std::vector<std::uint64_t> watched_;
  MemorySet memories_ = 0;
};
