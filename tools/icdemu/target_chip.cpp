#include "tools/icdemu/target_chip.h"

#include "mcs51/sfr_addresses.h"

namespace icdemu {

TargetChip::TargetChip(const PeripheralOptions& options, platform::HostLine* serialLine)
    : serialLine_(serialLine) {
  if (options.on) core_.emplace<ChipCore>().peripherals.Configure(options.settings);
  memory_ = std::visit([](auto& core) { return &core.memory; }, core_);
  Reset();
}

void TargetChip::SetPc(std::uint16_t pc) {
  std::visit([pc](auto& core) { core.pc = pc; }, core_);
}

std::uint32_t TargetChip::Cycles() const {
  return std::visit([](const auto& core) { return core.cycles; }, core_);
}

std::uint32_t TargetChip::ExecuteInstruction() {
  return std::visit(
      [](auto& core) {
        const std::uint32_t before = core.cycles;
        core.ExecuteInstruction();
        return core.cycles - before;
      },
      core_);
}

void TargetChip::WriteSfr(std::uint8_t address, std::uint8_t value) {
  if (auto* chip = std::get_if<ChipCore>(&core_))
    chip->peripherals.WriteFromHost(chip->memory, address, value);
  else
    Memory().Sfr(address) = value;
}

void TargetChip::Reset() {
  sim::SimulatorMemory& memory = Memory();
  if (auto* chip = std::get_if<ChipCore>(&core_)) {
    chip->peripherals.Reset(&memory.Sfr(0x80));
  } else {
    for (unsigned address = 0x80; address <= 0xFF; ++address)
      memory.Sfr(static_cast<std::uint8_t>(address)) = 0x00;
    for (const std::uint8_t port :
         {mcs51::sfr::kP0, mcs51::sfr::kP1, mcs51::sfr::kP2, mcs51::sfr::kP3})
      memory.Sfr(port) = 0xFF;
    memory.Sfr(mcs51::sfr::kSp) = 0x07;
  }
  SetPc(0);
}

void TargetChip::ServeSerialLine() {
  auto* chip = std::get_if<ChipCore>(&core_);
  if (chip == nullptr) return;
  if (serialLine_ != nullptr) chip->peripherals.QueueReceive(serialLine_->ReadWaiting());
  const std::vector<std::uint8_t> sent = chip->peripherals.TakeTransmitted();
  if (serialLine_ != nullptr) serialLine_->Write(sent);
}

}  // namespace icdemu
