#pragma once
// A simulator target with the 8052's peripherals on, for tests that place a
// few instructions and run them to a stop address.
#include <cstdint>

#include "mcs51/hex_text.h"
#include "sim/engine_state.h"
#include "sim/simulator_runs.h"
#include "target/target.h"
#include "tests/sim/sim_test_target.h"

struct ChipRig : SimTestTarget {
  explicit ChipRig(const PeripheralSettings& settings = {}) { target.UsePeripherals(settings, nullptr); }

  // Runs from 0100h until PC reaches stop, at most maxSteps steps.
  sim::RunEnd RunTo(std::uint16_t stop, std::uint64_t maxSteps = 1'000'000) {
    StartText = mcs51::HexWordText(kProgramStart);
    StopText = mcs51::HexWordText(stop);
    BreakText.clear();
    target.SetPC();
    target.SetStopPoint();
    target.SetBreakPoint();
    return sim::RunTarget(target, maxSteps).end;
  }
  // Runs on from where the last run stopped.
  sim::RunEnd ContinueTo(std::uint16_t stop, std::uint64_t maxSteps = 1'000'000) {
    StopText = mcs51::HexWordText(stop);
    target.SetStopPoint();
    return sim::RunTarget(target, maxSteps).end;
  }
  std::uint8_t Sfr(std::uint8_t address) { return target.ReadSfr(address); }
  std::uint8_t Ram(std::uint8_t address) { return target.ReadInRam(address); }
  std::uint32_t Cycles() const { return static_cast<std::uint32_t>(CycleCount); }
};

// Encodings used by the tests' programs.
namespace op {
inline constexpr std::uint8_t kNop = 0x00;
inline constexpr std::uint8_t kMovDirectData = 0x75;  // MOV dir,#data (2 cycles)
inline constexpr std::uint8_t kSetb = 0xD2;           // SETB bit (1 cycle)
inline constexpr std::uint8_t kClr = 0xC2;            // CLR bit
inline constexpr std::uint8_t kCpl = 0xB2;            // CPL bit
inline constexpr std::uint8_t kMulAb = 0xA4;          // 4 cycles
inline constexpr std::uint8_t kReti = 0x32;
inline constexpr std::uint8_t kSjmp = 0x80;
inline constexpr std::uint8_t kJnb = 0x30;            // JNB bit,rel (2 cycles)
inline constexpr std::uint8_t kMovADirect = 0xE5;
inline constexpr std::uint8_t kMovDirectA = 0xF5;
inline constexpr std::uint8_t kAnlDirectData = 0x53;
inline constexpr std::uint8_t kOrlDirectData = 0x43;
inline constexpr std::uint8_t kIncR0 = 0x08;
inline constexpr std::uint8_t kIncR1 = 0x09;
inline constexpr std::uint8_t kMovAtR0A = 0xF6;       // MOV @R0,A
inline constexpr std::uint8_t kMovR0Data = 0x78;
inline constexpr std::uint8_t kLjmp = 0x02;
}  // namespace op

// SFR and bit addresses.
namespace at {
inline constexpr std::uint8_t kP1 = 0x90, kP3 = 0xB0, kPcon = 0x87, kTcon = 0x88, kTmod = 0x89;
inline constexpr std::uint8_t kTl0 = 0x8A, kTl1 = 0x8B, kTh0 = 0x8C, kTh1 = 0x8D;
inline constexpr std::uint8_t kScon = 0x98, kSbuf = 0x99, kIe = 0xA8, kIp = 0xB8;
inline constexpr std::uint8_t kT2con = 0xC8, kRcap2l = 0xCA, kRcap2h = 0xCB, kTl2 = 0xCC,
                              kTh2 = 0xCD;
inline constexpr std::uint8_t kSp = 0x81, kAcc = 0xE0;
// bits
inline constexpr std::uint8_t kIt0 = 0x88, kIe0 = 0x89, kTr0 = 0x8C, kTf0 = 0x8D, kTr1 = 0x8E,
                              kTf1 = 0x8F;
inline constexpr std::uint8_t kRi = 0x98, kTi = 0x99, kEa = 0xAF, kPt1 = 0xBB, kP1_0 = 0x90,
                              kP1_1 = 0x91;
inline constexpr std::uint8_t kTr2 = 0xCA;
}  // namespace at
