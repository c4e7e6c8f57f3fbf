/*
 * Takes a target that has a call stack as unlimited and gives any other a capacity of one.
 */
#include "core/breakpoints/target_capacity.h"

#include "target/target.h"

namespace core {

namespace {

constexpr std::size_t kIcdBreakComparators = 1;

}  // namespace

std::optional<std::size_t> BreakPointCapacity(TTarget& target) {
  if (target.CallStack()) return std::nullopt;
  return kIcdBreakComparators;
}

}  // namespace core
