// What the 8052 model does with pins, power modes, timer 2 and the serial
// receiver, each against the data sheet.
#include <gtest/gtest.h>

#include "tests/sim/peripherals/chip_rig.h"

namespace {

using namespace op;

PeripheralSettings WithPins(std::vector<PinLevelChange> pins) {
  PeripheralSettings settings;
  settings.pins = std::move(pins);
  return settings;
}

TEST(PortPins, SourceReadsSeeThePinsReadModifyWriteSeesTheLatch) {
  ChipRig rig(WithPins({{.cycle = 0, .port = 1, .bit = 0, .level = false}}));
  rig.Place(ChipRig::kProgramStart,
            {kMovADirect, at::kP1,                    // A = pins: FEh
             0xF8,                                    // MOV R0,A
             kAnlDirectData, at::kP1, 0xFF,           // latch FFh AND FFh: stays FFh
             kCpl, 0x91,                              // CPL P1.1 on the latch: FDh
             0xA2, 0x90,                              // MOV C,P1.0: the pin, 0
             0x92, 0x00});                            // MOV 20h.0,C
  ASSERT_EQ(rig.RunTo(0x010C), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Ram(0x00), 0xFE);
  EXPECT_EQ(rig.Sfr(at::kP1), 0xFD);
  EXPECT_EQ(rig.Ram(0x20) & 1, 0);
}

struct PortCase {
  const char* name;
  std::uint8_t port;  // 0-3
  std::uint8_t latch;
  std::vector<PinLevelChange> outside;
  std::uint8_t pins;
};

// P0 has no pull-ups: where its latch is 1 the pin floats and reads what
// drives it from outside, high while nothing does; where the latch is 0 the
// pin is pulled low whatever the outside level. P1-P3 pull up instead and
// read the same. Read-modify-write instructions see the latch.
TEST(PortPins, ReleasedPinsReadTheOutsideLevelOnEveryPort) {
  const PortCase cases[] = {
      {"P0 undriven floats high", 0, 0xFF, {}, 0xFF},
      {"P0 pin driven low", 0, 0xFF, {{.port = 0, .bit = 3, .level = false}}, 0xF7},
      {"P0 latch 0 wins over a high driver", 0, 0x0F, {{.port = 0, .bit = 7, .level = true}}, 0x0F},
      {"P0 driven low, then released", 0, 0xF0,
       {{.port = 0, .bit = 4, .level = false}, {.cycle = 2, .port = 0, .bit = 4, .level = true}},
       0xF0},
      {"P1 pulled up, driven low", 1, 0xFF, {{.port = 1, .bit = 3, .level = false}}, 0xF7},
      {"P2 latch 0 wins", 2, 0x7F, {{.port = 2, .bit = 7, .level = true}}, 0x7F},
  };
  for (const PortCase& c : cases) {
    ChipRig rig(WithPins(c.outside));
    const auto address = static_cast<std::uint8_t>(0x80 + 0x10 * c.port);
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, address, c.latch,       // cycles 1-2
               kMovADirect, address,                   // the pins, in cycle 3
               kAnlDirectData, address, 0xFF,          // the latch AND FFh
               kSjmp, 0xFE});
    ASSERT_EQ(rig.RunTo(0x0108), sim::RunEnd::kStopPoint) << c.name;
    EXPECT_EQ(rig.Sfr(at::kAcc), c.pins) << c.name;
    EXPECT_EQ(rig.Sfr(address), c.latch) << c.name;
  }
}

TEST(ResetValues, AreTheDataSheetsWithPeripherals) {
  ChipRig rig;
  for (unsigned address = 0x80; address < 0x100; ++address) {
    const auto sfr = static_cast<std::uint8_t>(address);
    const bool port = sfr == 0x80 || sfr == 0x90 || sfr == 0xA0 || sfr == 0xB0;
    const std::uint8_t expected = port ? 0xFF : sfr == at::kSp ? 0x07 : 0x00;
    EXPECT_EQ(rig.Sfr(sfr), expected) << "SFR " << address;
  }
  EXPECT_TRUE(rig.target.PeripheralsOn());
}

TEST(PowerModes, IdleRunsTheTimersAndAnInterruptResumesAfterTheIdleInstruction) {
  ChipRig rig;
  rig.Place(0x000B, {kIncR1, kReti});
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x02, kMovDirectData, at::kTh0, 0x00,
             kMovDirectData, at::kIe, 0x82, kSetb, at::kTr0,
             kOrlDirectData, at::kPcon, 0x01,   // IDL at 010Bh
             kIncR0,                            // 010Eh: runs after the handler
             kSjmp, 0xFE});
  ASSERT_EQ(rig.RunTo(0x010F), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Ram(0x01), 1) << "the handler ran once";
  EXPECT_EQ(rig.Ram(0x00), 1);
  EXPECT_EQ(rig.Sfr(at::kPcon) & 0x01, 0) << "the interrupt cleared IDL";
  EXPECT_GE(rig.Cycles(), 256u) << "idle until timer 0 overflowed";
}

TEST(PowerModes, PowerDownEndsTheRun) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart, {kOrlDirectData, at::kPcon, 0x02, kIncR0, kSjmp, 0xFE});
  EXPECT_EQ(rig.RunTo(0x0104), sim::RunEnd::kPowerDown);
  EXPECT_EQ(rig.Ram(0x00), 0);
}

struct PinTimerCase {
  const char* name;
  std::uint8_t tmod;
  std::vector<PinLevelChange> pins;
  std::uint8_t expectTl0;
};

// SETB TR0 in cycle 3, MOV R0 in 4, then a DJNZ loop to cycle 104.
TEST(TimerInputs, CounterModeCountsFallingEdgesAndGateWaitsForInt0) {
  const auto t0 = [](std::uint64_t cycle, bool level) {
    return PinLevelChange{.cycle = cycle, .port = 3, .bit = 4, .level = level};
  };
  const auto int0 = [](std::uint64_t cycle, bool level) {
    return PinLevelChange{.cycle = cycle, .port = 3, .bit = 2, .level = level};
  };
  const PinTimerCase cases[] = {
      {"counter: three falling edges", 0x05,
       {t0(20, false), t0(22, true), t0(30, false), t0(40, true), t0(41, false), t0(42, true)},
       3},
      {"counter: a rising edge does not count", 0x05, {t0(20, false), t0(21, true)}, 1},
      {"gate: counts only while INT0 is high (cycles 50-104)", 0x09,
       {int0(0, false), int0(50, true)}, 55},
  };
  for (const PinTimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig(WithPins(c.pins));
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kTmod, c.tmod, kSetb, at::kTr0, 0x78, 50,  // MOV R0,#50
               0xD8, 0xFE});                                                 // DJNZ R0,$
    ASSERT_EQ(rig.RunTo(0x0109), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kTl0), c.expectTl0);
  }
}

TEST(ExternalInterrupts, EdgeModeLatchesLevelModeFollowsThePin) {
  const auto int0 = [](std::uint64_t cycle, bool level) {
    return PinLevelChange{.cycle = cycle, .port = 3, .bit = 2, .level = level};
  };
  for (const bool edge : {true, false}) {
    SCOPED_TRACE(edge ? "edge" : "level");
    ChipRig rig(WithPins({int0(10, false), int0(12, true)}));
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kTcon, static_cast<std::uint8_t>(edge ? 0x01 : 0x00), 0x78,
               20, 0xD8, 0xFE});
    ASSERT_EQ(rig.RunTo(0x0107), sim::RunEnd::kStopPoint);
    EXPECT_EQ((rig.Sfr(at::kTcon) & 0x02) != 0, edge);
  }
}

TEST(Timer2, AutoReloadCaptureAndBaudRateGenerator) {
  {
    SCOPED_TRACE("auto-reload from RCAP2 sets TF2");
    ChipRig rig;
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kRcap2h, 0xAB, kMovDirectData, at::kRcap2l, 0xCD,
               kMovDirectData, at::kTh2, 0xFF, kMovDirectData, at::kTl2, 0xFF, kSetb, at::kTr2,
               kNop});
    ASSERT_EQ(rig.RunTo(0x010F), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kTh2), 0xAB);
    EXPECT_EQ(rig.Sfr(at::kTl2), 0xCD);
    EXPECT_NE(rig.Sfr(at::kT2con) & 0x80, 0);
  }
  {
    SCOPED_TRACE("a falling T2EX with EXEN2 captures into RCAP2");
    ChipRig rig;
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kTh2, 0x12, kMovDirectData, at::kTl2, 0x30,
               kMovDirectData, at::kT2con, 0x0D,  // EXEN2, TR2, CP/RL2
               kClr, at::kP1_1});                 // T2EX low: the edge
    ASSERT_EQ(rig.RunTo(0x010B), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kRcap2h), 0x12);
    EXPECT_EQ(rig.Sfr(at::kRcap2l), 0x31);  // counted in CLR's cycle, after MOV T2CON
    EXPECT_NE(rig.Sfr(at::kT2con) & 0x40, 0) << "EXF2";
  }
  {
    SCOPED_TRACE("baud-rate generator: 9600 baud from RCAP2 = FFDCh, TF2 stays clear");
    ChipRig rig;
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kRcap2h, 0xFF, kMovDirectData, at::kRcap2l, 0xDC,
               kMovDirectData, at::kTh2, 0xFF, kMovDirectData, at::kTl2, 0xDC,
               kMovDirectData, at::kScon, 0x40, kMovDirectData, at::kT2con, 0x34,
               kMovDirectData, at::kSbuf, 0x4B, kJnb, at::kTi, 0xFD, kNop});
    ASSERT_EQ(rig.RunTo(0x011A), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kT2con) & 0x80, 0);
    EXPECT_GT(rig.Cycles(), 9u * 96);
    EXPECT_LE(rig.Cycles(), 11u * 96 + 21);
  }
}

// Mode 1 at 9600 baud from timer 1; the receiver is on from the start.
std::vector<std::uint8_t> ReceiverProgram() {
  return {kMovDirectData, at::kTmod, 0x20, kMovDirectData, at::kTh1, 0xFD, kMovDirectData,
          at::kTl1, 0xFD, kMovDirectData, at::kScon, 0x50, kSetb, at::kTr1,
          0x78, 0x00, 0xD8, 0xFE, 0xD8, 0xFE, 0xD8, 0xFE, 0xD8, 0xFE,   // 4 x 256 x 2 cycles
          0xD8, 0xFE, 0xD8, 0xFE, 0xD8, 0xFE, 0xD8, 0xFE};
}
constexpr std::uint16_t kReceiverEnd = 0x0120;

TEST(SerialReceiver, RejectsAFalseStartBitAndKeepsTheFirstByteWhileRiIsSet) {
  {
    SCOPED_TRACE("a low pulse shorter than half a bit is no start bit");
    const auto rxd = [](std::uint64_t cycle, bool level) {
      return PinLevelChange{.cycle = cycle, .port = 3, .bit = 0, .level = level};
    };
    ChipRig rig(WithPins({rxd(100, false), rxd(130, true)}));
    rig.Place(ChipRig::kProgramStart, ReceiverProgram());
    ASSERT_EQ(rig.RunTo(kReceiverEnd), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kScon) & 0x01, 0);
  }
  {
    SCOPED_TRACE("a second frame while RI = 1 is lost");
    ChipRig rig;
    rig.Place(ChipRig::kProgramStart, ReceiverProgram());
    const std::uint8_t bytes[] = {0x31, 0x32};
    rig.target.QueueSerialInput(bytes);
    ASSERT_EQ(rig.RunTo(kReceiverEnd), sim::RunEnd::kStopPoint);
    EXPECT_NE(rig.Sfr(at::kScon) & 0x01, 0);
    EXPECT_EQ(rig.Sfr(at::kSbuf), 0x31);
  }
}

// The host's line outlives a reset of the chip: what was typed before a
// reset-and-run arrives, what had already arrived does not come again.
TEST(SerialReceiver, BytesWaitingOnTheHostSideSurviveAReset) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart, ReceiverProgram());
  const std::uint8_t byte = 0x31;
  rig.target.QueueSerialInput(std::span(&byte, 1));
  rig.target.ResetCpu();
  ASSERT_EQ(rig.RunTo(kReceiverEnd), sim::RunEnd::kStopPoint);
  EXPECT_NE(rig.Sfr(at::kScon) & 0x01, 0);
  EXPECT_EQ(rig.Sfr(at::kSbuf), 0x31);

  rig.target.ResetCpu();
  ASSERT_EQ(rig.RunTo(kReceiverEnd), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Sfr(at::kScon) & 0x01, 0);
}

TEST(SerialReceiver, AFileHeldBackStartsOnlyOnceRenIsSet) {
  ChipRig rig;
  std::vector<std::uint8_t> program = ReceiverProgram();
  program[11] = 0x40;  // SCON: mode 1 without REN
  rig.Place(ChipRig::kProgramStart, program);
  const std::uint8_t byte = 0x5A;
  rig.target.Engine().chip->peripherals.HoldReceive(std::span(&byte, 1));
  ASSERT_EQ(rig.RunTo(kReceiverEnd), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Sfr(at::kScon) & 0x01, 0);
}

// A 9-bit frame, then the port back in mode 1 for the next byte: the host
// reads each frame with the length it began with.
TEST(SerialTransmitter, FramesOfEachModeReachTheHostAcrossAModeChange) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x20, kMovDirectData, at::kTh1, 0xFD, kMovDirectData,
             at::kTl1, 0xFD, kSetb, at::kTr1,
             kMovDirectData, at::kScon, 0xC8, kMovDirectData, at::kSbuf, 0x4B,  // mode 3, TB8
             kJnb, at::kTi, 0xFD, 0x78, 0x00, 0xD8, 0xFE, kClr, at::kTi,       // TI, a wait
             kMovDirectData, at::kScon, 0x40, kMovDirectData, at::kSbuf, 0x21,  // mode 1
             kJnb, at::kTi, 0xFD, 0x78, 0x00, 0xD8, 0xFE});
  ASSERT_EQ(rig.RunTo(0x0127), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.target.TakeSerialOutput(), (std::vector<std::uint8_t>{0x4B, 0x21}));
}

// Mode 1 at 9600 baud (a bit is 96 cycles): 55h is sent, and at its TI, the
// start of its stop bit, the program switches the port and writes SBUF.
std::vector<std::uint8_t> SwitchAtTheStopBit(std::uint8_t scon, std::uint8_t byte) {
  return {kMovDirectData, at::kTmod, 0x20, kMovDirectData, at::kTh1, 0xFD, kMovDirectData,
          at::kTl1, 0xFD, kSetb, at::kTr1, kMovDirectData, at::kScon, 0x40, kMovDirectData,
          at::kSbuf, 0x55,
          kJnb, at::kTi, 0xFD, kClr, at::kTi,                   // 0111h: TI of 55h
          kMovDirectData, at::kScon, scon, kMovDirectData, at::kSbuf, byte,  // 0116h
          kJnb, at::kTi, 0xFD,                                  // 011Ch: TI of the byte
          0x78, 0x00, 0xD8, 0xFE, 0xD8, 0xFE, 0xD8, 0xFE};      // a wait of 1,536 cycles
}

TEST(SerialTransmitter, AFrameWrittenDuringTheStopBitWaitsForItAndKeepsItsNewMode) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart, SwitchAtTheStopBit(0xC8, 0x4B));  // mode 3, TB8
  ASSERT_EQ(rig.RunTo(0x0119), sim::RunEnd::kStopPoint);
  const std::uint32_t written = rig.Cycles();
  ASSERT_EQ(rig.ContinueTo(0x011F), sim::RunEnd::kStopPoint);
  const std::uint32_t toTi = rig.Cycles() - written;
  EXPECT_GT(toTi, 10u * 96) << "the rest of the stop bit, then start, 8 data bits and TB8";
  EXPECT_LE(toTi, 12u * 96);
  ASSERT_EQ(rig.ContinueTo(0x0127), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.target.TakeSerialOutput(), (std::vector<std::uint8_t>{0x55, 0x4B}));
}

TEST(SerialTransmitter, AShiftModeByteReachesTheHostAfterTheFrameSentBeforeIt) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart, SwitchAtTheStopBit(0x00, 0x3C));  // mode 0
  ASSERT_EQ(rig.RunTo(0x0127), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.target.TakeSerialOutput(), (std::vector<std::uint8_t>{0x55, 0x3C}));
}

// The end of a session takes the frames the chip finished, its stop bit on
// the line included, and none it was still sending.
TEST(SerialTransmitter, TheEndOfASessionDropsAFrameTheChipDidNotFinish) {
  struct Case {
    const char* name;
    std::uint64_t waitSteps;  // of the JNB loop on TI: 2 cycles each
    std::vector<std::uint8_t> drained;
  };
  const Case cases[] = {
      {"in the data bits of 55h", 300, {}},
      {"in its start bit", 60, {}},
      {"at the start of its stop bit", 1000, {0x55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig;
    rig.Place(ChipRig::kProgramStart, SwitchAtTheStopBit(0x40, 0x21));
    ASSERT_EQ(rig.RunTo(0x0111), sim::RunEnd::kStopPoint);
    rig.ContinueTo(0x0114, c.waitSteps);
    EXPECT_EQ(rig.target.Engine().chip->peripherals.DrainTransmitted(), c.drained);
  }
}

}  // namespace
