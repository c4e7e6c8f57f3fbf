#pragma once
// Going back in a program's run: the simulator can keep a record of the run
// (snapshots and the input that came in between, sim/state/history.h) and
// bring the target back to any instruction of it. Positions count the
// instructions run since the record began. The in-circuit debugger keeps no
// record: KeepRunHistory answers null there.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "target/address_set.h"

class TTarget;

class RunHistory {
 public:
  virtual ~RunHistory() = default;
  virtual std::uint64_t Position() const = 0;
  virtual std::uint64_t Oldest() const = 0;
  virtual std::uint64_t Newest() const = 0;
  // The oldest part was dropped to keep the record within its bound.
  virtual bool Cut() const = 0;
  // The target (PC, cycle count, registers, memories, peripherals) as it
  // was at the position; false when the record does not reach it.
  virtual bool GoTo(std::uint64_t position) = 0;
  // The last position before `before` at which PC stood at one of the
  // addresses and `accepts` (when given) held for SP there; the target is
  // left at an unspecified position. `accepts` is called with the target as
  // it stood there (PC, registers, memories), at each such arrival of the
  // segment of the record being replayed, oldest first.
  virtual std::optional<std::uint64_t> LastArrival(const AddressSet& addresses, std::uint64_t before,
                                                   const std::function<bool(std::uint8_t sp)>& accepts) = 0;
  // What the chip had sent on its serial line by the position reached.
  virtual std::vector<std::uint8_t> SentSoFar() const = 0;
};

inline constexpr std::size_t kDefaultHistoryBytes = std::size_t{64} << 20;

// From now on every Step and Run of the target is recorded, in at most
// `memoryBound` bytes; the same record on later calls.
RunHistory* KeepRunHistory(TTarget& target, std::size_t memoryBound = kDefaultHistoryBytes);
