#pragma once
// A simulator target on a scripted keyboard and a manual clock, with helpers
// to place a program and run it to its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "platform/scripted_input.h"
#include "sim/simulator_runs.h"
#include "target/target.h"

struct SimTestTarget {
  platform::ScriptedInput keys;
  platform::ManualClock clock;
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};

  static constexpr std::uint16_t kProgramStart = 0x0100;

  void Place(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t byte : bytes) target.WriteCode(byte, address++);
  }
  // Runs bytes placed at 0100h until PC reaches the byte after them, as Run
  // does but for at most kStepLimit instructions, so that a core that loses
  // its way fails the test instead of running for ever. The result of Run,
  // or 3 (a failure) when the limit ends the run.
  static constexpr std::uint64_t kStepLimit = 1'000'000;
  std::uint8_t RunProgram(const std::vector<std::uint8_t>& bytes) {
    Place(kProgramStart, bytes);
    StartText = mcs51::HexWordText(kProgramStart);
    StopText = mcs51::HexWordText(static_cast<std::uint16_t>(kProgramStart + bytes.size()));
    target.SetPC();
    target.SetStopPoint();
    target.SetBreakPoint();
    const sim::RunResult result = sim::RunTarget(target, kStepLimit);
    EXPECT_NE(result.end, sim::RunEnd::kStepLimit) << "the program did not reach its end";
    return static_cast<std::uint8_t>(result.end);
  }

  std::uint8_t A() { return target.ReadSfr(mcs51::sfr::kAcc); }
  std::uint8_t B() { return target.ReadSfr(mcs51::sfr::kB); }
  std::uint8_t Psw() { return target.ReadSfr(mcs51::sfr::kPsw); }
  std::uint8_t Sp() { return target.ReadSfr(mcs51::sfr::kSp); }
  std::uint16_t Dptr() {
    return static_cast<std::uint16_t>(target.ReadSfr(mcs51::sfr::kDph) << 8 |
                                      target.ReadSfr(mcs51::sfr::kDpl));
  }
};
