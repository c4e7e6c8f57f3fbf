#pragma once
// The history of a simulator host's run, for going back in it: a snapshot
// of the machine every `snapshotInterval` instructions (host_state.h), with
// auxiliary RAM kept as the 256-byte pages that changed since the snapshot
// before, a log of every byte that came in from outside, stamped with the
// instruction count it came at (recording_line.h), and the place each
// snapshot had reached in a streamed pin stimulus, which keeps what it
// served. Going back to count n restores the last snapshot at or before n,
// with its place in the stimulus, and re-runs from it to n, feeding the
// logged bytes at their counts, so the host reaches exactly the state it
// had.
//
// The history keeps within `memoryBound` bytes by dropping its oldest
// snapshots first (Cut then says so). Forward runs go through Run and
// ExecuteInstruction; from a point in the past they first drop the history
// after it. A change from outside between two moves (a debugger's write, a
// load, a reset, bytes queued by hand) is found at the start of the next
// run or step and snapshotted there, as Changed does at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "sim/simulator_host.h"
#include "sim/state/recording_line.h"
#include "target/run_request.h"

namespace sim {

struct HistoryOptions {
  std::uint64_t snapshotInterval = std::uint64_t{1} << 18;
  std::size_t memoryBound = std::size_t{64} << 20;
};

class History {
 public:
  explicit History(SimulatorHost& host, HistoryOptions options = {});
  // The host gets its own serial line back.
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  RunResult Run(const RunRequest& request, const RunWatch& watch);
  void ExecuteInstruction();
  void Changed();

  // The instruction counts the history reaches back to and forward to.
  std::uint64_t Oldest() const { return snapshots_.front().instruction; }
  std::uint64_t Newest() const { return newest_; }
  bool InPast() const { return host_.instructions < newest_; }
  bool Cut() const { return cut_; }
  std::size_t Bytes() const;

  // The host as it was at count `instruction`; false, with the host as it
  // is, for a count outside Oldest-Newest.
  bool GoTo(std::uint64_t instruction);
  // The last count before `before`, and not before Oldest, at which the PC
  // stood at one of `addresses` and `accepts` (when given) said yes to the
  // host there. Leaves the host at an unspecified point of the history.
  std::optional<std::uint64_t> LastArrival(const AddressSet& addresses, std::uint64_t before,
                                           const std::function<bool(SimulatorHost&)>& accepts = nullptr);
  // The bytes the chip had sent out on its serial line by the host's count.
  std::vector<std::uint8_t> SentSoFar() const;

 private:
  using Page = std::array<std::uint8_t, 0x100>;
  struct ChangedPage {
    std::uint8_t number = 0;
    Page bytes{};
  };
  struct Snapshot {
    std::uint64_t instruction = 0;
    std::vector<std::uint8_t> machine;
    std::vector<ChangedPage> pages;  // since the snapshot before
    std::uint64_t receivedBefore = 0;  // index of the first input not in it
    std::size_t pinsServed = 0;        // the streamed pin stimulus's place
  };

  void TakeSnapshot();
  PinStimulus* PinStream() const;
  // The machine as the last move left it, to find changes from outside.
  void NoteLeft();
  void TakeChangesFromOutside();
  void DropFuture();
  void KeepWithinBound();
  void Restore(const Snapshot& snapshot, std::size_t index);
  // From a restored snapshot on to `instruction`, fed the logged input from
  // index firstInput on; `arrived` is told of each of the stops reached.
  void Replay(std::uint64_t instruction, std::uint64_t firstInput, const AddressSet& stops = {},
              const std::function<void()>& arrived = nullptr);
  // Runs the host exactly `count` instructions on, unless the chip powered
  // down; with stops, ends at one of them.
  RunResult RunOn(std::uint64_t count, const AddressSet& stops = {});
  std::size_t SnapshotAtOrBefore(std::uint64_t instruction) const;

  SimulatorHost& host_;
  HistoryOptions options_;
  std::optional<RecordingLine> recorder_;
  SilentLine silent_;
  std::deque<Snapshot> snapshots_;
  std::vector<std::uint8_t> baseAux_;  // auxiliary RAM at the oldest snapshot
  std::vector<std::uint8_t> lastAux_;  // and at the newest
  std::vector<std::uint8_t> leftMachine_;
  std::vector<std::uint8_t> leftAux_;
  std::uint64_t newest_ = 0;
  std::size_t snapshotBytes_ = 0;
  bool cut_ = false;
};

}  // namespace sim
