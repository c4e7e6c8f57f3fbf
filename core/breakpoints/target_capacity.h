#pragma once
// How many code break points a target holds while its program runs at full
// speed: any number on an engine that follows every instruction (the
// simulator, which also keeps the call stack), one on the in-circuit
// debugger, whose second address comparator is the stop point of each run.
#include <cstddef>
#include <optional>

class TTarget;

namespace core {

// None for any number.
std::optional<std::size_t> BreakPointCapacity(TTarget& target);

}  // namespace core
