// Arbitrary text as a break condition, with one name the lookup places; a
// condition that parses is tested on a fresh simulator.
#include <cstdint>
#include <string_view>
#include <variant>

#include "core/breakpoints/break_condition.h"
#include "target/target.h"

using namespace core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static TTarget target{TargetHost{}};
  const TNameLookup lookup = [](std::string_view name) -> std::optional<TValuePlace> {
    if (name == "counter") return TValuePlace{TMemorySpace::External, 0x1234, 2, 0};
    return std::nullopt;
  };
  auto parsed = TBreakCondition::Parse(std::string_view(reinterpret_cast<const char*>(bytes), size), lookup);
  if (const TBreakCondition* condition = std::get_if<TBreakCondition>(&parsed)) condition->Holds(target);
  return 0;
}
