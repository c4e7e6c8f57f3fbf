/*
 * Forward moves run the host in segments that end where the next snapshot is due; backward moves
 * restore a snapshot and replay from it. Auxiliary RAM at any snapshot is baseAux_ overlaid with
 * the changed pages of the snapshots after the oldest, up to that one, and lastAux_ is that sum at
 * the newest. From the constructor on there is at least one snapshot, and their counts rise. A
 * move that changes the host ends with NoteLeft, or the next run would take the move's own effect
 * for a change from outside.
 */
#include "sim/state/history.h"

#include <algorithm>
#include <cstring>

#include "sim/state/host_state.h"

namespace sim {

namespace {

constexpr std::size_t kPageCount = kMemorySize / 0x100;

// The host runs without its line, clock and pace while the history re-runs
// what it already ran once.
class ReplaySetting {
 public:
  // The old values are taken in the initializer list, before the body overwrites them, and the
  // destructor puts them back however the replay ends.
  ReplaySetting(SimulatorHost& host, platform::HostLine* line)
      : host_(host), line_(host.serialLine), clock_(host.clock), pacedCrystalHz_(host.pacedCrystalHz) {
    host.serialLine = line;
    host.clock = nullptr;
    host.pacedCrystalHz = 0;
  }
  ~ReplaySetting() {
    host_.serialLine = line_;
    host_.clock = clock_;
    host_.pacedCrystalHz = pacedCrystalHz_;
  }
  ReplaySetting(const ReplaySetting&) = delete;
  ReplaySetting& operator=(const ReplaySetting&) = delete;

 private:
  SimulatorHost& host_;
  platform::HostLine* line_;
  platform::Clock* clock_;
  std::uint32_t pacedCrystalHz_;
};

std::size_t LogBytes(const std::deque<StampedBytes>& log) {
  std::size_t bytes = 0;
  for (const StampedBytes& entry : log) bytes += sizeof(StampedBytes) + entry.bytes.size();
  return bytes;
}

}  // namespace

History::History(SimulatorHost& host, HistoryOptions options)
    : host_(host),
      options_(options),
      baseAux_(host.Memory().AuxBytes(), host.Memory().AuxBytes() + kMemorySize),
      lastAux_(baseAux_),
      newest_(host.instructions) {
  // The recorder stands in for the host's line from here on, so traffic is logged with its count.
  // The host holds a pointer into this object until the destructor returns the line.
  if (host.serialLine != nullptr) {
    recorder_.emplace(*host.serialLine, host.instructions);
    host.serialLine = &*recorder_;
  }
  TakeSnapshot();
  NoteLeft();
}

History::~History() {
  if (recorder_) host_.serialLine = &recorder_->Line();
}

std::size_t History::Bytes() const {
  std::size_t bytes = snapshotBytes_ + baseAux_.size() + lastAux_.size();
  if (recorder_) bytes += LogBytes(recorder_->received) + LogBytes(recorder_->sent);
  return bytes;
}

void History::TakeSnapshot() {
  Snapshot snapshot{.instruction = host_.instructions, .machine = SaveMachineState(host_), .pages = {}};
  const std::uint8_t* aux = host_.Memory().AuxBytes();
  for (std::size_t page = 0; page < kPageCount; ++page) {
    // Page 0x12 covers 0x1200 to 0x12FF. A page that differs is copied to lastAux_ too, so the
    // next snapshot compares with this one.
    std::uint8_t* last = lastAux_.data() + page * 0x100;
    if (std::memcmp(aux + page * 0x100, last, 0x100) == 0) continue;
    std::memcpy(last, aux + page * 0x100, 0x100);
    ChangedPage& changed = snapshot.pages.emplace_back();
    changed.number = static_cast<std::uint8_t>(page);
    std::memcpy(changed.bytes.data(), last, 0x100);
  }
  // An index over all input ever logged, not a place in the deque: with 3 entries dropped and 5
  // kept it is 8. It stays valid when old entries go, and Replay subtracts the dropped ones.
  if (recorder_) snapshot.receivedBefore = recorder_->droppedReceived + recorder_->received.size();
  if (PinStimulus* stream = PinStream()) snapshot.pinsServed = stream->Served();
  const auto size = [](const Snapshot& s) { return sizeof(Snapshot) + s.machine.size() + s.pages.size() * sizeof(ChangedPage); };
  if (!snapshots_.empty() && snapshots_.back().instruction == snapshot.instruction) {
    // The state changed from outside at the newest snapshot's count: it
    // takes the new state, and its pages the ones changed since.
    Snapshot& newest = snapshots_.back();
    snapshotBytes_ -= size(newest);
    for (const ChangedPage& page : snapshot.pages) {
      auto same = std::find_if(newest.pages.begin(), newest.pages.end(),
                               [&page](const ChangedPage& kept) { return kept.number == page.number; });
      if (same != newest.pages.end())
        *same = page;
      else
        newest.pages.push_back(page);
    }
    newest.machine = std::move(snapshot.machine);
    newest.receivedBefore = snapshot.receivedBefore;
    newest.pinsServed = snapshot.pinsServed;
    // Restore applies no pages of the oldest snapshot, so when that one is replaced its new RAM
    // has to go into baseAux_.
    if (snapshots_.size() == 1) {
      baseAux_ = lastAux_;
      newest.pages.clear();
    }
    snapshotBytes_ += size(newest);
    return;
  }
  if (snapshots_.empty()) snapshot.pages.clear();
  snapshotBytes_ += size(snapshot);
  snapshots_.push_back(std::move(snapshot));
}

PinStimulus* History::PinStream() const {
  return host_.chip ? host_.chip->peripherals.Settings().pinStream.get() : nullptr;
}

void History::KeepWithinBound() {
  // The second snapshot becomes the oldest: its pages are folded into baseAux_ before the front
  // goes. The last snapshot stays even when it alone exceeds the bound.
  while (Bytes() > options_.memoryBound && snapshots_.size() > 1) {
    Snapshot& next = snapshots_[1];
    for (const ChangedPage& page : next.pages)
      std::memcpy(baseAux_.data() + std::size_t{page.number} * 0x100, page.bytes.data(), 0x100);
    snapshotBytes_ -= sizeof(Snapshot) + snapshots_.front().machine.size() +
                      snapshots_.front().pages.size() * sizeof(ChangedPage) + next.pages.size() * sizeof(ChangedPage);
    next.pages.clear();
    snapshots_.pop_front();
    cut_ = true;
    if (!recorder_) continue;
    // A replay starts at the earliest from the new oldest snapshot, which already contains the
    // effect of these inputs.
    while (recorder_->droppedReceived < snapshots_.front().receivedBefore) {
      recorder_->received.pop_front();
      ++recorder_->droppedReceived;
    }
    while (!recorder_->sent.empty() && recorder_->sent.front().instruction < Oldest()) recorder_->sent.pop_front();
  }
}

void History::DropFuture() {
  const std::uint64_t now = host_.instructions;
  if (now >= newest_) return;
  // A snapshot at exactly the present count stays. With snapshots at 0, 500 and 900 and the host
  // at 600, only the one at 900 goes.
  while (snapshots_.size() > 1 && snapshots_.back().instruction > now) {
    const Snapshot& dropped = snapshots_.back();
    snapshotBytes_ -= sizeof(Snapshot) + dropped.machine.size() + dropped.pages.size() * sizeof(ChangedPage);
    snapshots_.pop_back();
  }
  // lastAux_ still describes a dropped snapshot, so it is rebuilt from the oldest on, later pages
  // overwriting earlier ones. Otherwise the next snapshot would miss pages that differ from the
  // newest one kept.
  lastAux_ = baseAux_;
  for (const Snapshot& snapshot : snapshots_)
    for (const ChangedPage& page : snapshot.pages)
      std::memcpy(lastAux_.data() + std::size_t{page.number} * 0x100, page.bytes.data(), 0x100);
  if (recorder_) {
    while (!recorder_->received.empty() && recorder_->received.back().instruction > now) recorder_->received.pop_back();
    while (!recorder_->sent.empty() && recorder_->sent.back().instruction > now) recorder_->sent.pop_back();
  }
  newest_ = now;
}

void History::NoteLeft() {
  leftMachine_ = SaveMachineState(host_);
  const std::uint8_t* aux = host_.Memory().AuxBytes();
  leftAux_.assign(aux, aux + kMemorySize);
}

// Compares the whole machine and all auxiliary RAM with the copy NoteLeft made, so a write needs
// no notice to the history, at the cost of a full comparison before each run or step.
void History::TakeChangesFromOutside() {
  if (SaveMachineState(host_) == leftMachine_ &&
      std::memcmp(host_.Memory().AuxBytes(), leftAux_.data(), kMemorySize) == 0)
    return;
  Changed();
}

RunResult History::Run(const RunRequest& request, const RunWatch& watch) {
  TakeChangesFromOutside();
  DropFuture();
  RunResult total;
  RunRequest segment = request;
  while (true) {
    const std::uint64_t nextSnapshot = snapshots_.back().instruction + options_.snapshotInterval;
    // With the default interval of 262144, the last snapshot at 0, the host at 262000 and a limit
    // of 1000, the first segment is 144 steps and the second 856. Neither difference wraps, since
    // a snapshot is taken as soon as its count is reached.
    segment.stepLimit = std::min(request.stepLimit - total.steps, nextSnapshot - host_.instructions);
    const RunResult result = host_.Run(segment, watch);
    total.steps += result.steps;
    total.end = result.end;
    total.dataPoint = result.dataPoint;
    newest_ = host_.instructions;
    if (host_.instructions >= nextSnapshot) {
      TakeSnapshot();
      KeepWithinBound();
    }
    // A step limit that only marks a snapshot's count is not the caller's, so the loop goes on. A
    // segment without a step ends the run, as repeating it could loop forever.
    if (result.end != RunEnd::kStepLimit || total.steps >= request.stepLimit || result.steps == 0) {
      NoteLeft();
      return total;
    }
  }
}

void History::ExecuteInstruction() {
  TakeChangesFromOutside();
  DropFuture();
  host_.ExecuteInstruction();
  newest_ = host_.instructions;
  if (host_.instructions >= snapshots_.back().instruction + options_.snapshotInterval) {
    TakeSnapshot();
    KeepWithinBound();
  }
  NoteLeft();
}

void History::Changed() {
  // The future goes first: a snapshot of the present appended behind later ones would break the
  // rising order that SnapshotAtOrBefore searches by.
  DropFuture();
  TakeSnapshot();
  KeepWithinBound();
  NoteLeft();
}

// With snapshots at 0, 100 and 200, count 150 gives index 1 and count 200 gives index 2. The count
// must not be below Oldest, or the subtraction wraps.
std::size_t History::SnapshotAtOrBefore(std::uint64_t instruction) const {
  const auto after = std::upper_bound(snapshots_.begin(), snapshots_.end(), instruction,
                                      [](std::uint64_t count, const Snapshot& s) { return count < s.instruction; });
  return static_cast<std::size_t>(after - snapshots_.begin()) - 1;
}

void History::Restore(const Snapshot& snapshot, std::size_t index) {
  RestoreMachineState(host_, snapshot.machine);
  if (PinStimulus* stream = PinStream()) stream->Rewind(snapshot.pinsServed);
  std::uint8_t* aux = host_.Memory().AuxBytes();
  std::memcpy(aux, baseAux_.data(), kMemorySize);
  for (std::size_t i = 1; i <= index; ++i)
    for (const ChangedPage& page : snapshots_[i].pages)
      std::memcpy(aux + std::size_t{page.number} * 0x100, page.bytes.data(), 0x100);
}

RunResult History::RunOn(std::uint64_t count, const AddressSet& stops) {
  // The empty watch brings no observer and no key poll, so Esc does not cut a replay short.
  RunRequest request = RunRequest::ToAddresses(stops);
  request.stepLimit = count;
  return host_.Run(request, RunWatch{});
}

void History::Replay(std::uint64_t instruction, std::uint64_t firstInput, const AddressSet& stops,
                     const std::function<void()>& arrived) {
  const ReplaySetting setting(host_, recorder_ ? &silent_ : nullptr);
  const auto runTo = [&](std::uint64_t target) {
    while (host_.instructions < target) {
      const RunResult result = RunOn(target - host_.instructions, stops);
      if (result.end == RunEnd::kStopPoint && arrived) arrived();
      if (result.steps == 0) return;
    }
  };
  if (recorder_) {
    // Each input is queued once the host stands at its stamp, before it runs on. For a target of
    // 500 with inputs at 300 and 500, both are fed, and the last runTo has nothing left to do.
    for (std::size_t i = firstInput - recorder_->droppedReceived;
         i < recorder_->received.size() && recorder_->received[i].instruction <= instruction; ++i) {
      runTo(recorder_->received[i].instruction);
      host_.chip->peripherals.QueueReceive(recorder_->received[i].bytes);
    }
  }
  runTo(instruction);
}

// newest_ and the later snapshots stay, so the host can also go forward again until a run, a step
// or a change drops them.
bool History::GoTo(std::uint64_t instruction) {
  if (instruction < Oldest() || instruction > newest_) return false;
  const std::size_t index = SnapshotAtOrBefore(instruction);
  Restore(snapshots_[index], index);
  Replay(instruction, snapshots_[index].receivedBefore);
  NoteLeft();
  return true;
}

std::optional<std::uint64_t> History::LastArrival(const AddressSet& addresses, std::uint64_t before,
                                                  const std::function<bool(SimulatorHost&)>& accepts) {
  if (before <= Oldest()) return std::nullopt;
  const auto arrivedHere = [&] { return addresses.Contains(host_.Pc()) && (!accepts || accepts(host_)); };
  // Searches stretch by stretch, newest first, each replayed forwards. With snapshots at 0, 100
  // and 200 and `before` 150, it replays 100 to 149, then 0 to 99, so no count is searched twice.
  for (std::size_t index = SnapshotAtOrBefore(before - 1);; --index) {
    const Snapshot& snapshot = snapshots_[index];
    const std::uint64_t last =
        index + 1 < snapshots_.size() ? std::min(before, snapshots_[index + 1].instruction) - 1 : before - 1;
    Restore(snapshot, index);
    std::optional<std::uint64_t> found;
    // Replay reports only stops it runs to, so the snapshot's own count is tested here.
    if (arrivedHere()) found = host_.instructions;
    Replay(last, snapshot.receivedBefore, addresses, [&] {
      if (arrivedHere()) found = host_.instructions;
    });
    // Later arrivals in a stretch overwrite earlier ones, and older stretches hold only smaller
    // counts, so the first stretch with a find has the answer.
    if (found || index == 0) {
      NoteLeft();
      return found;
    }
  }
}

std::vector<std::uint8_t> History::SentSoFar() const {
  std::vector<std::uint8_t> bytes;
  if (!recorder_) return bytes;
  for (const StampedBytes& entry : recorder_->sent) {
    // Entries lie in count order; when the host is in the past, the rest were sent after its
    // present count.
    if (entry.instruction > host_.instructions) break;
    bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
  }
  return bytes;
}

}  // namespace sim
