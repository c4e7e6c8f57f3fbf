#pragma once
// Reading a value place from the target as a number.
#include <cstdint>

#include "core/breakpoints/value_place.h"

class TTarget;

namespace core {

std::uint16_t ReadPlace(TTarget& target, const TValuePlace& place);

}  // namespace core
