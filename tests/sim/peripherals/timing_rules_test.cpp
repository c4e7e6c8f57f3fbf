// The data sheet's timing rules of the 8052 model, case by case: timer
// modes, interrupt latency and the rules that hold a vector back, the
// serial port's TI and RI instants.
#include <gtest/gtest.h>

#include "tests/sim/peripherals/chip_rig.h"

namespace {

using namespace op;
constexpr std::uint16_t kTimer0Vector = 0x000B;

struct TimerCase {
  const char* name;
  std::uint8_t tmod, th0, tl0;
  unsigned nops;  // after the one-cycle SETB TR0
  std::uint8_t expectTh0, expectTl0;
  bool expectTf0;
};

// Each case starts timer 0 with SETB TR0, which takes effect at the end of
// its cycle, and stops after a number of NOPs: the NOPs' cycles count.
TEST(TimerModes, CountWrapAndReloadAsTheDataSheetSays) {
  const TimerCase cases[] = {
      {"SETB TR0's own cycle does not count", 0x01, 0xFF, 0xFE, 0, 0xFF, 0xFE, false},
      {"mode 1 one below overflow", 0x01, 0xFF, 0xFE, 1, 0xFF, 0xFF, false},
      {"mode 1 overflows to 0000h", 0x01, 0xFF, 0xFE, 2, 0x00, 0x00, true},
      {"mode 1 carries into TH0", 0x01, 0x12, 0xFF, 1, 0x13, 0x00, false},
      {"mode 0 wraps at 13 bits, TL0's top bits stay", 0x00, 0xFF, 0xFF, 1, 0x00, 0xE0, true},
      {"mode 0 carries from 5 bits into TH0", 0x00, 0x05, 0x1E, 2, 0x06, 0x00, false},
      {"mode 2 reloads TL0 from TH0", 0x02, 0x80, 0xFE, 2, 0x80, 0x80, true},
      {"mode 2 TH0 itself does not count", 0x02, 0x80, 0x10, 4, 0x80, 0x14, false},
      {"mode 3 TL0 is an 8-bit timer", 0x03, 0x00, 0xFF, 1, 0x00, 0x00, true},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig;
    std::vector<std::uint8_t> program = {kMovDirectData, at::kTmod, c.tmod, kMovDirectData,
                                         at::kTh0,       c.th0,     kMovDirectData, at::kTl0,
                                         c.tl0,          kSetb,     at::kTr0};
    program.insert(program.end(), c.nops, kNop);
    rig.Place(ChipRig::kProgramStart, program);
    ASSERT_EQ(rig.RunTo(static_cast<std::uint16_t>(ChipRig::kProgramStart + program.size())),
              sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Sfr(at::kTh0), c.expectTh0);
    EXPECT_EQ(rig.Sfr(at::kTl0), c.expectTl0);
    EXPECT_EQ((rig.Sfr(at::kTcon) & 0x20) != 0, c.expectTf0);
  }
}

TEST(TimerModes, SplitTimer0GivesTh0TheControlsOfTimer1AndStopsTimer1InMode3) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x33,  // both timers in mode 3
             kMovDirectData, at::kTh0, 0xFF, kMovDirectData, at::kTl1, 0x40,
             kSetb, at::kTr1, kNop});
  ASSERT_EQ(rig.RunTo(0x010C), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Sfr(at::kTh0), 0x00);  // counted in the NOP after SETB TR1
  EXPECT_NE(rig.Sfr(at::kTcon) & 0x80, 0) << "TH0's overflow sets TF1";
  EXPECT_EQ(rig.Sfr(at::kTl1), 0x40) << "timer 1 in mode 3 holds its count";
}

struct LatencyCase {
  const char* name;
  std::uint8_t tl0;  // where timer 0 starts, TH0 = FFh, mode 1
  std::uint32_t cyclesAtVector;
};

// MOV TMOD, TH0, TL0 and IE take cycles 1-8, SETB TR0 cycle 9 (the timer
// counts from cycle 10), MUL AB cycles 10-13, then NOPs. TF0, set in the
// cycle of the overflow, is sampled then and polled in the next cycle; only
// the poll of an instruction's last cycle counts; the LCALL takes 2.
TEST(InterruptLatency, FollowsTheCycleInWhichTheFlagWasSet) {
  const LatencyCase cases[] = {
      {"set in MUL's first cycle: vectored after MUL", 0xFF, 15},
      {"set in MUL's second cycle: vectored after MUL", 0xFE, 15},
      {"set in MUL's third cycle: polled in its last", 0xFD, 15},
      {"set in MUL's last cycle: one more instruction", 0xFC, 16},
      {"set in a NOP: the next NOP runs first (3 cycles, the minimum)", 0xFB, 17},
  };
  for (const LatencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig;
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kTmod, 0x01, kMovDirectData, at::kTh0, 0xFF, kMovDirectData,
               at::kTl0, c.tl0, kMovDirectData, at::kIe, 0x82, kSetb, at::kTr0, kMulAb, kNop,
               kNop, kNop, kNop});
    ASSERT_EQ(rig.RunTo(kTimer0Vector), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Cycles(), c.cyclesAtVector);
    EXPECT_EQ(rig.Sfr(at::kTcon) & 0x20, 0) << "TF0 is cleared when vectored";
  }
}

struct SourceLatencyCase {
  const char* name;
  std::uint8_t tmod, timerHigh, timerLow, ie, control, controlValue;
  std::uint16_t vector;
  std::uint32_t cyclesAtVector;
};

// MOV TMOD, the timer's high and low byte and IE take cycles 1-8, the MOV
// that starts the timer cycles 9-10; the timer counts from cycle 11, during
// the NOPs, and overflows in cycle 13. Timer 0's TF0 is polled in cycle 14,
// after the overflow's; timer 2 sets TF2 early in cycle 13 and polls it in
// that cycle. An idle CPU polls in every cycle.
TEST(InterruptLatency, TimerTwoPollsItsFlagInTheCycleItIsSetIn) {
  const SourceLatencyCase cases[] = {
      {"timer 0: one NOP more", 0x01, 0xFF, 0xFD, 0x82, at::kTcon, 0x10, 0x000B, 16},
      {"timer 2: vectored after the NOP it overflowed in", 0x01, 0xFF, 0xFD, 0xA0, at::kT2con,
       0x04, 0x002B, 15},
  };
  for (const SourceLatencyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig;
    const bool timer2 = c.control == at::kT2con;
    rig.Place(ChipRig::kProgramStart,
              {kMovDirectData, at::kTmod, c.tmod, kMovDirectData, timer2 ? at::kTh2 : at::kTh0,
               c.timerHigh, kMovDirectData, timer2 ? at::kTl2 : at::kTl0, c.timerLow,
               kMovDirectData, at::kIe, c.ie, kMovDirectData, c.control, c.controlValue, kNop,
               kNop, kNop, kNop, kNop, kNop});
    ASSERT_EQ(rig.RunTo(c.vector), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Cycles(), c.cyclesAtVector);
  }
}

// The same setup with ORL PCON,#01h (cycles 11-12) for the NOPs: timer 0
// overflows in the third idle cycle after it (cycle 15), the poll of cycle
// 16 sees TF0, and the LCALL takes cycles 17 and 18.
TEST(InterruptLatency, AnIdleCpuWakesAsTheNextCyclesPollSeesTheFlag) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x01, kMovDirectData, at::kTh0, 0xFF, kMovDirectData,
             at::kTl0, 0xFB, kMovDirectData, at::kIe, 0x82, kMovDirectData, at::kTcon, 0x10,
             kOrlDirectData, at::kPcon, 0x01, kNop});
  ASSERT_EQ(rig.RunTo(kTimer0Vector), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Cycles(), 18u);
}

struct HoldBackCase {
  const char* name;
  std::vector<std::uint8_t> next;  // the instruction after SETB TF0
  std::uint32_t cyclesAtVector;
};

// MOV IE,#82h takes cycles 1-2, SETB TF0 cycle 3. The flag it sets is
// sampled in cycle 4 and polled from cycle 5 on: a one-cycle instruction
// after it misses it, a longer one sees it, unless it writes IE or IP.
TEST(InterruptLatency, WritesToIeOrIpLetOneMoreInstructionRun) {
  const HoldBackCase cases[] = {
      {"NOP: the poll of cycle 4 is too early", {kNop}, 7},
      {"INC DPTR: polled in its second cycle", {0xA3}, 7},
      {"MUL AB", {kMulAb}, 9},
      {"MOV IE,#82h", {kMovDirectData, at::kIe, 0x82}, 8},
      {"SETB EA", {kSetb, at::kEa}, 7},
      {"MOV IP,#00h", {kMovDirectData, at::kIp, 0x00}, 8},
      {"SETB PT1", {kSetb, at::kPt1}, 7},
  };
  for (const HoldBackCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig;
    std::vector<std::uint8_t> program = {kMovDirectData, at::kIe, 0x82, kSetb, at::kTf0};
    program.insert(program.end(), c.next.begin(), c.next.end());
    program.insert(program.end(), {kNop, kNop, kNop});
    rig.Place(ChipRig::kProgramStart, program);
    ASSERT_EQ(rig.RunTo(kTimer0Vector), sim::RunEnd::kStopPoint);
    EXPECT_EQ(rig.Cycles(), c.cyclesAtVector);
  }
}

// Timer 0's handler at 000Bh returns at once; after RETI one more
// instruction runs before the still-pending TF0 (set again by the handler)
// is vectored once more.
TEST(InterruptLatency, ReturnFromInterruptLetsOneMoreInstructionRun) {
  ChipRig rig;
  rig.Place(kTimer0Vector, {kSetb, at::kTf0, kReti});
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kIe, 0x82, kSetb, at::kTf0, kIncR0, kIncR0, kIncR0, kIncR0,
             kSjmp, 0xFE});
  // First vector after INC R0 #1; the handler sets TF0 and returns; one INC
  // runs, then the vector again, and so on.
  ASSERT_EQ(rig.RunTo(0x0109, 200), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Ram(0x00), 4);
  EXPECT_EQ(rig.target.InterruptsInProgress(), 0);
}

TEST(InterruptPriority, HighLevelWinsSimultaneousRequestsAndNestsIntoLowOnes) {
  // Handlers record their order at @R1 in RAM from 40h. Timer 0 (low):
  // records 0Bh, sets TF1, spins through 4 NOPs, returns. Timer 1 (high):
  // records 1Bh, returns.
  ChipRig rig;
  const auto record = [](std::uint8_t mark) {
    return std::vector<std::uint8_t>{0x74, mark, 0xF7, kIncR1};  // MOV A,#m; MOV @R1,A; INC R1
  };
  std::vector<std::uint8_t> low = record(0x0B);
  low.insert(low.end(), {kSetb, at::kTf1, kNop, kNop, kNop, kNop, kReti});
  std::vector<std::uint8_t> high = record(0x1B);
  high.push_back(kReti);
  rig.Place(0x000B, low);
  rig.Place(0x0030, high);
  rig.Place(0x001B, {kLjmp, 0x00, 0x30});
  rig.Place(ChipRig::kProgramStart,
            {0x79, 0x40,                             // MOV R1,#40h
             kMovDirectData, at::kIp, 0x08,          // PT1: timer 1 high
             kMovDirectData, at::kIe, 0x8A,          // EA, ET1, ET0
             kMovDirectData, at::kTcon, 0xA0,        // TF1 and TF0 at once
             kNop, kNop, kNop, kNop, kSjmp, 0xFE});
  ASSERT_EQ(rig.RunTo(0x010F, 500), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Ram(0x40), 0x1B) << "the high level first, though TF0 polls first";
  EXPECT_EQ(rig.Ram(0x41), 0x0B);
  EXPECT_EQ(rig.Ram(0x42), 0x1B) << "the high level interrupts the low handler";
  EXPECT_EQ(rig.target.InterruptsInProgress(), 0);
}

TEST(InterruptPriority, EqualLevelsWaitAndGoInPollingOrder) {
  ChipRig rig;
  // INT0 (0003h) and timer 0 (000Bh) record their vectors at @R1.
  rig.Place(0x0003, {0x74, 0x03, 0xF7, kIncR1, kReti});
  rig.Place(0x000B, {0x74, 0x0B, 0xF7, kIncR1, kReti});
  rig.Place(ChipRig::kProgramStart,
            {0x79, 0x40, kMovDirectData, at::kTcon, 0x23,  // IT0, IE0, TF0
             kMovDirectData, at::kIe, 0x83, kNop, kNop, kNop, kNop, kSjmp, 0xFE});
  ASSERT_EQ(rig.RunTo(0x010C, 500), sim::RunEnd::kStopPoint);
  EXPECT_EQ(rig.Ram(0x40), 0x03);
  EXPECT_EQ(rig.Ram(0x41), 0x0B);
}

// Serial mode 1 at 9600 baud from timer 1 (TH1 = FDh, 11.0592 MHz): a bit is
// 96 machine cycles. SBUF is written when the transmitter's divide-by-16
// counter is at some phase; the start bit begins at its next rollover and TI
// comes at the start of the stop bit, 9 bit times later.
TEST(SerialTiming, TiComesAtTheStartOfTheStopBit) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x20, kMovDirectData, at::kTh1, 0xFD, kMovDirectData,
             at::kTl1, 0xFD, kMovDirectData, at::kScon, 0x40, kSetb, at::kTr1,
             kMovDirectData, at::kSbuf, 0x55,       // written in cycles 10-11
             kJnb, at::kTi, 0xFD, kNop});
  ASSERT_EQ(rig.RunTo(0x0116), sim::RunEnd::kStopPoint);
  const std::uint32_t afterWrite = rig.Cycles() - 11;
  EXPECT_GT(afterWrite, 9u * 96) << "no earlier than 9 bit times";
  EXPECT_LE(afterWrite, 10u * 96 + 2) << "within one more bit time (and the JNB loop)";
  EXPECT_EQ(rig.target.TakeSerialOutput(), std::vector<std::uint8_t>{})
      << "the stop bit is still on the line";
}

struct ShiftModeCase {
  const char* name;
  std::vector<std::uint8_t> write;  // the instruction that starts the shift
  std::uint8_t flag;                // the SCON bit it ends with
  unsigned nops;
  bool expectFlag;
};

// Mode 0 sets TI, after a write to SBUF, or RI, after the write to SCON that
// leaves REN = 1 and RI = 0, in the 10th machine cycle after the writing
// instruction's last: the 10th NOP after it, whether it takes one cycle or
// two.
TEST(SerialTiming, ShiftModeEndsInTheTenthCycleAfterTheWrite) {
  constexpr std::uint8_t kTiMask = 0x02, kRiMask = 0x01;
  const std::vector<std::uint8_t> movSbufData = {kMovDirectData, at::kSbuf, 0x5A};
  const std::vector<std::uint8_t> movSbufA = {kMovDirectA, at::kSbuf};
  const std::vector<std::uint8_t> receiveOn = {kMovDirectData, at::kScon, 0x10};
  const ShiftModeCase cases[] = {
      {"MOV SBUF,#data: not yet after 9 cycles", movSbufData, kTiMask, 9, false},
      {"MOV SBUF,#data: TI in the 10th", movSbufData, kTiMask, 10, true},
      {"MOV SBUF,A: not yet after 9 cycles", movSbufA, kTiMask, 9, false},
      {"MOV SBUF,A: TI in the 10th", movSbufA, kTiMask, 10, true},
      {"REN set: not yet after 9 cycles", receiveOn, kRiMask, 9, false},
      {"REN set: RI in the 10th", receiveOn, kRiMask, 10, true},
  };
  for (const ShiftModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChipRig rig;
    std::vector<std::uint8_t> program = c.write;
    program.insert(program.end(), c.nops, kNop);
    rig.Place(ChipRig::kProgramStart, program);
    ASSERT_EQ(rig.RunTo(static_cast<std::uint16_t>(ChipRig::kProgramStart + program.size())),
              sim::RunEnd::kStopPoint);
    EXPECT_EQ((rig.Sfr(at::kScon) & c.flag) != 0, c.expectFlag);
  }
}

// A byte queued on the line at 9600 baud starts at once. The receiver sees
// the start bit at its next 16x tick (every 6 cycles here) and decides each
// bit at the 9th of its 16 ticks: RI comes with the stop bit's, 9 bit times
// and 9 ticks (918 cycles) after that.
TEST(SerialTiming, RiComesInTheMiddleOfTheStopBit) {
  ChipRig rig;
  rig.Place(ChipRig::kProgramStart,
            {kMovDirectData, at::kTmod, 0x20, kMovDirectData, at::kTh1, 0xFD, kMovDirectData,
             at::kTl1, 0xFD, kMovDirectData, at::kScon, 0x50, kSetb, at::kTr1,  // cycle 9
             kJnb, at::kRi, 0xFD, kNop});
  const std::uint8_t byte = 0xA7;
  rig.RunTo(0x010E);  // up to the JNB: the receiver is on
  const std::uint32_t queuedAt = rig.Cycles();
  rig.target.QueueSerialInput(std::span(&byte, 1));
  StartText = "010E";
  rig.target.SetPC();
  StopText = "0111";
  rig.target.SetStopPoint();
  ASSERT_EQ(sim::RunTarget(rig.target, 100000).end, sim::RunEnd::kStopPoint);
  const std::uint32_t toRi = rig.Cycles() - queuedAt;
  EXPECT_GE(toRi, 918u);
  EXPECT_LE(toRi, 918u + 6 + 2) << "a tick late at most, and the JNB loop";
  EXPECT_EQ(rig.Sfr(at::kSbuf), byte);
  EXPECT_NE(rig.Sfr(at::kScon) & 0x04, 0) << "RB8 holds the stop bit";
}

}  // namespace
