// TTarget as icddbg's ICD engine: memories through local copies, hex loading,
// points, reset, trace and performance counters, each by one exchange with
// the in-circuit debugger. Step and Run are in icd_runs.cpp.
#include <algorithm>

#include "icd/commands.h"
#include "icd/engine_state.h"
#include "icd/icd_settings.h"
#include "icd/serial_channel.h"
#include "mcs51/hex_text.h"
#include "target/hex_line.h"

namespace {

using namespace icd;

constexpr std::size_t kSpaceSize = 0x10000;
constexpr std::uint16_t kTracePointerMask = 0x7FF;

std::uint8_t Low(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }
std::uint8_t High(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
std::uint8_t Byte(std::uint16_t address) { return static_cast<std::uint8_t>(address); }

bool IsSfr(std::uint16_t address) { return address >= 0x80 && address <= 0xFF; }

// A read while the chip runs: the copy's byte, if that copy was ever fetched.
std::uint8_t LastKnown(const TTarget::EngineState& engine, std::uint8_t copyBit, std::uint8_t byte) {
  return (engine.fetched & copyBit) != 0 ? byte : 0xFF;
}

std::unique_ptr<ByteChannel> OpenChannelOrEnd(const TargetHost& host) {
  const ChannelOpener& opener = Settings().openChannel;
  std::string failure;
  std::unique_ptr<ByteChannel> channel =
      opener ? opener(host.portArgument) : OpenSerialChannel(host.portArgument, &failure);
  if (!channel) ReportLineFailure(kBadPortText, failure);
  return channel;
}

}  // namespace

TTarget::EngineState::EngineState(const TargetHost& host)
    : link(OpenChannelOrEnd(host)),
      keys(host.keys),
      runWatch(host.runWatch),
      aux(std::make_unique<std::uint8_t[]>(kSpaceSize)),
      code(std::make_unique<std::uint8_t[]>(kSpaceSize)) {}

TTarget::TTarget(const TargetHost& host) : engine_(std::make_unique<EngineState>(host)) {
  ResetCpu();
}

TTarget::~TTarget() = default;

void TTarget::WriteInRam(std::uint8_t value, std::uint16_t address) {
  if (address > 0xFF) return;
  engine_->link.Command({CmdWriteRam, Byte(address), value});
  engine_->link.AwaitConfirmation();
  engine_->internalRam[address] = value;
}

void TTarget::WriteSfr(std::uint8_t value, std::uint16_t address) {
  if (!IsSfr(address)) return;
  engine_->link.Command({CmdWriteSfr, Byte(address), value});
  engine_->link.AwaitConfirmation();
  engine_->sfr[address] = value;
}

void TTarget::WriteAux(std::uint8_t value, std::uint16_t address) {
  if (address > kLastAuxAddress) return;
  engine_->link.Command({CmdWriteBlock, Low(address), High(address), value});
  engine_->link.AwaitConfirmation();
  engine_->aux[address] = value;
}

void TTarget::WriteCode(std::uint8_t value, std::uint16_t address) {
  if (address > kLastCodeWrite) return;
  const auto block = static_cast<std::uint16_t>(address | kCodeBlockBit);
  engine_->link.Command({CmdWriteBlock, Low(block), High(block), value});
  engine_->link.AwaitConfirmation();
  engine_->code[address] = value;
}

// The count sent is the number of data bytes the line really holds, which
// is the record's count for every well-formed line; a short line would
// otherwise leave the ICD waiting for bytes that never come.
void TTarget::LoadHexLine(std::string_view line) {
  const HexLineData data = ParseHexLine(line);
  if (data.bytes.empty()) return;
  IcdLink& link = engine_->link;
  link.Command({CmdLoadRom, Low(data.address), High(data.address),
                static_cast<std::uint8_t>(data.bytes.size())});
  std::uint16_t address = data.address;
  for (const std::uint8_t byte : data.bytes) {
    engine_->code[address++] = byte;
    link.SendByte(byte);
  }
  link.AwaitConfirmation();
}

std::uint8_t TTarget::ReadInRam(std::uint16_t address) {
  if (address > 0xFF) return 0xFF;
  const bool high = address >= 0x80;
  const std::uint8_t validBit = high ? kRamHighValid : kRamLowValid;
  if (engine_->chipRunning) return LastKnown(*engine_, validBit, engine_->internalRam[address]);
  if ((Flags & validBit) == 0) {
    engine_->link.Command({high ? CmdReadRamHigh : CmdReadRamLow});
    engine_->link.AwaitBlock(std::span(engine_->internalRam).subspan(high ? 0x80 : 0, kBlockSize));
    Flags |= validBit;
    engine_->fetched |= validBit;
  }
  return engine_->internalRam[address];
}

std::uint8_t TTarget::ReadSfr(std::uint16_t address) {
  if (!IsSfr(address)) return 0xFF;
  if (engine_->chipRunning) return LastKnown(*engine_, kSfrValid, engine_->sfr[address]);
  if ((Flags & kSfrValid) == 0) {
    engine_->link.Command({CmdReadSfr});
    engine_->link.AwaitBlock(std::span(engine_->sfr).subspan(0x80, kBlockSize));
    Flags |= kSfrValid;
    engine_->fetched |= kSfrValid;
  }
  return engine_->sfr[address];
}

namespace {

// A 128-byte window of a 64 KB copy: fetched from address on when address
// lies outside it or it is not current.
std::uint8_t ReadThroughWindow(TTarget& target, std::uint8_t* copy, std::uint16_t& windowBase,
                               std::uint8_t validBit, std::uint16_t address,
                               std::uint16_t blockBit) {
  TTarget::EngineState& engine = target.Engine();
  const bool inWindow = address >= windowBase && address <= windowBase + (kBlockSize - 1);
  if (engine.chipRunning) return inWindow ? LastKnown(engine, validBit, copy[address]) : 0xFF;
  if (!inWindow || (target.Flags & validBit) == 0) {
    windowBase = address;
    const auto block = static_cast<std::uint16_t>(address | blockBit);
    engine.link.Command({CmdReadBlock, Low(block), High(block)});
    engine.link.AwaitBlock(std::span(copy + address, kBlockSize));
    target.Flags |= validBit;
    engine.fetched |= validBit;
  }
  return copy[address];
}

}  // namespace

std::uint8_t TTarget::ReadCode(std::uint16_t address) {
  if (address > kLastCodeRead) return 0xFF;
  return ReadThroughWindow(*this, engine_->code.get(), CodeWindowBase, kCodeWindowValid, address,
                           kCodeBlockBit);
}

std::uint8_t TTarget::ReadAux(std::uint16_t address) {
  if (address > kLastAuxAddress) return 0xFF;
  return ReadThroughWindow(*this, engine_->aux.get(), AuxWindowBase, kAuxWindowValid, address, 0);
}

void TTarget::SetBreakPoint() {
  BreakAddr = BreakText.empty() ? 0 : mcs51::HexWord(BreakText);
  engine_->link.Command({CmdSetBrkPoint, Low(BreakAddr), High(BreakAddr)});
  engine_->link.AwaitConfirmation();
  engine_->breakComparator = BreakAddr;
}

void TTarget::SetStopPoint() {
  StopAddr = mcs51::HexWord(StopText);
  engine_->link.Command({CmdSetStop, Low(StopAddr), High(StopAddr)});
  engine_->link.AwaitConfirmation();
}

void TTarget::SetPC() {
  PC = mcs51::HexWord(StartText);
  engine_->link.Command({CmdSetPc, Low(PC), High(PC)});
  engine_->link.AwaitConfirmation();
}

void TTarget::ResetCpu() {
  IcdLink& link = engine_->link;
  link.Command({CmdRestart});
  link.AwaitConfirmation();
  Flags = 0;
  link.Command({CmdGetPc});
  PC = link.AwaitWord();
  StartText = mcs51::HexWordText(PC);
  BreakText.clear();
  StopText = StartText;
  CycleCount = 0;
  ClearTrace();
  ClearPerform();
}

void TTarget::ClearBreakPoint() {
  engine_->link.Command({CmdClearBrkPoint});
  engine_->link.AwaitConfirmation();
  engine_->breakComparator = 0;
  BreakAddr = 0;
  BreakText.clear();
}

void TTarget::ClearTrace() {
  engine_->link.Command({CmdClearTrace});
  engine_->link.AwaitConfirmation();
  TraceIndex = 0;
  Trace.fill(0);
}

// The pointer counts bytes, two per sample. An odd count (which the ICD
// should never send) takes its last byte and drops it, so the exchange
// still ends with the answer.
void TTarget::ReadTrace() {
  if (engine_->chipRunning) return;  // the ring stays as last read
  IcdLink& link = engine_->link;
  link.Command({CmdReadTrace});
  const std::uint16_t pointer = link.AwaitWord();
  const std::uint8_t overflow = link.AwaitByte();
  std::size_t remaining = overflow != 0 ? kTraceBytes : (pointer & kTracePointerMask);
  for (; remaining >= 2; remaining -= 2) {
    const std::uint8_t low = link.AwaitByte();
    const std::uint8_t high = link.AwaitByte();
    Trace[TraceIndex] = static_cast<std::uint16_t>((high | 0x80) << 8 | low);
    TraceIndex = static_cast<std::uint16_t>((TraceIndex + 1) % kTraceSize);
  }
  if (remaining != 0) link.AwaitByte();
}

void TTarget::ClearPerform() {
  engine_->link.Command({CmdClearPerform});
  engine_->link.AwaitConfirmation();
  Perform.fill(0);
}

void TTarget::ReadPerform() {
  if (engine_->chipRunning) return;  // the counters stay as last read
  IcdLink& link = engine_->link;
  link.Command({CmdReadPerform});
  for (std::int32_t& counter : Perform) {
    std::uint32_t value = 0;
    for (unsigned shift = 0; shift < 32; shift += 8)
      value |= static_cast<std::uint32_t>(link.AwaitByte()) << shift;
    counter = static_cast<std::int32_t>(value);
  }
}
