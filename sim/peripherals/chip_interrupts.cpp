// The interrupt system: six sources, two priority levels, polling order.
#include "sim/peripherals/chip_8052.h"

#include "mcs51/interrupt_sources.h"

namespace sim {

namespace {

constexpr unsigned kSources = mcs51::kInterruptSources.size();

unsigned FirstSource(std::uint8_t sources) {
  unsigned source = 0;
  while (source < kSources && (sources & (1u << source)) == 0) ++source;
  return source;
}

}  // namespace

std::uint8_t Chip8052::EnabledRequests() {
  return static_cast<std::uint8_t>(
      mcs51::RequestedSources(Sfr(sfr::kTcon), Sfr(sfr::kScon), Sfr(sfr::kT2con)) &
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

std::uint16_t Chip8052::Accept(unsigned source, unsigned level) {
  inProgress_ |= static_cast<std::uint8_t>(level);
  const mcs51::InterruptSource& accepted = mcs51::kInterruptSources[source];
  const bool levelTriggered =
      accepted.edgeMask != 0 && (Sfr(sfr::kTcon) & accepted.edgeMask) == 0;
  if (accepted.clearedWhenVectored && !levelTriggered)
    ClearFlag(accepted.flagRegister, accepted.flags[0].mask);
  return accepted.vector;
}

void Chip8052::ReturnFromInterrupt() {
  if ((inProgress_ & kHighLevelInProgress) != 0)
    inProgress_ &= static_cast<std::uint8_t>(~kHighLevelInProgress);
  else
    inProgress_ = 0;
}

}  // namespace sim
