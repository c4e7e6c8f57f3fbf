#pragma once
// The note sim51 gives once the chip first transmits, when the bit rate the
// program set up for its serial port is too far off the host line's --baud
// for the host to read it.
#include <cstdint>
#include <optional>
#include <string>

#include "target/target.h"

namespace sim51 {

std::optional<std::string> RateNote(TTarget& target, std::uint32_t xtalHz, std::uint32_t baud);

}  // namespace sim51
