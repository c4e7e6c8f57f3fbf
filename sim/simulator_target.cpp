// TTarget as simdbg's simulator engine: memories, reset, hex loading, points,
// the call stack, trace and performance stand-ins. Step and Run are in
// simulator_runs.cpp.

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "sim/engine_state.h"
#include "target/hex_line.h"

namespace {

bool IsInternalRam(std::uint16_t address) { return address < 0x100; }
bool IsSfr(std::uint16_t address) { return address >= 0x80 && address <= 0xFF; }

}  // namespace

TTarget::TTarget(const TargetHost& host) : engine_(std::make_unique<EngineState>()) {
  engine_->keys = host.keys;
  engine_->clock = host.clock;
  engine_->runWatch = host.runWatch;
  ResetCpu();
}

// The chip starts with the plain engine's memories: a program loaded
// before stays.
bool TTarget::UsePeripherals(const PeripheralSettings& settings, platform::HostLine* serialLine) {
  engine_->UsePeripherals(settings, serialLine);
  engine_->pacedCrystalHz = settings.realtime ? engine_->chip->peripherals.XtalHz() : 0;
  ResetCpu();
  return true;
}

TTarget::~TTarget() = default;

void TTarget::WriteInRam(std::uint8_t value, std::uint16_t address) {
  if (IsInternalRam(address))
    engine_->Memory().Indirect(static_cast<std::uint8_t>(address)) = value;
}

// On the 8052 the byte acts as a program's write would: SBUF sends it,
// SCON, PCON and IE take effect at once.
void TTarget::WriteSfr(std::uint8_t value, std::uint16_t address) {
  if (IsSfr(address)) engine_->WriteSfr(static_cast<std::uint8_t>(address), value);
}

void TTarget::WriteAux(std::uint8_t value, std::uint16_t address) {
  engine_->Memory().Aux(address) = value;
}

void TTarget::WriteCode(std::uint8_t value, std::uint16_t address) {
  engine_->Memory().CodeByte(address) = value;
}

void TTarget::LoadHexLine(std::string_view line) {
  const HexLineData data = ParseHexLine(line);
  std::uint16_t address = data.address;
  for (const std::uint8_t byte : data.bytes) WriteCode(byte, address++);
}

std::uint8_t TTarget::ReadInRam(std::uint16_t address) {
  return IsInternalRam(address) ? engine_->Memory().Indirect(static_cast<std::uint8_t>(address))
                                : 0xFF;
}

std::uint8_t TTarget::ReadSfr(std::uint16_t address) {
  return IsSfr(address) ? engine_->Memory().Sfr(static_cast<std::uint8_t>(address)) : 0xFF;
}

std::uint8_t TTarget::ReadCode(std::uint16_t address) {
  return engine_->Memory().Code(address);
}

std::uint8_t TTarget::ReadAux(std::uint16_t address) {
  return engine_->Memory().Aux(address);
}

void TTarget::SetBreakPoint() { BreakAddr = BreakText.empty() ? 0 : mcs51::HexWord(BreakText); }

void TTarget::SetStopPoint() { StopAddr = mcs51::HexWord(StopText); }

void TTarget::SetPC() { PC = mcs51::HexWord(StartText); }

void TTarget::SetPC(std::uint16_t address) {
  PC = address;
  StartText = mcs51::HexWordText(PC);
}

std::optional<std::vector<CallFrame>> TTarget::CallStack() {
  return engine_->Calls().Frames(engine_->Memory().Sfr(mcs51::sfr::kSp));
}

// Every instruction passes the engine's tests: any number of break points.
TargetAbilities TTarget::Abilities() const { return {std::nullopt, true}; }

void TTarget::ResetCpu() {
  engine_->Reset();
  PC = 0;
  StartText = mcs51::HexWordText(PC);
  BreakText.clear();
  StopText = StartText;
  CycleCount = 0;
  ClearTrace();
  ClearPerform();
}

bool TTarget::PeripheralsOn() { return engine_->chip != nullptr; }

void TTarget::QueueSerialInput(std::span<const std::uint8_t> bytes) {
  if (engine_->chip) engine_->chip->peripherals.QueueReceive(bytes);
}

std::vector<std::uint8_t> TTarget::TakeSerialOutput() {
  return engine_->chip ? engine_->chip->peripherals.TakeTransmitted() : std::vector<std::uint8_t>{};
}

std::uint8_t TTarget::InterruptsInProgress() {
  return engine_->chip ? engine_->chip->peripherals.InProgressLevels() : 0;
}

std::uint8_t TTarget::ReadPortPins(unsigned port) {
  const auto address = static_cast<std::uint16_t>(0x80 + 0x10 * (port & 3));
  if (!engine_->chip) return ReadSfr(address);
  return engine_->chip->peripherals.PinsFromHost(engine_->chip->memory, port & 3);
}

const PeripheralSettings* TTarget::PeripheralSetup() {
  return engine_->chip ? &engine_->chip->peripherals.Settings() : nullptr;
}

void TTarget::ClearBreakPoint() {
  BreakAddr = 0;
  BreakText.clear();
}

void TTarget::ClearTrace() {
  TraceIndex = 0;
  Trace.fill(0);
}

// The simulator records no trace.
void TTarget::ReadTrace() {}

void TTarget::ClearPerform() { Perform.fill(0); }

// The simulator has no performance counters; the Perform window shows these.
void TTarget::ReadPerform() {
  for (std::size_t i = 0; i < Perform.size(); ++i) Perform[i] = static_cast<std::int32_t>(10 * i);
}
