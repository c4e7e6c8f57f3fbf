// simdbg's pseudo-terminal line when no one reads it: the chip transmits on
// and the run goes on, the bytes the full buffer cannot take are lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/shell/simdbg_serial_line.h"
#include "platform/scripted_input.h"
#include "sim/simulator_runs.h"
#include "target/target.h"

namespace {

// Passes everything on to the pseudo-terminal and counts what the chip sent.
class CountingLine final : public platform::HostLine {
 public:
  explicit CountingLine(platform::HostLine& line) : line_(line) {}
  std::vector<std::uint8_t> ReadWaiting() override { return line_.ReadWaiting(); }
  void Write(std::span<const std::uint8_t> bytes) override {
    sent += bytes.size();
    line_.Write(bytes);
  }
  std::size_t sent = 0;

 private:
  platform::HostLine& line_;
};

// Everything waiting on the slave side, as a terminal program would read it.
std::vector<std::uint8_t> ReadSlaveSide(const std::string& path) {
  const int slave = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  EXPECT_GE(slave, 0) << path;
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 4096> chunk{};
  for (ssize_t count; (count = read(slave, chunk.data(), chunk.size())) > 0;)
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + count);
  close(slave);
  return bytes;
}

TEST(SimdbgSerialLine, AFullPseudoTerminalDropsTheChipsBytesAndTheRunGoesOn) {
  const std::shared_ptr<platform::PtyHostLine> pty = frontend::OpenSimdbgSerialLine();
  const std::vector<std::uint8_t> filler(1 << 20, 0xAA);  // far more than the buffer holds
  pty->Write(filler);
  CountingLine line(*pty);
  platform::ScriptedInput keys;
  platform::ManualClock clock;
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};
  target.UsePeripherals({}, &line);
  // 0000h: MOV SBUF,A; JNB TI,$; CLR TI; INC A; SJMP 0000h -- serial mode 0,
  // a byte every few machine cycles.
  const std::vector<std::uint8_t> program = {0xF5, 0x99, 0x30, 0x99, 0xFD,
                                             0xC2, 0x99, 0x04, 0x80, 0xF6};
  for (std::uint16_t address = 0; address < program.size(); ++address)
    target.WriteCode(program[address], address);
  StopText = "FFFF";
  target.SetStopPoint();
  target.ClearBreakPoint();
  // Some thousand times the line is served during the run: were each write
  // to wait for a reader, the run would not end in any reasonable time.
  constexpr std::uint64_t kSteps = 4'000'000;
  const sim::RunResult result = sim::RunTarget(target, kSteps);
  EXPECT_EQ(result.end, sim::RunEnd::kStepLimit);
  EXPECT_EQ(result.steps, kSteps);
  EXPECT_GT(line.sent, 100'000u) << "the chip transmitted all along";
  // The pseudo-terminal holds some kilobytes; the rest was dropped.
  EXPECT_LT(ReadSlaveSide(pty->SlavePath()).size(), filler.size() / 4);
}

}  // namespace
