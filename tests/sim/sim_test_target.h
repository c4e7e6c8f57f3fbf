#pragma once
// A simulator target on a scripted keyboard and a manual clock, with helpers
// to place a program and run it to its end.
#include <cstdint>
#include <vector>

#include "mcs51/hex_text.h"
#include "mcs51/sfr_addresses.h"
#include "platform/scripted_input.h"
#include "target/target.h"

struct SimTestTarget {
  platform::ScriptedInput keys;
  platform::ManualClock clock;
  TTarget target{TargetHost{.keys = &keys, .clock = &clock, .portArgument = ""}};

  static constexpr std::uint16_t kProgramStart = 0x0100;

  void Place(std::uint16_t address, const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t byte : bytes) target.WriteCode(byte, address++);
  }
  // Runs bytes placed at 0100h until PC reaches the byte after them; the
  // result of Run.
  std::uint8_t RunProgram(const std::vector<std::uint8_t>& bytes) {
    Place(kProgramStart, bytes);
    StartText = mcs51::HexWordText(kProgramStart);
    StopText = mcs51::HexWordText(static_cast<std::uint16_t>(kProgramStart + bytes.size()));
    target.SetPC();
    target.SetStopPoint();
    target.SetBreakPoint();
    return target.Run();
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
