#pragma once
// The simulator's record of a run (sim/state/history.h) as TTarget's
// clients reach it (target/run_history.h). Each move in the record leaves
// TTarget's own copies (PC, the cycle count, StartText) as the engine has
// them.
#include <cstddef>

#include "sim/state/history.h"
#include "target/run_history.h"

class TTarget;

namespace sim {

class SimulatorRunHistory final : public RunHistory {
 public:
  SimulatorRunHistory(TTarget& target, std::size_t memoryBound);

  History& Record() { return history_; }
  std::uint64_t Position() const override;
  std::uint64_t Oldest() const override { return history_.Oldest(); }
  std::uint64_t Newest() const override { return history_.Newest(); }
  bool Cut() const override { return history_.Cut(); }
  bool GoTo(std::uint64_t position) override;
  std::optional<std::uint64_t> LastArrival(const AddressSet& addresses, std::uint64_t before,
                                           const std::function<bool(std::uint8_t sp)>& accepts) override;
  std::vector<std::uint8_t> SentSoFar() const override { return history_.SentSoFar(); }

 private:
  void Follow();

  TTarget& target_;
  History history_;
};

}  // namespace sim
