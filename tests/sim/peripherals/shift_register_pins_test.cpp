// Serial mode 0 on the pins, against the data sheet's timing: counted from
// the machine cycle that writes SBUF (or SCON), the byte's bits on RXD one
// cycle each in the 2nd to the 9th, the shift clock on TXD meanwhile, RXD
// sampled in those cycles when receiving, and TI (RI) in the 10th.
#include <gtest/gtest.h>

#include "tests/sim/peripherals/chip_rig.h"

namespace {

using namespace op;

constexpr std::uint8_t kRxdAndTxd = 0x03;

// MOV SBUF,A in cycle 4 (TI in cycle 14); after `nops` NOPs, MOV A,P3
// reads the pins in cycle 5 + nops.
TEST(ShiftRegisterPins, TransmitShowsEachBitOnRxdWithTheClockOnTxd) {
  // Released, then 5Ah LSB first: 0 1 0 1 1 0 1 0 with TXD low, then released.
  const std::uint8_t expected[] = {0b11, 0b00, 0b01, 0b00, 0b01, 0b01, 0b00, 0b01, 0b00, 0b11};
  for (unsigned nops = 0; nops < std::size(expected); ++nops) {
    ChipRig rig;
    std::vector<std::uint8_t> program = {kMovDirectData, at::kScon, 0x00, 0x74, 0x5A,  // MOV A,#5Ah
                                         kMovDirectA, at::kSbuf};
    program.insert(program.end(), nops, kNop);
    program.insert(program.end(), {kMovADirect, at::kP3, kSjmp, 0xFE});
    rig.Place(ChipRig::kProgramStart, program);
    const auto stop = static_cast<std::uint16_t>(ChipRig::kProgramStart + program.size() - 2);
    ASSERT_EQ(rig.RunTo(stop), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kAcc) & kRxdAndTxd, expected[nops])
        << "read in cycle " << 5 + nops;
  }
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart, {kMovDirectData, at::kScon, 0x00, kMovDirectData, at::kSbuf,
                                     0x5A, kJnb, at::kTi, 0xFD, kSjmp, 0xFE});
  ASSERT_EQ(rig.RunTo(0x0109), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.target.TakeSerialOutput(), std::vector<std::uint8_t>{0x5A});
}

struct ReceiveCase {
  const char* name;
  std::vector<std::uint8_t> hostBytes;
  std::vector<std::uint8_t> rxdLevels;  // from outside, in cycles 4-11
  std::uint8_t expected;
};

// SCON = 10h (mode 0, REN) is written in cycles 1-2: RXD is sampled in
// cycles 4-11 and RI comes in cycle 12.
TEST(ShiftRegisterPins, ReceiveSamplesRxdOnceEachShiftCycle) {
  const ReceiveCase cases[] = {
      {"nothing drives RXD", {}, {}, 0xFF},
      {"the host's byte", {0xC3}, {}, 0xC3},
      {"levels from outside, LSB first", {}, {1, 0, 1, 0, 1, 1, 0, 0}, 0x35},
      {"the host's byte AND the outside levels", {0xF0}, {1, 0, 1, 0, 1, 1, 0, 0}, 0x30},
  };
  for (const ReceiveCase& c : cases) {
    PeripheralSettings settings;
    constexpr std::uint64_t kFirstSample = 4;
    for (std::size_t i = 0; i < c.rxdLevels.size(); ++i)
      settings.pins.push_back({.cycle = kFirstSample + i, .port = 3, .bit = 0,
                               .level = c.rxdLevels[i] != 0});
    if (!c.rxdLevels.empty())
      settings.pins.push_back({.cycle = kFirstSample + 8, .port = 3, .bit = 0, .level = true});
    ChipRig rig(settings);
    rig.target.QueueSerialInput(c.hostBytes);
    rig.Place(ChipRig::kProgramStart, {kMovDirectData, at::kScon, 0x10, kJnb, at::kRi, 0xFD,
                                       kMovADirect, at::kSbuf, kSjmp, 0xFE});
    ASSERT_EQ(rig.RunTo(0x0108), sim::RunEnd::kStopPoint) << c.name;
    EXPECT_EQ(rig.Sfr(at::kAcc), c.expected) << c.name;
    EXPECT_EQ(rig.Cycles(), 15u) << c.name << ": RI in cycle 12, seen by the JNB of 13-14";
  }
}

// In mode 0 the host's bytes wait for the shift register: RXD is no
// asynchronous line there, so reading P3 meanwhile neither sees their
// frames nor lets them go by.
TEST(ShiftRegisterPins, HostBytesWaitForTheReceptionWhileTheProgramReadsP3) {
  ChipRig rig;
  const std::uint8_t bytes[] = {0x42, 0x43};
  rig.target.QueueSerialInput(bytes);
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kScon, 0x00, kMovDirectData, 0x30, 0x01,
             0x7E, 0x04,                                // MOV R6,#4
             kMovADirect, at::kP3, 0x54, 0x01,          // 0108h: ANL A,#1 (RXD)
             0x52, 0x30,                                // ANL 30h,A
             0xDF, 0xF8,                                // DJNZ R7,0108h
             0xDE, 0xF6,                                // DJNZ R6,0108h
             kMovDirectData, at::kScon, 0x10, kJnb, at::kRi, 0xFD,
             kMovADirect, at::kSbuf, kSjmp, 0xFE});
  ASSERT_EQ(rig.RunTo(0x011A), sim::RunEnd::kStopPoint);
  EXPECT_GT(rig.Cycles(), 2u * 960) << "longer than both frames at 9600 baud";
  EXPECT_EQ(rig.Ram(0x30), 0x01) << "RXD stayed high";
  EXPECT_EQ(rig.Sfr(at::kAcc), 0x42);
}

}  // namespace
