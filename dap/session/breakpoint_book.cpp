/*
 * Keeps break points in groups keyed by kind and source, so that a new list from the client
 * replaces just its own group. The queries walk all groups, and At hands out pointers into them
 * through which hits can be counted. HitConditionHolds stands apart and judges a hit count against
 * a condition's text.
 */
#include "dap/session/breakpoint_book.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace dap {

void BreakpointBook::Replace(BreakpointKind kind, const std::string& source,
                             std::vector<SessionBreakpoint> points) {
  // Only kSource keeps its source in the key; the other kinds share one group each. An empty list
  // leaves an empty group behind, which is why Empty looks inside the groups.
  groups_[{kind, kind == BreakpointKind::kSource ? source : ""}] = std::move(points);
}

AddressSet BreakpointBook::Addresses() const {
  AddressSet addresses;
  for (const auto& [key, points] : groups_)
    for (const SessionBreakpoint& point : points) addresses.Add(point.address);
  return addresses;
}

// The pointers reach into the stored vectors and go stale once Replace or Remove changes that
// group.
std::vector<SessionBreakpoint*> BreakpointBook::At(std::uint16_t address) {
  std::vector<SessionBreakpoint*> found;
  for (auto& [key, points] : groups_)
    for (SessionBreakpoint& point : points)
      if (point.address == address) found.push_back(&point);
  return found;
}

std::vector<const SessionBreakpoint*> BreakpointBook::All() const {
  std::vector<const SessionBreakpoint*> all;
  for (const auto& [key, points] : groups_)
    for (const SessionBreakpoint& point : points) all.push_back(&point);
  // The map's order follows kind and source, not time; ids from NextId rise, so they give the
  // order of setting.
  std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->id < b->id; });
  return all;
}

void BreakpointBook::Remove(int id) {
  for (auto& [key, points] : groups_)
    std::erase_if(points, [id](const SessionBreakpoint& point) { return point.id == id; });
}

bool BreakpointBook::Empty() const {
  for (const auto& [key, points] : groups_)
    if (!points.empty()) return false;
  return true;
}

std::optional<bool> HitConditionHolds(const std::string& condition, unsigned hits) {
  std::string_view text = condition;
  auto skipSpaces = [&text] {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  };
  skipSpaces();
  std::string_view op = "==";
  // ">=" has to be tried before ">", or ">= 5" would leave "= 5", which is no number. Without an
  // operator "==" stays.
  for (const std::string_view candidate : {">=", "==", ">", "%"}) {
    if (text.substr(0, candidate.size()) == candidate) {
      op = candidate;
      text.remove_prefix(candidate.size());
      break;
    }
  }
  skipSpaces();
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  unsigned count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // The number must fill the rest of the text: "5x", "-1" and a value too large for unsigned all
  // give nothing.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (op == ">=") return hits >= count;
  if (op == ">") return hits > count;
  // "% 5" holds at hits 5, 10 and 15; a count of 0 never holds and is tested first to avoid
  // dividing by zero.
  if (op == "%") return count != 0 && hits % count == 0;
  return hits == count;
}

}  // namespace dap
