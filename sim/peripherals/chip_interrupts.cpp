// The interrupt system: six sources, two priority levels, polling order.
#include "sim/peripherals/chip_8052.h"

namespace sim {

namespace {

constexpr unsigned kSources = 6;

std::uint8_t Requests(std::uint8_t tcon, std::uint8_t scon, std::uint8_t t2con) {
  return static_cast<std::uint8_t>(
      ((tcon & bits::kIe0) != 0 ? 0x01 : 0) | ((tcon & bits::kTf0) != 0 ? 0x02 : 0) |
      ((tcon & bits::kIe1) != 0 ? 0x04 : 0) | ((tcon & bits::kTf1) != 0 ? 0x08 : 0) |
      ((scon & (bits::kRi | bits::kTi)) != 0 ? 0x10 : 0) |
      ((t2con & (bits::kTf2 | bits::kExf2)) != 0 ? 0x20 : 0));
}

unsigned FirstSource(std::uint8_t sources) {
  unsigned source = 0;
  while (source < kSources && (sources & (1u << source)) == 0) ++source;
  return source;
}

}  // namespace

std::uint8_t Chip8052::EnabledRequests() {
  return static_cast<std::uint8_t>(Requests(Sfr(sfr::kTcon), Sfr(sfr::kScon), Sfr(sfr::kT2con)) &
                                   Sfr(sfr::kIe) & 0x3F);
}

std::uint8_t Chip8052::Servable(std::uint8_t requests) {
  const auto high = static_cast<std::uint8_t>(requests & Sfr(sfr::kIp));
  if (high != 0) return (inProgress_ & kHighLevelInProgress) != 0 ? 0 : high;
  return inProgress_ != 0 ? 0 : requests;
}

std::uint8_t Chip8052::Sampled(std::uint8_t sources) const {
  std::uint8_t sampled = 0;
  for (unsigned source = 0; source < kSources; ++source)
    if ((sources & (1u << source)) != 0 && polledFrom_[source] <= now_)
      sampled = static_cast<std::uint8_t>(sampled | 1u << source);
  return sampled;
}

std::uint16_t Chip8052::Poll() {
  const std::uint8_t servable = Servable(Sampled(EnabledRequests()));
  if (servable == 0) return 0;
  const bool high = (servable & Sfr(sfr::kIp)) != 0;
  return Accept(FirstSource(servable), high ? kHighLevelInProgress : kLowLevelInProgress);
}

// The hardware clears the flags of edge-triggered external interrupts and
// of timers 0 and 1; the serial port's and timer 2's stay for the handler.
std::uint16_t Chip8052::Accept(unsigned source, unsigned level) {
  inProgress_ |= static_cast<std::uint8_t>(level);
  const std::uint8_t tcon = Sfr(sfr::kTcon);
  switch (source) {
    case 0:
      if ((tcon & bits::kIt0) != 0) ClearFlag(sfr::kTcon, bits::kIe0);
      break;
    case 1: ClearFlag(sfr::kTcon, bits::kTf0); break;
    case 2:
      if ((tcon & bits::kIt1) != 0) ClearFlag(sfr::kTcon, bits::kIe1);
      break;
    case 3: ClearFlag(sfr::kTcon, bits::kTf1); break;
    default: break;
  }
  constexpr unsigned kFirstVector = 0x0003;
  constexpr unsigned kVectorSpacing = 8;
  return static_cast<std::uint16_t>(kFirstVector + kVectorSpacing * source);
}

void Chip8052::ReturnFromInterrupt() {
  if ((inProgress_ & kHighLevelInProgress) != 0)
    inProgress_ &= static_cast<std::uint8_t>(~kHighLevelInProgress);
  else
    inProgress_ = 0;
}

}  // namespace sim
