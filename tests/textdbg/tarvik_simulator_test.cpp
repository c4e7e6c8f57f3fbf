// tarvik51's simulator where its memory differs from simdbg's (one array for
// RAM and SFRs, its reset values, A5h) and its run loop: stop marks, the
// unloaded-address stop and Esc.
#include "textdbg/tarvik_simulator.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/key_codes.h"
#include "platform/scripted_input.h"
#include "endless_run_guard.h"
#include "recording_screen.h"

namespace textdbg {
namespace {

using textdbg::testing::RecordingScreen;

class SimulatorTest : public ::testing::Test {
 protected:
  SimulatorTest() {
    textdbg::testing::EndEndlessRuns(input);
    simulator.PowerOnReset(points, powerOn);
  }

  // Loads the bytes at the address, as the hex file would.
  void Load(std::uint16_t address, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
      memory().code[address] = byte;
      simulator.AddressFlags[address] = 0x00;
      ++address;
    }
  }
  // Runs from PC to the stop mark at `end`.
  std::uint8_t RunTo(std::uint16_t end) {
    simulator.AddressFlags[end] |= afStop;
    return simulator.ExecuteUntil(afStop | afUnloaded);
  }
  TarvikMemory& memory() { return simulator.core.memory; }
  std::uint8_t& Sfr(std::uint8_t address) { return memory().internal[address]; }

  platform::ScriptedInput input;
  RecordingScreen screen;
  TarvikSimulator simulator{input, screen};
  TStatement powerOn;
  RunPoints points;
};

TEST_F(SimulatorTest, PowerOnResetSetsEverySfrToFFhAndSpTo07hAndKeepsTheRam) {
  memory().internal[0x30] = 0x5A;
  simulator.core.pc = 0x1234;
  simulator.core.cycles = 99;
  TStatement breakStatement;
  breakStatement.Address = "0040";
  simulator.SetFlag(breakStatement, afBreak);
  points.breakPoint = &breakStatement;
  simulator.PowerOnReset(points, powerOn);
  EXPECT_EQ(Sfr(0xE0), 0xFF);
  EXPECT_EQ(Sfr(0xF0), 0xFF);
  EXPECT_EQ(Sfr(0xD0), 0xFF);
  EXPECT_EQ(Sfr(0x82), 0xFF);
  EXPECT_EQ(Sfr(0x83), 0xFF);
  EXPECT_EQ(Sfr(0x81), 0x07);
  EXPECT_EQ(memory().internal[0x30], 0x5A);
  EXPECT_EQ(simulator.core.pc, 0x0000);
  EXPECT_EQ(simulator.core.cycles, 0u);
  EXPECT_TRUE(simulator.Halted);
  EXPECT_EQ(simulator.AddressFlags[0x0040] & afBreak, 0);
  EXPECT_EQ(points.start, &powerOn);
  EXPECT_EQ(points.breakPoint, &powerOn);
}

TEST_F(SimulatorTest, IndirectAndStackAddressesFrom80hReachTheSfrs) {
  // MOV PSW,#0; MOV R0,#90h; MOV @R0,#55h; MOV SP,#7Fh; PUSH 30h; MOV R1,#80h; MOV A,@R1
  memory().internal[0x30] = 0x66;
  Load(0x0000, {0x75, 0xD0, 0x00, 0x78, 0x90, 0x76, 0x55, 0x75, 0x81, 0x7F, 0xC0, 0x30, 0x79, 0x80,
                0xE7, 0x80, 0xFE});
  RunTo(0x000F);
  EXPECT_EQ(Sfr(0x90), 0x55);  // P1
  EXPECT_EQ(Sfr(0x80), 0x66);  // the push landed in P0
  EXPECT_EQ(Sfr(0x81), 0x80);
  EXPECT_EQ(Sfr(0xE0), 0x66);  // P0 read back through @R1
}

TEST_F(SimulatorTest, RegistersFollowTheBankOfPswAfterReset) {
  // After reset PSW is FFh: bank 3, so MOV R0,#12h writes byte 18h.
  Load(0x0000, {0x78, 0x12, 0x80, 0xFE});
  RunTo(0x0002);
  EXPECT_EQ(memory().internal[0x18], 0x12);
}

TEST_F(SimulatorTest, MovxAtRiTakesTheHighByteFromP2) {
  // MOV P2,#12h; MOV PSW,#0; MOV R1,#34h; MOVX A,@R1
  memory().aux[0x1234] = 0xA7;
  Load(0x0000, {0x75, 0xA0, 0x12, 0x75, 0xD0, 0x00, 0x79, 0x34, 0xE3, 0x80, 0xFE});
  RunTo(0x0009);
  EXPECT_EQ(Sfr(0xE0), 0xA7);
}

TEST_F(SimulatorTest, A5hIsAOneByteOneCycleNoOperation) {
  Load(0x0000, {0xA5, 0xA5, 0x80, 0xFE});
  const std::uint8_t before[4] = {Sfr(0xE0), Sfr(0xD0), Sfr(0x81), memory().internal[0x7F]};
  EXPECT_EQ(RunTo(0x0002), afStop);
  EXPECT_EQ(simulator.core.cycles, 2u);
  EXPECT_EQ(Sfr(0xE0), before[0]);
  EXPECT_EQ(Sfr(0xD0), before[1] & ~0x01);  // P follows A = FFh
  EXPECT_EQ(Sfr(0x81), before[2]);
  EXPECT_EQ(memory().internal[0x7F], before[3]);
}

TEST_F(SimulatorTest, ArithmeticFlags) {
  struct Case {
    const char* name;
    std::initializer_list<std::uint8_t> code;  // ends with SJMP $ at `end`
    std::uint16_t end;
    std::uint8_t a, b, psw;
  };
  const Case cases[] = {
      // MOV PSW,#0; MOV A,#7Fh; ADD A,#1
      {"ADD", {0x75, 0xD0, 0x00, 0x74, 0x7F, 0x24, 0x01, 0x80, 0xFE}, 7, 0x80, 0xFF, 0x45},
      // MOV PSW,#0; CLR A; SUBB A,#1
      {"SUBB", {0x75, 0xD0, 0x00, 0xE4, 0x94, 0x01, 0x80, 0xFE}, 6, 0xFF, 0xFF, 0xC0},
      // MOV PSW,#80h; MOV A,#9; MOV B,#0; DIV AB
      {"DIV by 0",
       {0x75, 0xD0, 0x80, 0x74, 0x09, 0x75, 0xF0, 0x00, 0x84, 0x80, 0xFE},
       9,
       0x09,
       0x00,
       0x04},
      // MOV PSW,#0; MOV A,#0Fh; DA A
      {"DA", {0x75, 0xD0, 0x00, 0x74, 0x0F, 0xD4, 0x80, 0xFE}, 6, 0x15, 0xFF, 0x01},
      // MOV PSW,#80h; MOV A,#0Fh; DA A
      {"DA with CY", {0x75, 0xD0, 0x80, 0x74, 0x0F, 0xD4, 0x80, 0xFE}, 6, 0x75, 0xFF, 0x81},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    simulator.PowerOnReset(points, powerOn);
    Load(0x0000, row.code);
    RunTo(row.end);
    simulator.AddressFlags[row.end] = 0x00;
    EXPECT_EQ(Sfr(0xE0), row.a);
    EXPECT_EQ(Sfr(0xF0), row.b);
    EXPECT_EQ(Sfr(0xD0), row.psw);
  }
}

TEST_F(SimulatorTest, AcallJumpsWithinThe2KPageOfTheNextInstruction) {
  simulator.core.pc = 0x07FE;
  Load(0x07FE, {0x11, 0x10});  // ACALL x010h
  Load(0x0810, {0x80, 0xFE});
  EXPECT_EQ(RunTo(0x0810), afStop);
  EXPECT_EQ(simulator.core.pc, 0x0810);
}

TEST_F(SimulatorTest, RunLeavesAMarkedStartAndStopsAtTheMarkAgain) {
  // A loop of 3 instructions that passes its own start: DJNZ R7 runs down.
  Load(0x0000, {0x7F, 0x03, 0x00, 0xDF, 0xFD, 0x80, 0xFE});
  simulator.core.ExecuteInstruction();  // MOV R7,#3
  simulator.AddressFlags[0x0002] = afBreak;
  simulator.core.cycles = 0;
  EXPECT_EQ(simulator.RunProgram(afBreak), afBreak);  // on the mark already: runs a loop
  EXPECT_EQ(simulator.core.pc, 0x0002);
  EXPECT_EQ(simulator.core.cycles, 3u);
  EXPECT_TRUE(simulator.Halted);
}

TEST_F(SimulatorTest, UnloadedCodeStopsTheRunAfterOneInstruction) {
  EXPECT_EQ(simulator.RunProgram(afStatement), afUnloaded);
  EXPECT_EQ(simulator.core.pc, 0x0001);
  EXPECT_EQ(screen.messages.back(), "Program Flow Offside at 0001");
}

TEST_F(SimulatorTest, UnloadedAddressThatIsAlsoMarkedGivesNoMessage) {
  simulator.AddressFlags[0x0001] |= afStop;
  EXPECT_EQ(simulator.RunProgram(afStop), afUnloaded | afStop);
  EXPECT_EQ(screen.messages.back(), "Use Escape Key to abort..");
}

TEST_F(SimulatorTest, EscStopsARunAndOtherKeysAreSwallowed) {
  Load(0x0100, {0x80, 0xFE});
  simulator.core.pc = 0x0100;
  input.PushKey(platform::keys::F(8));
  input.PushKey(platform::keys::kEsc);
  EXPECT_EQ(simulator.RunProgram(afStatement), kUserEscape);
  EXPECT_EQ(screen.messages.back(), "User escape at 0100");
  EXPECT_EQ(input.Pending(), 0u);
}

TEST_F(SimulatorTest, KeyOtherThanEscDoesNotStopTheRun) {
  // DJNZ R7 from 0 runs 256 times, then the marked SJMP is reached.
  Load(0x0000, {0x75, 0xD0, 0x00, 0x7F, 0x00, 0xDF, 0xFE, 0x80, 0xFE});
  input.PushKey(platform::keys::F(4));
  EXPECT_EQ(RunTo(0x0007), afStop);
  EXPECT_EQ(input.Pending(), 0u);
}

}  // namespace
}  // namespace textdbg
