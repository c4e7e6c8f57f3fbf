#pragma once
// The session's break points as the client set them: by source line, by
// function and by instruction, each request replacing the ones of its kind
// (setBreakpoints those of its source). Every one that is set has an
// address; all of them together are the break addresses of a run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/breakpoints/break_condition.h"
#include "target/address_set.h"

namespace dap {

struct SessionBreakpoint {
  int id = 0;
  std::uint16_t address = 0;
  std::optional<core::TBreakCondition> condition;  // none: always
  std::string hitCondition;  // empty: every hit
  std::string logMessage;    // not empty: a log point, which prints and goes on
  unsigned hits = 0;
};

enum class BreakpointKind { kSource, kFunction, kInstruction };

class BreakpointBook {
 public:
  // Replaces the break points of the kind (and, for kSource, of the source).
  void Replace(BreakpointKind kind, const std::string& source, std::vector<SessionBreakpoint> points);
  int NextId() { return ++lastId_; }
  AddressSet Addresses() const;
  // The break points at the address, in the order they were set.
  std::vector<SessionBreakpoint*> At(std::uint16_t address);
  // Every break point, in the order they were set.
  std::vector<const SessionBreakpoint*> All() const;
  void Remove(int id);
  bool Empty() const;

 private:
  std::map<std::pair<BreakpointKind, std::string>, std::vector<SessionBreakpoint>> groups_;
  int lastId_ = 0;
};

// Whether the hit count (already counting this hit) satisfies a hit
// condition: "5" or "== 5" (the fifth hit), ">= 5", "> 5", "% 5" (every
// fifth). Nothing when the condition does not parse.
std::optional<bool> HitConditionHolds(const std::string& condition, unsigned hits);

}  // namespace dap
