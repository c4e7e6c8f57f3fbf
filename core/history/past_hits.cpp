#include "core/history/past_hits.h"

#include "target/target.h"

namespace core {

TPastHits::TPastHits(TTarget& target, RunHistory& history, std::vector<TCountedBreakPoint> points,
                     std::uint64_t here)
    : target_(target), history_(history), here_(here) {
  for (TCountedBreakPoint& point : points) walks_.push_back({std::move(point), {}, here + 1, std::nullopt});
}

std::optional<std::uint64_t> TPastHits::LastStop() {
  std::optional<Floor> latest;
  for (Walk& walk : walks_) {
    WalkBack(walk, latest, true);
    if (walk.stop && (!latest || *walk.stop > latest->position)) latest = Floor{*walk.stop, walk.point.Address};
  }
  if (!latest) return std::nullopt;
  return latest->position;
}

bool TPastHits::BackTo(std::uint64_t position) {
  if (!history_.GoTo(position)) return false;
  const Floor floor{position, target_.PC};
  bool walked = false;
  for (Walk& walk : walks_) {
    if (walk.knownFrom <= position + 1 || OlderCountsAreZero(walk, false)) continue;
    WalkBack(walk, floor, false);
    walked = true;
  }
  for (Walk& walk : walks_) *walk.point.Hits = CountAt(walk, position);
  return !walked || history_.GoTo(position);
}

void TPastHits::WalkBack(Walk& walk, std::optional<Floor> floor, bool toStop) {
  if (toStop && !walk.point.Stops) return;
  while (!(toStop && walk.stop) && !OlderCountsAreZero(walk, toStop) &&
         !(floor && walk.knownFrom <= floor->position + 1)) {
    const std::size_t from = walk.hits.size();
    const bool added = AddOlderHits(walk, floor);
    if (toStop) walk.stop = StopAmong(walk, from);
    if (!added) return;
  }
}

// Past as many hits as the count now, every older arrival has count 0; a
// walk for a stop goes on only for a break point that stops there.
bool TPastHits::OlderCountsAreZero(const Walk& walk, bool toStop) const {
  return walk.hits.size() >= *walk.point.Hits && (!toStop || !walk.point.StopsAt(0));
}

// The record is replayed from the newest segment back; LastArrival calls
// back at every arrival in a segment, oldest first, the target as it stood
// there.
bool TPastHits::AddOlderHits(Walk& walk, std::optional<Floor> floor) {
  AddressSet addresses{walk.point.Address};
  if (floor) addresses.Add(floor->address);
  std::vector<std::uint64_t> found;
  bool atFloor = false;
  const auto arrival = [&](std::uint8_t) {
    const std::uint64_t position = history_.Position();
    if (floor && position <= floor->position) {
      atFloor = true;
      return true;
    }
    if (target_.PC != walk.point.Address || !walk.point.HitBy(target_)) return false;
    found.push_back(position);
    return true;
  };
  const bool any = history_.LastArrival(addresses, walk.knownFrom, arrival).has_value();
  walk.hits.insert(walk.hits.end(), found.rbegin(), found.rend());
  if (atFloor) walk.knownFrom = floor->position + 1;
  else if (!any) walk.knownFrom = history_.Oldest();
  else walk.knownFrom = found.front();
  return any && !atFloor;
}

std::optional<std::uint64_t> TPastHits::StopAmong(const Walk& walk, std::size_t from) const {
  for (std::size_t index = from; index < walk.hits.size(); ++index)
    if (walk.hits[index] < here_ && walk.point.StopsAt(CountOfHit(walk, index))) return walk.hits[index];
  return std::nullopt;
}

// The count now less the hits after the position.
std::uint32_t TPastHits::CountAt(const Walk& walk, std::uint64_t position) const {
  std::size_t after = 0;
  while (after < walk.hits.size() && walk.hits[after] > position) ++after;
  return CountOfHit(walk, after);
}

// The count at the hit with that index, newest first: the count now less
// the hits after it.
std::uint32_t TPastHits::CountOfHit(const Walk& walk, std::size_t index) {
  const std::uint32_t now = *walk.point.Hits;
  return index >= now ? 0 : now - static_cast<std::uint32_t>(index);
}

}  // namespace core
