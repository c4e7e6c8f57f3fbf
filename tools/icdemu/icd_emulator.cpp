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
// Instructions between two looks at the line during a run.
constexpr unsigned kRunChunk = 4096;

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
      chip_(options.peripherals, serialLine),
      recorder_(options.probe) {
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

void IcdEmulator::StepInstruction() {
  if (loadedChanged_) {
    ranges_.FollowLoadedCode(loaded_);
    loadedChanged_ = false;
  }
  const std::uint16_t address = chip_.Pc();
  const std::uint32_t cycles = chip_.ExecuteInstruction();
  recorder_.AfterInstruction(chip_.Memory(), address, cycles, ranges_);
}

// With --mhz the run keeps to the chip's own pace: after each chunk it waits
// until the wall clock has caught up with the machine cycles run, watching
// the line meanwhile.
std::optional<std::uint8_t> IcdEmulator::Go() {
  const auto start = std::chrono::steady_clock::now();
  const std::uint32_t startCycles = chip_.Cycles();
  for (;;) {
    for (unsigned i = 0; i < kRunChunk; ++i) {
      StepInstruction();
      const std::uint16_t pc = chip_.Pc();
      const bool atBreak = breakAddr_ != 0 && pc == breakAddr_;
      const bool atStop = stopAddr_ != 0 && pc == stopAddr_;
      if (atBreak || atStop) {
        chip_.ServeSerialLine();
        Answer({static_cast<std::uint8_t>(atBreak ? 1 : 0)});
        return std::nullopt;
      }
    }
    chip_.ServeSerialLine();
    auto wait = 0ms;
    if (options_.crystalMhz > 0) {
      // A machine cycle is twelve periods of the crystal.
      const auto due = start + std::chrono::microseconds(static_cast<std::int64_t>(
                                   (chip_.Cycles() - startCycles) * 12.0 / options_.crystalMhz));
      wait = std::chrono::ceil<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
      if (wait < 0ms) wait = 0ms;
    }
    if (const auto byte = line_.ReadByte(wait)) return byte;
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
    case CmdStep:
      StepInstruction();
      chip_.ServeSerialLine();
      break;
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
