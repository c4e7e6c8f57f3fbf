#include "tools/icdemu/icd_emulator.h"

#include <iomanip>
#include <thread>

#include "icd/commands.h"

namespace icdemu {

namespace {

using namespace std::chrono_literals;
using namespace icd;

// 1 start bit, 8 data bits, 2 stop bits at 9600 baud.
constexpr auto kByteTimeAt9600 = std::chrono::microseconds(11'000'000 / 9600);
constexpr auto kArgumentWait = 1s;
constexpr auto kIdleWait = 50ms;

std::uint16_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::size_t ArgumentCount(std::uint8_t command) {
  switch (command) {
    case CmdLoadRom: return 3;  // and the count's data bytes
    case CmdSetPc:
    case CmdWriteRam:
    case CmdWriteSfr:
    case CmdSetBrkPoint:
    case CmdSetStop:
    case CmdReadBlock: return 2;
    case CmdWriteBlock: return 3;
    default: return 0;
  }
}

}  // namespace

IcdEmulator::IcdEmulator(platform::PseudoTerminal& line, const EmulatorOptions& options,
                         std::ostream* log, platform::HostLine* serialLine)
    : line_(line),
      options_(options),
      log_(options.log ? log : nullptr),
      recorder_(options.probe) {
  if (options.peripherals.on) chip_.UsePeripherals(options.peripherals.settings, serialLine);
  if (options.crystalMhz > 0) {
    chip_.clock = &clock_;
    chip_.pacedCrystalHz = static_cast<std::uint32_t>(options.crystalMhz * 1e6);
  }
  chip_.Reset();
  if (!options.rangeStarts.empty()) ranges_.SetStarts(options.rangeStarts);
}

void IcdEmulator::Serve(const std::atomic<bool>& stop) {
  while (!stop) {
    if (const auto command = line_.ReadByte(kIdleWait)) Handle(*command);
  }
}

bool IcdEmulator::ReadArguments(std::uint8_t command, std::vector<std::uint8_t>& arguments) {
  std::size_t count = ArgumentCount(command);
  for (std::size_t i = 0; i < count; ++i) {
    const auto byte = line_.ReadByte(kArgumentWait);
    if (!byte) return false;
    arguments.push_back(*byte);
    if (command == CmdLoadRom && i == 2) count += *byte;
  }
  return true;
}

void IcdEmulator::Answer(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty() || options_.droppedAnswers.contains(commandNumber_)) return;
  if (const auto late = options_.lateAnswers.find(commandNumber_);
      late != options_.lateAnswers.end())
    std::this_thread::sleep_for(late->second);
  if (!options_.lineDelay) {
    line_.Write(bytes);
    return;
  }
  for (const std::uint8_t byte : bytes) {
    std::this_thread::sleep_for(kByteTimeAt9600);
    line_.Write({byte});
  }
}

void IcdEmulator::Log(std::uint8_t command, const std::vector<std::uint8_t>& arguments) {
  if (log_ == nullptr) return;
  *log_ << "icdemu: #" << commandNumber_ << " " << std::hex << std::uppercase << std::setfill('0')
        << std::setw(2) << unsigned{command};
  const std::size_t shown = std::min<std::size_t>(arguments.size(), 8);
  for (std::size_t i = 0; i < shown; ++i) *log_ << ' ' << std::setw(2) << unsigned{arguments[i]};
  if (shown < arguments.size()) *log_ << " ...";
  *log_ << std::dec << '\n';
}

// Block addresses from 8000h reach code memory, below it external RAM.
std::uint8_t& IcdEmulator::BlockByte(std::uint16_t blockAddress) {
  if (blockAddress < 0x8000) return chip_.Memory().Aux(blockAddress);
  return chip_.Memory().CodeByte(static_cast<std::uint16_t>(blockAddress & 0x7FFF));
}

void IcdEmulator::Record(std::uint16_t address) {
  const std::uint32_t cycles = chip_.Cycles() - recordedCycles_;
  recordedCycles_ = chip_.Cycles();
  recorder_.AfterInstruction(chip_.Memory(), address, cycles, ranges_);
}

void IcdEmulator::StepInstruction() {
  if (loadedChanged_) {
    ranges_.FollowLoadedCode(loaded_);
    loadedChanged_ = false;
  }
  const std::uint16_t address = chip_.Pc();
  recordedCycles_ = chip_.Cycles();
  chip_.ExecuteInstruction();
  Record(address);
}

// With --mhz the run keeps to the chip's own pace. A chip in power-down
// waits for the next command.
std::optional<std::uint8_t> IcdEmulator::Go() {
  if (loadedChanged_) {
    ranges_.FollowLoadedCode(loaded_);
    loadedChanged_ = false;
  }
  RunRequest request;
  if (stopAddr_ != 0) request.stops.Add(stopAddr_);
  if (breakAddr_ != 0) request.breakPoints.Add(breakAddr_);
  std::optional<std::uint8_t> interrupting;
  const sim::RunWatch watch{.observer = [this](std::uint16_t address) { Record(address); },
                            .interrupted = [&] {
                              interrupting = line_.ReadByte(0ms);
                              return interrupting.has_value();
                            },
                            .interval = sim::kServedChunk};
  for (;;) {
    recordedCycles_ = chip_.Cycles();
    const sim::RunEnd end = chip_.Run(request, watch).end;
    if (interrupting) return interrupting;
    if (end == sim::RunEnd::kBreakPoint || end == sim::RunEnd::kStopPoint) {
      Answer({static_cast<std::uint8_t>(end == sim::RunEnd::kBreakPoint ? 1 : 0)});
      return std::nullopt;
    }
    if (end == sim::RunEnd::kPowerDown)
      while (!interrupting) interrupting = line_.ReadByte(kIdleWait);
  }
}

void IcdEmulator::Handle(std::uint8_t command) {
  ++commandNumber_;
  std::vector<std::uint8_t> arguments;
  if (!ReadArguments(command, arguments)) return;
  Log(command, arguments);
  sim::SimulatorMemory& memory = chip_.Memory();
  std::vector<std::uint8_t> answer;
  switch (command) {
    case CmdLoadRom: {
      std::uint16_t address = Word(arguments, 0);
      for (std::size_t i = 3; i < arguments.size(); ++i, ++address) {
        memory.CodeByte(address) = arguments[i];
        loaded_.set(address);
      }
      loadedChanged_ = true;
      Confirm();
      return;
    }
    case CmdGetPc:
      Answer({static_cast<std::uint8_t>(chip_.Pc() & 0xFF),
              static_cast<std::uint8_t>(chip_.Pc() >> 8)});
      return;
    case CmdSetPc: chip_.SetPc(Word(arguments, 0)); break;
    case CmdReadRamLow:
    case CmdReadRamHigh:
      for (unsigned i = 0; i < kBlockSize; ++i)
        answer.push_back(
            memory.Indirect(static_cast<std::uint8_t>((command == CmdReadRamHigh ? 0x80 : 0) + i)));
      Answer(answer);
      return;
    case CmdReadSfr:
      for (unsigned i = 0; i < kBlockSize; ++i)
        answer.push_back(memory.Sfr(static_cast<std::uint8_t>(0x80 + i)));
      Answer(answer);
      return;
    case CmdWriteRam: memory.Indirect(arguments[0]) = arguments[1]; break;
    case CmdWriteSfr:
      if (arguments[0] >= 0x80) chip_.WriteSfr(arguments[0], arguments[1]);
      break;
    case CmdSetBrkPoint: breakAddr_ = Word(arguments, 0); break;
    case CmdSetStop: stopAddr_ = Word(arguments, 0); break;
    case CmdStep: StepInstruction(); break;
    case CmdGo:
      if (const auto interrupting = Go()) {
        if (*interrupting != CmdHalt) return Handle(*interrupting);
        ++commandNumber_;
        Log(CmdHalt, {});
        Confirm();
      }
      return;
    case CmdReadBlock: {
      const std::uint16_t base = Word(arguments, 0);
      for (unsigned i = 0; i < kBlockSize; ++i)
        answer.push_back(BlockByte(static_cast<std::uint16_t>(base + i)));
      Answer(answer);
      return;
    }
    case CmdWriteBlock: BlockByte(Word(arguments, 0)) = arguments[2]; break;
    case CmdRestart: chip_.Reset(); break;
    case CmdClearBrkPoint: breakAddr_ = 0; break;
    case CmdClearTrace: recorder_.ClearTrace(); break;
    case CmdReadTrace: Answer(recorder_.TakeTraceAnswer()); return;
    case CmdClearPerform: recorder_.ClearPerform(); break;
    case CmdReadPerform: Answer(recorder_.PerformAnswer()); return;
    case CmdHalt: break;  // not running: nothing to halt
    default: return;      // not a command of the ICD: no answer
  }
  Confirm();
}

}  // namespace icdemu
