// The ICD engine shows the real chip through its memories only: it has no
// simulated peripherals and no serial line of the chip's own. The settings
// UsePeripherals is given tell the board's crystal.
#include "icd/engine_state.h"
#include "target/target.h"

bool TTarget::UsePeripherals(const PeripheralSettings& settings, platform::HostLine*) {
  engine_->boardClock = settings;
  return false;
}

bool TTarget::PeripheralsOn() { return false; }

void TTarget::QueueSerialInput(std::span<const std::uint8_t>) {}

std::vector<std::uint8_t> TTarget::TakeSerialOutput() { return {}; }

std::uint8_t TTarget::InterruptsInProgress() { return 0; }

std::uint8_t TTarget::ReadPortPins(unsigned port) {
  return ReadSfr(static_cast<std::uint16_t>(0x80 + 0x10 * (port & 3)));
}

const PeripheralSettings* TTarget::PeripheralSetup() {
  return engine_->boardClock ? &*engine_->boardClock : nullptr;
}
