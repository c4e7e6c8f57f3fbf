// Instruction execution through the simulator target: operand forms, the
// stack, control transfer and machine cycles.
#include <gtest/gtest.h>

#include "mcs51/sfr_addresses.h"
#include "sim_test_target.h"

namespace {

constexpr std::uint8_t CY = 0x80;

TEST(OperandForms, RegisterBankFollowsPswAtOnce) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x5A, 0x18);
  // MOV 0D0h,#18h; MOV A,R0
  sim.RunProgram({0x75, 0xD0, 0x18, 0xE8});
  EXPECT_EQ(sim.A(), 0x5A);
}

TEST(OperandForms, BitWritesToRs0AndRs1SwitchTheBankAtOnce) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x6B, 0x08);
  sim.target.WriteInRam(0x7C, 0x10);
  // SETB RS0; MOV A,R0 (08h); CLR RS0; SETB C; MOV RS1,C; MOV R1,A (11h)
  sim.RunProgram({0xD2, 0xD3, 0xE8, 0xC2, 0xD3, 0xD3, 0x92, 0xD4, 0xF9});
  EXPECT_EQ(sim.A(), 0x6B);
  EXPECT_EQ(sim.target.ReadInRam(0x11), 0x6B);
  EXPECT_EQ(sim.Psw() & 0x18, 0x10);
}

TEST(OperandForms, IndirectAboveHexEightyIsInternalRamNotSfr) {
  SimTestTarget sim;
  // MOV R0,#90h; MOV A,#33h; MOV @R0,A; CLR A; MOV R1,#90h; MOV A,@R1
  sim.RunProgram({0x78, 0x90, 0x74, 0x33, 0xF6, 0xE4, 0x79, 0x90, 0xE7});
  EXPECT_EQ(sim.target.ReadInRam(0x90), 0x33);
  EXPECT_EQ(sim.target.ReadSfr(0x90), 0xFF);
  EXPECT_EQ(sim.A(), 0x33);
}

TEST(OperandForms, DirectBelowHexEightyIsInternalRam) {
  SimTestTarget sim;
  // MOV 7Fh,#44h; MOV 90h,#55h (P1)
  sim.RunProgram({0x75, 0x7F, 0x44, 0x75, 0x90, 0x55});
  EXPECT_EQ(sim.target.ReadInRam(0x7F), 0x44);
  EXPECT_EQ(sim.target.ReadSfr(0x90), 0x55);
  EXPECT_EQ(sim.target.ReadInRam(0x90), 0x00);
}

TEST(OperandForms, BitAddressesReachBitRamAndSfrBytes) {
  SimTestTarget sim;
  // SETB 07h (20h.7); SETB 7Fh (2Fh.7); SETB 0E3h (ACC.3); CLR 80h (P0.0);
  // CPL 0F1h (B.1)
  sim.RunProgram({0xD2, 0x07, 0xD2, 0x7F, 0xD2, 0xE3, 0xC2, 0x80, 0xB2, 0xF1});
  EXPECT_EQ(sim.target.ReadInRam(0x20), 0x80);
  EXPECT_EQ(sim.target.ReadInRam(0x2F), 0x80);
  EXPECT_EQ(sim.A(), 0x08);
  EXPECT_EQ(sim.target.ReadSfr(0x80), 0xFE);
  EXPECT_EQ(sim.B(), 0x02);
}

TEST(OperandForms, BitToCarryOperations) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x02, 0x20);  // bit 00h clear, bit 01h set
  // SETB C; ANL C,00h -> 0; ORL C,/00h -> 1; ANL C,/01h -> 0; ORL C,01h -> 1;
  // MOV 02h,C; CLR C; MOV C,02h
  sim.RunProgram({0xD3, 0x82, 0x00, 0xA0, 0x00, 0xB0, 0x01, 0x72, 0x01, 0x92, 0x02, 0xC3,
                  0xA2, 0x02});
  EXPECT_EQ(sim.target.ReadInRam(0x20), 0x06);
  EXPECT_EQ(sim.Psw() & CY, CY);
  EXPECT_EQ(CycleCount, 2 + 2 + 2 + 2 + 2 + 1 + 1 + 1);
}

TEST(OperandForms, MovxThroughP2AndDptr) {
  SimTestTarget sim;
  sim.target.WriteAux(0xA5, 0x1234);
  // MOV P2,#12h; MOV R1,#34h; MOVX A,@R1; MOV DPTR,#0FFFFh; MOVX @DPTR,A
  sim.RunProgram({0x75, 0xA0, 0x12, 0x79, 0x34, 0xE3, 0x90, 0xFF, 0xFF, 0xF0});
  EXPECT_EQ(sim.A(), 0xA5);
  EXPECT_EQ(sim.target.ReadAux(0xFFFF), 0xA5);
  EXPECT_EQ(CycleCount, 2 + 1 + 2 + 2 + 2);
}

TEST(OperandForms, MoveDirectToDirectTakesSourceFirst) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x66, 0x30);
  // MOV 40h,30h is encoded 85 30 40.
  sim.RunProgram({0x85, 0x30, 0x40});
  EXPECT_EQ(sim.target.ReadInRam(0x40), 0x66);
}

TEST(OperandForms, ExchangeLowNibbles) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x3C, 0x50);
  // MOV R0,#50h; MOV A,#12h; XCHD A,@R0
  sim.RunProgram({0x78, 0x50, 0x74, 0x12, 0xD6});
  EXPECT_EQ(sim.A(), 0x1C);
  EXPECT_EQ(sim.target.ReadInRam(0x50), 0x32);
}

TEST(Stack, PopIntoSpLeavesItOneBelowThePoppedByte) {
  SimTestTarget sim;
  // PUSH 81h pushes the incremented SP (08h at 08h); POP 81h pops it
  // and decrements.
  sim.RunProgram({0xC0, 0x81});
  EXPECT_EQ(sim.target.ReadInRam(0x08), 0x08);
  sim.target.WriteInRam(0x40, 0x08);
  sim.RunProgram({0xD0, 0x81});
  EXPECT_EQ(sim.Sp(), 0x3F);
}

TEST(Stack, SpWrapsFromFfToZero) {
  SimTestTarget sim;
  sim.target.WriteSfr(0xFF, mcs51::sfr::kSp);
  sim.target.WriteSfr(0x99, mcs51::sfr::kAcc);
  sim.RunProgram({0xC0, 0xE0});  // PUSH ACC
  EXPECT_EQ(sim.Sp(), 0x00);
  EXPECT_EQ(sim.target.ReadInRam(0x00), 0x99);
}

TEST(ControlTransfer, LcallPushesLowByteFirstAndRetReturns) {
  SimTestTarget sim;
  sim.Place(0x2000, {0x22});  // RET
  // LCALL 2000h at 0100h; returns to 0103h, the end of the program.
  ASSERT_EQ(sim.RunProgram({0x12, 0x20, 0x00}), 0);
  EXPECT_EQ(sim.target.ReadInRam(0x08), 0x03);
  EXPECT_EQ(sim.target.ReadInRam(0x09), 0x01);
  EXPECT_EQ(sim.Sp(), 0x07);
  EXPECT_EQ(CycleCount, 4);
}

TEST(ControlTransfer, AjmpPageComesFromTheNextInstruction) {
  SimTestTarget sim;
  sim.Place(0x07FE, {0x01, 0x23});  // AJMP x23 at 07FEh: next address 0800h
  StartText = "07FE";
  StopText = "0823";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  EXPECT_EQ(sim.target.Step(), 0);
  EXPECT_EQ(sim.target.PC, 0x0823);
}

TEST(ControlTransfer, AcallPushesAndJumpsInPage) {
  SimTestTarget sim;
  sim.Place(0x07FE, {0xF1, 0x10});  // ACALL 0F10h within page 0800h
  StartText = "07FE";
  sim.target.SetPC();
  sim.target.Step();
  EXPECT_EQ(sim.target.PC, 0x0F10);
  EXPECT_EQ(sim.target.ReadInRam(0x08), 0x00);
  EXPECT_EQ(sim.target.ReadInRam(0x09), 0x08);
}

TEST(ControlTransfer, ConditionalJumpsAndLoops) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x02, 0x22);  // bit 11h (22h.1) set
  // 0100 MOV R2,#3; 0102 INC A; 0103 DJNZ R2,0102; 0105 JBC 11h,+1;
  // 0108 NOP (skipped); 0109 JNB 11h,+0; 010C DJNZ 30h,+0 with 30h=1.
  sim.target.WriteInRam(0x01, 0x30);
  sim.RunProgram({0x7A, 0x03, 0x04, 0xDA, 0xFD, 0x10, 0x11, 0x01, 0x00, 0x30, 0x11, 0x00,
                  0xD5, 0x30, 0x00});
  EXPECT_EQ(sim.A(), 3);
  EXPECT_EQ(sim.target.ReadInRam(0x22), 0x00);
  EXPECT_EQ(sim.target.ReadInRam(0x30), 0x00);
  EXPECT_EQ(CycleCount, 1 + 3 * (1 + 2) + 2 + 2 + 2);
}

TEST(ControlTransfer, JumpsAndTableReadsWrapAtSixtyFourK) {
  SimTestTarget sim;
  sim.target.WriteCode(0x5C, 0x0001);
  // MOV DPTR,#0FFFFh; MOV A,#2; MOVC A,@A+DPTR reads 0001h.
  sim.RunProgram({0x90, 0xFF, 0xFF, 0x74, 0x02, 0x93});
  EXPECT_EQ(sim.A(), 0x5C);
  // INC DPTR wraps; JMP @A+DPTR goes to A + 0.
  sim.target.WriteSfr(0x34, mcs51::sfr::kAcc);
  sim.Place(0x0200, {0xA3, 0x73});
  StartText = "0200";
  sim.target.SetPC();
  sim.target.Step();
  EXPECT_EQ(sim.Dptr(), 0x0000);
  sim.target.Step();
  EXPECT_EQ(sim.target.PC, 0x0034);
}

TEST(ControlTransfer, MovcFromPcUsesTheNextInstructionAddress) {
  SimTestTarget sim;
  // MOV A,#1 at 0200h; MOVC A,@A+PC at 0202h reads 0203h + 1.
  sim.target.WriteCode(0x77, 0x0204);
  sim.Place(0x0200, {0x74, 0x01, 0x83});
  StartText = "0200";
  sim.target.SetPC();
  sim.target.Step();
  sim.target.Step();
  EXPECT_EQ(sim.A(), 0x77);
}

}  // namespace
