// The instruction core on the memory of each engine (simdbg's simulator,
// whose memory the emulated ICD's chip shares, and tarvik51's one array):
// the flag rules, the bytes and machine cycles of every opcode against the
// data sheet's instruction set, and the parity a read of PSW sees in the
// middle of a run.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mcs51/sfr_addresses.h"
#include "sim/instruction_tables.h"
#include "sim/mcs51_core.h"
#include "sim/simulator_memory.h"
#include "textdbg/tarvik_memory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Masks of the PSW bits that arithmetic changes, combined with | in the tables below. Bits 3 and
// 4, which select the register bank, have no name here and appear as 18h.
constexpr std::uint8_t CY = 0x80, AC = 0x40, OV = 0x04, P = 0x01;
constexpr std::uint16_t kProgramStart = 0x0100;
// More instructions than any program here runs; a core that loses its way
// stops here instead of running for ever.
constexpr std::uint64_t kStepLimit = 100'000;

// Two overloads with one signature, so that the typed tests can place code without knowing how a
// memory model stores it.
void WriteCode(sim::SimulatorMemory& memory, std::uint16_t address, std::uint8_t value) {
  memory.CodeByte(address) = value;
}
void WriteCode(textdbg::TarvikMemory& memory, std::uint16_t address, std::uint8_t value) {
  memory.code[address] = value;
}

// Two digits, so only the low byte is shown. The tests compare these texts instead of the bytes
// because gtest would print a std::uint8_t as a character.
std::string Hex(unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[value >> 4 & 0xF], kDigits[value & 0xF], 'h'};
}

// Instantiated once for each memory model. The base class depends on the template parameter, which
// is why the tests reach its members through this->. A test has one core for its whole body, so a
// loop over cases must set again whatever the cases rely on.
template <class Memory>
class InstructionCore : public testing::Test {
 protected:
  // 07h is the value SP has after a reset of the chip; the first push then goes to 08h.
  InstructionCore() { Sfr(mcs51::sfr::kSp) = 0x07; }

  // A reference into the core's memory, used both to set a register before a run and to read it
  // afterwards.
  std::uint8_t& Sfr(std::uint8_t address) { return core.memory.Sfr(address); }
  // True where @Ri and the stack reach the SFRs (tarvik51's one array).
  bool IndirectReachesSfrs() { return &core.memory.Indirect(0xD0) == &Sfr(mcs51::sfr::kPsw); }

  void Place(std::uint16_t address, const Bytes& bytes) {
    // The address is the function's own copy and moves on with each byte.
    for (const std::uint8_t byte : bytes) WriteCode(core.memory, address++, byte);
  }
  // Runs the bytes placed at 0100h in one run of the core, as a program
  // runs at full speed, until PC reaches the byte after them.
  void RunProgram(const Bytes& bytes) {
    Place(kProgramStart, bytes);
    core.pc = kProgramStart;
    const auto end = static_cast<std::uint16_t>(kProgramStart + bytes.size());
    // A single call for the whole program, so that a read of PSW halfway through is tested between
    // running instructions and not after a run has ended.
    core.RunUntil([end](std::uint16_t pc) { return pc == end; }, kStepLimit);
    // Fails when the step limit ended the run. An ASSERT in a helper leaves only the helper, so
    // the calling test still goes on to its own checks.
    ASSERT_EQ(core.pc, end) << "the program did not reach its end";
  }

  sim::Mcs51Core<Memory> core;
};

using MemoryModels = testing::Types<sim::SimulatorMemory, textdbg::TarvikMemory>;

// Without these names gtest would number the two instantiations. Whatever is not SimulatorMemory
// is called Tarvik, so a third model needs a branch of its own.
struct MemoryModelNames {
  template <class Memory>
  static std::string GetName(int) {
    return std::is_same_v<Memory, sim::SimulatorMemory> ? "Simulator" : "Tarvik";
  }
};

TYPED_TEST_SUITE(InstructionCore, MemoryModels, MemoryModelNames);

// A program from A, PSW and B as given, and A, PSW, B and the cycle count
// it must leave.
struct FlagCase {
  // Shown by SCOPED_TRACE when one of the row's checks fails.
  const char* name;
  Bytes code;
  // Starting values, written straight into the SFRs before the run.
  std::uint8_t a, psw, b;
  // In DecimalAdjustAfter38Plus47 the ADD leaves 7Fh without a half carry; DA A adds 06h because
  // the low digit F is above 9, which gives 85h. That has three ones, so P is set. In
  // MultiplyHighByteSetsOverflow 80h times 03h is 0180h: A gets 80h, B gets 01h, OV is set because
  // the product exceeds FFh, and the CY given at the start is cleared.
  std::uint8_t wantA, wantPsw, wantB;
  // Sum over the whole program: PUSH, CLR A and POP take 2 + 1 + 2 = 5.
  std::uint32_t wantCycles;
};

// PSW given with the P bit of A, as it is after every instruction.
const FlagCase kFlagCases[] = {
    {"AddSignedOverflowAndHalfCarry", {0x24, 0x01}, 0x7F, P, 0, 0x80, AC | OV | P, 0, 1},
    {"AddCarryAndOverflowToZero", {0x24, 0x80}, 0x80, P, 0, 0x00, CY | OV, 0, 1},
    {"AddcTakesCarryIn", {0x34, 0x00}, 0xFF, CY, 0, 0x00, CY | AC, 0, 1},
    {"AddcWithoutCarryIn", {0x34, 0x01}, 0x0E, P, 0, 0x0F, 0, 0, 1},
    {"SubbBorrowsThroughZero", {0x94, 0x01}, 0x00, 0, 0, 0xFF, CY | AC, 0, 1},
    {"SubbTakesBorrowIn", {0x94, 0x00}, 0x80, CY | P, 0, 0x7F, AC | OV | P, 0, 1},
    {"SubbNegativeOverflow", {0x94, 0x01}, 0x80, P, 0, 0x7F, AC | OV | P, 0, 1},
    {"DecimalAdjustAfter38Plus47", {0x24, 0x47, 0xD4}, 0x38, P, 0, 0x85, P, 0, 2},
    {"DecimalAdjustLowNibble", {0xD4}, 0x0F, 0, 0, 0x15, P, 0, 1},
    {"DecimalAdjustKeepsCarry", {0xD4}, 0x0F, CY, 0, 0x75, CY | P, 0, 1},
    {"DecimalAdjustHalfCarry", {0xD4}, 0x10, AC | P, 0, 0x16, AC | P, 0, 1},
    {"DecimalAdjustCarryOut", {0xD4}, 0x9A, 0, 0, 0x00, CY, 0, 1},
    {"DecimalAdjustNeverClearsCarry", {0xD4}, 0x12, CY, 0, 0x72, CY, 0, 1},
    {"MultiplyHighByteSetsOverflow", {0xA4}, 0x80, CY | P, 0x03, 0x80, OV | P, 0x01, 4},
    {"MultiplySmallProduct", {0xA4}, 0x05, CY | OV, 0x06, 0x1E, 0, 0x00, 4},
    {"DivideQuotientAndRemainder", {0x84}, 0xFB, CY | OV | P, 0x12, 0x0D, P, 0x11, 4},
    {"DivideByZeroKeepsBoth", {0x84}, 0x42, CY, 0x00, 0x42, OV, 0x00, 4},
    {"RotateLeftThroughCarry", {0x33}, 0x81, CY, 0, 0x03, CY, 0, 1},
    {"RotateRightThroughCarry", {0x13}, 0x01, P, 0, 0x00, CY, 0, 1},
    {"RotateLeft", {0x23}, 0x81, 0, 0, 0x03, 0, 0, 1},
    {"RotateRight", {0x03}, 0x01, P, 0, 0x80, P, 0, 1},
    {"SwapNibbles", {0xC4}, 0x1E, 0, 0, 0xE1, 0, 0, 1},
    {"CompareBelowSetsCarry", {0xB4, 0x10, 0x00}, 0x0F, 0, 0, 0x0F, CY, 0, 2},
    {"CompareEqualClearsCarry", {0xB4, 0x10, 0x00}, 0x10, CY | P, 0, 0x10, P, 0, 2},
    {"LogicChangesNoFlag",
     {0x54, 0x0F, 0x44, 0x30, 0x64, 0xFF},
     0x5A,
     CY | AC | OV,
     0,
     0xC5,
     CY | AC | OV,
     0,
     3},
    {"IncrementChangesNoFlag", {0x04}, 0xFF, CY | AC | OV, 0, 0x00, CY | AC | OV, 0, 1},
    {"CarryBitInstructions", {0xD3, 0xB3, 0xB3, 0xC3}, 0, 0, 0, 0, 0, 0, 4},
    {"PushPopCostTwoCycles", {0xC0, 0xE0, 0xE4, 0xD0, 0xE0}, 0x77, 0, 0, 0x77, 0, 0, 5},
    {"UndefinedA5IsOneCycleNoOp", {0xA5}, 0x12, 0, 0, 0x12, 0, 0, 1},
    {"WrittenParityBitIsReplaced", {0xD2, 0xD0}, 0x00, 0, 0, 0x00, 0, 0, 1},
    {"MovToAccumulatorByDirectAddress", {0x75, 0xE0, 0x05}, 0x00, 0, 0, 0x05, 0, 0, 2},
    // MOV A,#01h; MOV A,PSW: the read sees P of the new A.
    {"DirectReadOfPswSeesParityOfNewA", {0x74, 0x01, 0xE5, 0xD0}, 0x00, 0, 0, 0x01, P, 0, 2},
    // MOV A,#07h; PUSH PSW; POP B
    {"PushedPswHoldsParityOfNewA", {0x74, 0x07, 0xC0, 0xD0, 0xD0, 0xF0}, 0x00, 0, 0, 0x07, P, P, 5},
    // MOV A,#01h; MOV C,P
    {"BitReadOfPSeesParityOfNewA", {0x74, 0x01, 0xA2, 0xD0}, 0x00, 0, 0, 0x01, CY | P, 0, 2},
};

TYPED_TEST(InstructionCore, FlagRulesLeaveAccumulatorFlagsAndCycles) {
  for (const FlagCase& c : kFlagCases) {
    SCOPED_TRACE(c.name);
    // The core counts on from one case to the next, while wantCycles is the cost of one program
    // alone.
    this->core.cycles = 0;
    this->Sfr(mcs51::sfr::kAcc) = c.a;
    this->Sfr(mcs51::sfr::kPsw) = c.psw;
    this->Sfr(mcs51::sfr::kB) = c.b;
    // Set for each case, so that a program that failed halfway through a PUSH and POP cannot
    // disturb the cases after it.
    this->Sfr(mcs51::sfr::kSp) = 0x07;
    this->RunProgram(c.code);
    EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kAcc)), Hex(c.wantA));
    EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kPsw)), Hex(c.wantPsw));
    EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kB)), Hex(c.wantB));
    EXPECT_EQ(this->core.cycles, c.wantCycles);
  }
}

TYPED_TEST(InstructionCore, IndirectReadOfD0hSeesParityOfNewAWhereItIsPsw) {
  const bool reachesPsw = this->IndirectReachesSfrs();
  // Here D0h through @R0 is a byte of upper RAM. The 5Ah put there shows that the read took that
  // byte and not PSW.
  if (!reachesPsw) this->core.memory.Indirect(0xD0) = 0x5A;
  // MOV R0,#0D0h; MOV A,#01h; MOV A,@R0
  this->RunProgram({0x78, 0xD0, 0x74, 0x01, 0xE6});
  // MOV A,#01h leaves one bit set in A, so P is 1 and PSW reads 01h where @R0 reaches it. A core
  // that brought P up to date only at the end of a run would give 00h.
  EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kAcc)), Hex(reachesPsw ? 0x01 : 0x5A));
}

// The same check through the stack: with SP at D0h, POP B reads the byte at D0h, which is PSW in
// one model and upper RAM in the other.
TYPED_TEST(InstructionCore, PopFromD0hSeesParityOfNewAWhereItIsPsw) {
  const bool reachesPsw = this->IndirectReachesSfrs();
  if (!reachesPsw) this->core.memory.Indirect(0xD0) = 0x5A;
  // MOV SP,#0D0h; MOV A,#01h; POP B
  this->RunProgram({0x75, 0x81, 0xD0, 0x74, 0x01, 0xD0, 0xF0});
  // B is checked because it receives the popped byte; A keeps the 01h that set the parity.
  EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kB)), Hex(reachesPsw ? 0x01 : 0x5A));
}

TYPED_TEST(InstructionCore, CallPushesLowByteFirstAndReturnComesBack) {
  // The subroutine lies outside the program's own bytes. The run ends at 0103h, which is also the
  // return address, so it passes only if RET comes back there.
  this->Place(0x2000, {0x22});  // RET
  // LCALL 2000h at 0100h returns to 0103h.
  this->RunProgram({0x12, 0x20, 0x00});
  // SP goes up before each byte is stored: 03h lands at 08h and 01h at 09h. RET lowers SP again
  // but leaves the bytes in RAM, so they can still be read here.
  EXPECT_EQ(Hex(this->core.memory.Indirect(0x08)), Hex(0x03));
  EXPECT_EQ(Hex(this->core.memory.Indirect(0x09)), Hex(0x01));
  EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kSp)), Hex(0x07));
}

// A, PSW, SP and DPTR reached by their SFR addresses (directly, as bits,
// through the stack, and where the model lets them through @Ri) while the
// same run also uses them as registers.
struct RegisterByAddressCase {
  // Added to each EXPECT, as this test sets no SCOPED_TRACE.
  const char* name;
  Bytes code;
  // A at the start; PSW and DPTR start at 0 and SP at 07h.
  std::uint8_t a;
  // The P bit of wantPsw is not used as given: the test works it out from the A it expects.
  std::uint8_t wantA, wantPsw, wantSp;
  // DPH in the high byte, DPL in the low.
  std::uint16_t wantDptr;
  // Where @Ri reaches the SFRs, the A and SP it must leave instead (0: the
  // same).
  std::uint8_t wantAWhereIndirectIsSfr = 0;
  // Used by the row that writes 40h through R0 = 81h. In the one-array model this is SP, so the
  // PUSH leaves 41h; elsewhere it is upper RAM, and the PUSH takes SP from 07h to 08h.
  std::uint8_t wantSpWhereIndirectIsSfr = 0;
};

// XCH A,PSW puts 18h into PSW and so selects bank 3; MOV R0,#55h must then write address 18h,
// which the last instruction reads back. POP SP stores the popped 50h first and counts down
// afterwards, giving 4Fh. INC DPL turns 12FFh into 1200h with no carry, and INC DPTR makes it
// 1201h. For the pushed PSW, 0Fh + 01h = 10h sets AC and P, so 41h is on the stack.
const RegisterByAddressCase kRegisterByAddressCases[] = {
    {"ADD A,ACC doubles A", {0x25, 0xE0}, 0x21, 0x42, P, 0x07, 0x0000},
    {"XCH A,PSW selects the bank R0 then writes",
     {0xC5, 0xD0, 0x78, 0x55, 0xE5, 0x18}, 0x18, 0x55, 0x18, 0x07, 0x0000},
    {"POP SP leaves the popped byte less one",
     {0x75, 0x81, 0x30, 0x75, 0x30, 0x50, 0xD0, 0x81}, 0x00, 0x00, 0x00, 0x4F, 0x0000},
    {"PUSH SP pushes the incremented SP",
     {0x75, 0x81, 0x30, 0xC0, 0x81, 0xE5, 0x31}, 0x00, 0x31, P, 0x31, 0x0000},
    {"INC DPL does not carry into DPH", {0x90, 0x12, 0xFF, 0x05, 0x82, 0xA3}, 0x00, 0x00, 0x00, 0x07, 0x1201},
    {"SETB ACC.7 and the parity it leaves", {0xD2, 0xE7}, 0x01, 0x81, 0x00, 0x07, 0x0000},
    {"CPL of CY by its bit address, then ADDC", {0xB2, 0xD7, 0x34, 0x00}, 0x01, 0x02, P, 0x07, 0x0000},
    {"MOV ACC,#data, then ADD", {0x75, 0xE0, 0x05, 0x24, 0x01}, 0x00, 0x06, 0x00, 0x07, 0x0000},
    {"DJNZ on ACC", {0xD5, 0xE0, 0xFD}, 0x03, 0x00, 0x00, 0x07, 0x0000},
    {"ADD A,@R0 with R0 = E0h", {0x78, 0xE0, 0x26}, 0x03, 0x03, 0x00, 0x07, 0x0000, 0x06},
    {"OV of an ADD read as a bit", {0x24, 0x01, 0xA2, 0xD2}, 0x7F, 0x80, CY | AC | OV, 0x07, 0x0000},
    {"MUL after SUBB keeps the SUBB's AC", {0x94, 0x01, 0xA4}, 0x10, 0x00, AC, 0x07, 0x0000},
    {"PSW pushed after an ADDC", {0x34, 0x01, 0xC0, 0xD0, 0xE5, 0x08}, 0x0F, 0x41, AC, 0x08, 0x0000},
    {"MOV @R0,A with R0 = 81h, then PUSH", {0x74, 0x40, 0x78, 0x81, 0xF6, 0xC0, 0xE0}, 0x00, 0x40, P, 0x08,
     0x0000, 0, 0x41},
};

TYPED_TEST(InstructionCore, RegistersByTheirSfrAddressesAgreeWithTheRegisters) {
  for (const RegisterByAddressCase& c : kRegisterByAddressCases) {
    // A new core for each case, because these programs move SP, switch the register bank and leave
    // bytes in RAM.
    this->core = sim::Mcs51Core<TypeParam>{};
    // Rows such as ADD A,@R0 count on RAM being zero. In the one-array model this loop clears the
    // SFRs as well, so the registers can only be set after it.
    for (unsigned address = 0; address < 0x100; ++address)
      this->core.memory.Indirect(static_cast<std::uint8_t>(address)) = 0;
    this->Sfr(mcs51::sfr::kSp) = 0x07;
    this->Sfr(mcs51::sfr::kAcc) = c.a;
    this->Sfr(mcs51::sfr::kPsw) = 0;
    this->Sfr(mcs51::sfr::kDpl) = 0;
    this->Sfr(mcs51::sfr::kDph) = 0;
    this->RunProgram(c.code);
    const bool sfrs = this->IndirectReachesSfrs();
    // A zero means that both models agree, so a row cannot ask for a differing value that is
    // itself 0.
    const std::uint8_t wantA = sfrs && c.wantAWhereIndirectIsSfr != 0 ? c.wantAWhereIndirectIsSfr : c.wantA;
    const std::uint8_t wantSp = sfrs && c.wantSpWhereIndirectIsSfr != 0 ? c.wantSpWhereIndirectIsSfr : c.wantSp;
    // P follows from A, and A can differ between the models, so it is computed from the value
    // chosen above: 31h has three ones and gives P = 1, 81h has two and gives 0.
    const auto wantPsw = static_cast<std::uint8_t>((c.wantPsw & ~P) | sim::kOddParity[wantA]);
    EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kAcc)), Hex(wantA)) << c.name;
    EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kPsw)), Hex(wantPsw)) << c.name;
    EXPECT_EQ(Hex(this->Sfr(mcs51::sfr::kSp)), Hex(wantSp)) << c.name;
    // Both halves are compared in one value, so a carry from DPL into DPH by mistake shows up: INC
    // DPL would then end at 1301h.
    EXPECT_EQ(this->Sfr(mcs51::sfr::kDph) << 8 | this->Sfr(mcs51::sfr::kDpl), c.wantDptr) << c.name;
  }
}

// Opcodes whose target is not the next instruction whatever the operands.
bool LeavesTheSequence(unsigned opcode) {
  // The low digit 1 covers sixteen opcodes, 01h to F1h, with AJMP and ACALL taking turns.
  const bool absolute = (opcode & 0x0F) == 0x01;  // AJMP, ACALL
  // LJMP, LCALL, RET, RETI and JMP @A+DPTR. Relative jumps are not listed, since an offset of 0
  // keeps them in sequence.
  return absolute || opcode == 0x02 || opcode == 0x12 || opcode == 0x22 || opcode == 0x32 ||
         opcode == 0x73;
}

TYPED_TEST(InstructionCore, EveryOpcodeTakesTheBytesAndCyclesOfTheTables) {
  for (unsigned opcode = 0; opcode < 256; ++opcode) {
    // After these PC says nothing about the length. Their table entries are still checked against
    // the data sheet list further down.
    if (LeavesTheSequence(opcode)) continue;
    SCOPED_TRACE("opcode " + Hex(opcode));
    // Operands of zero: R0, bit 20h.0, #0, and a relative jump of 0 lands
    // on the next instruction whether it is taken or not.
    sim::Mcs51Core<TypeParam> chip;
    // This chip is not the fixture's core, so it needs its SP set as well, for PUSH and POP.
    chip.memory.Sfr(mcs51::sfr::kSp) = 0x07;
    WriteCode(chip.memory, kProgramStart, static_cast<std::uint8_t>(opcode));
    // Two zero bytes are enough for the longest instructions, which have three bytes; shorter ones
    // leave the rest unread.
    for (std::uint16_t operand = 1; operand < 3; ++operand)
      WriteCode(chip.memory, static_cast<std::uint16_t>(kProgramStart + operand), 0x00);
    chip.pc = kProgramStart;
    // Exactly one instruction, so both PC and the cycle count belong to this opcode alone.
    chip.ExecuteInstruction();
    // With no jump taking PC elsewhere, the distance it moved is the length: SJMP with offset 0
    // goes from 0100h to 0102h, two bytes.
    EXPECT_EQ(chip.pc - kProgramStart, sim::kInstructionLengths[opcode]);
    EXPECT_EQ(chip.cycles, sim::kMachineCycles[opcode]);
  }
}

// The instruction set as the data sheet lists it: each form's opcodes,
// bytes and machine cycles.
struct InstructionForm {
  // Only for messages; the opcode numbers decide what is compared.
  const char* mnemonic;
  std::uint8_t firstOpcode;
  std::uint8_t opcodes;  // Rn forms take 8, @Ri forms 2
  // Distance between the opcodes of one form. Rn and @Ri forms are adjacent and use 1; for a form
  // with a single opcode the value has no effect.
  std::uint8_t stride;   // AJMP and ACALL repeat every 20h
  std::uint8_t bytes;
  std::uint8_t cycles;
};

// Written out by hand and not derived from the core's tables, so that a wrong entry there cannot
// agree with itself. The rows must cover each of the 256 opcodes exactly once, A5h included; the
// test below counts them.
constexpr InstructionForm kDataSheet[] = {
    {"ADD A,Rn", 0x28, 8, 1, 1, 1},
    {"ADD A,direct", 0x25, 1, 1, 2, 1},
    {"ADD A,@Ri", 0x26, 2, 1, 1, 1},
    {"ADD A,#data", 0x24, 1, 1, 2, 1},
    {"ADDC A,Rn", 0x38, 8, 1, 1, 1},
    {"ADDC A,direct", 0x35, 1, 1, 2, 1},
    {"ADDC A,@Ri", 0x36, 2, 1, 1, 1},
    {"ADDC A,#data", 0x34, 1, 1, 2, 1},
    {"SUBB A,Rn", 0x98, 8, 1, 1, 1},
    {"SUBB A,direct", 0x95, 1, 1, 2, 1},
    {"SUBB A,@Ri", 0x96, 2, 1, 1, 1},
    {"SUBB A,#data", 0x94, 1, 1, 2, 1},
    {"INC A", 0x04, 1, 1, 1, 1},
    {"INC Rn", 0x08, 8, 1, 1, 1},
    {"INC direct", 0x05, 1, 1, 2, 1},
    {"INC @Ri", 0x06, 2, 1, 1, 1},
    {"DEC A", 0x14, 1, 1, 1, 1},
    {"DEC Rn", 0x18, 8, 1, 1, 1},
    {"DEC direct", 0x15, 1, 1, 2, 1},
    {"DEC @Ri", 0x16, 2, 1, 1, 1},
    {"INC DPTR", 0xA3, 1, 1, 1, 2},
    {"MUL AB", 0xA4, 1, 1, 1, 4},
    {"DIV AB", 0x84, 1, 1, 1, 4},
    {"DA A", 0xD4, 1, 1, 1, 1},
    {"ANL A,Rn", 0x58, 8, 1, 1, 1},
    {"ANL A,direct", 0x55, 1, 1, 2, 1},
    {"ANL A,@Ri", 0x56, 2, 1, 1, 1},
    {"ANL A,#data", 0x54, 1, 1, 2, 1},
    {"ANL direct,A", 0x52, 1, 1, 2, 1},
    {"ANL direct,#data", 0x53, 1, 1, 3, 2},
    {"ORL A,Rn", 0x48, 8, 1, 1, 1},
    {"ORL A,direct", 0x45, 1, 1, 2, 1},
    {"ORL A,@Ri", 0x46, 2, 1, 1, 1},
    {"ORL A,#data", 0x44, 1, 1, 2, 1},
    {"ORL direct,A", 0x42, 1, 1, 2, 1},
    {"ORL direct,#data", 0x43, 1, 1, 3, 2},
    {"XRL A,Rn", 0x68, 8, 1, 1, 1},
    {"XRL A,direct", 0x65, 1, 1, 2, 1},
    {"XRL A,@Ri", 0x66, 2, 1, 1, 1},
    {"XRL A,#data", 0x64, 1, 1, 2, 1},
    {"XRL direct,A", 0x62, 1, 1, 2, 1},
    {"XRL direct,#data", 0x63, 1, 1, 3, 2},
    {"CLR A", 0xE4, 1, 1, 1, 1},
    {"CPL A", 0xF4, 1, 1, 1, 1},
    {"RL A", 0x23, 1, 1, 1, 1},
    {"RLC A", 0x33, 1, 1, 1, 1},
    {"RR A", 0x03, 1, 1, 1, 1},
    {"RRC A", 0x13, 1, 1, 1, 1},
    {"SWAP A", 0xC4, 1, 1, 1, 1},
    {"MOV A,Rn", 0xE8, 8, 1, 1, 1},
    {"MOV A,direct", 0xE5, 1, 1, 2, 1},
    {"MOV A,@Ri", 0xE6, 2, 1, 1, 1},
    {"MOV A,#data", 0x74, 1, 1, 2, 1},
    {"MOV Rn,A", 0xF8, 8, 1, 1, 1},
    {"MOV Rn,direct", 0xA8, 8, 1, 2, 2},
    {"MOV Rn,#data", 0x78, 8, 1, 2, 1},
    {"MOV direct,A", 0xF5, 1, 1, 2, 1},
    {"MOV direct,Rn", 0x88, 8, 1, 2, 2},
    {"MOV direct,direct", 0x85, 1, 1, 3, 2},
    {"MOV direct,@Ri", 0x86, 2, 1, 2, 2},
    {"MOV direct,#data", 0x75, 1, 1, 3, 2},
    {"MOV @Ri,A", 0xF6, 2, 1, 1, 1},
    {"MOV @Ri,direct", 0xA6, 2, 1, 2, 2},
    {"MOV @Ri,#data", 0x76, 2, 1, 2, 1},
    {"MOV DPTR,#data16", 0x90, 1, 1, 3, 2},
    {"MOVC A,@A+DPTR", 0x93, 1, 1, 1, 2},
    {"MOVC A,@A+PC", 0x83, 1, 1, 1, 2},
    {"MOVX A,@Ri", 0xE2, 2, 1, 1, 2},
    {"MOVX A,@DPTR", 0xE0, 1, 1, 1, 2},
    {"MOVX @Ri,A", 0xF2, 2, 1, 1, 2},
    {"MOVX @DPTR,A", 0xF0, 1, 1, 1, 2},
    {"PUSH direct", 0xC0, 1, 1, 2, 2},
    {"POP direct", 0xD0, 1, 1, 2, 2},
    {"XCH A,Rn", 0xC8, 8, 1, 1, 1},
    {"XCH A,direct", 0xC5, 1, 1, 2, 1},
    {"XCH A,@Ri", 0xC6, 2, 1, 1, 1},
    {"XCHD A,@Ri", 0xD6, 2, 1, 1, 1},
    {"CLR C", 0xC3, 1, 1, 1, 1},
    {"CLR bit", 0xC2, 1, 1, 2, 1},
    {"SETB C", 0xD3, 1, 1, 1, 1},
    {"SETB bit", 0xD2, 1, 1, 2, 1},
    {"CPL C", 0xB3, 1, 1, 1, 1},
    {"CPL bit", 0xB2, 1, 1, 2, 1},
    {"ANL C,bit", 0x82, 1, 1, 2, 2},
    {"ANL C,/bit", 0xB0, 1, 1, 2, 2},
    {"ORL C,bit", 0x72, 1, 1, 2, 2},
    {"ORL C,/bit", 0xA0, 1, 1, 2, 2},
    {"MOV C,bit", 0xA2, 1, 1, 2, 1},
    {"MOV bit,C", 0x92, 1, 1, 2, 2},
    {"JC rel", 0x40, 1, 1, 2, 2},
    {"JNC rel", 0x50, 1, 1, 2, 2},
    {"JB bit,rel", 0x20, 1, 1, 3, 2},
    {"JNB bit,rel", 0x30, 1, 1, 3, 2},
    {"JBC bit,rel", 0x10, 1, 1, 3, 2},
    {"ACALL addr11", 0x11, 8, 0x20, 2, 2},
    {"LCALL addr16", 0x12, 1, 1, 3, 2},
    {"RET", 0x22, 1, 1, 1, 2},
    {"RETI", 0x32, 1, 1, 1, 2},
    {"AJMP addr11", 0x01, 8, 0x20, 2, 2},
    {"LJMP addr16", 0x02, 1, 1, 3, 2},
    {"SJMP rel", 0x80, 1, 1, 2, 2},
    {"JMP @A+DPTR", 0x73, 1, 1, 1, 2},
    {"JZ rel", 0x60, 1, 1, 2, 2},
    {"JNZ rel", 0x70, 1, 1, 2, 2},
    {"CJNE A,direct,rel", 0xB5, 1, 1, 3, 2},
    {"CJNE A,#data,rel", 0xB4, 1, 1, 3, 2},
    {"CJNE Rn,#data,rel", 0xB8, 8, 1, 3, 2},
    {"CJNE @Ri,#data,rel", 0xB6, 2, 1, 3, 2},
    {"DJNZ Rn,rel", 0xD8, 8, 1, 2, 2},
    {"DJNZ direct,rel", 0xD5, 1, 1, 3, 2},
    {"NOP", 0x00, 1, 1, 1, 1},
    // Not an instruction; run here as a one-byte, one-cycle no-op.
    {"A5h", 0xA5, 1, 1, 1, 1},
};

TEST(InstructionTables, AgreeWithTheDataSheetOnEveryOpcode) {
  // How many rows claim each opcode; all start at 0.
  std::array<int, 256> forms{};
  for (const InstructionForm& form : kDataSheet) {
    for (unsigned n = 0; n < form.opcodes; ++n) {
      // ADD A,Rn runs from 28h to 2Fh. AJMP with n = 3 gives 01h + 3 * 20h = 61h, and its last is
      // E1h.
      const unsigned opcode = form.firstOpcode + n * form.stride;
      SCOPED_TRACE(std::string(form.mnemonic) + ", opcode " + Hex(opcode));
      ++forms[opcode];
      EXPECT_EQ(sim::kInstructionLengths[opcode], form.bytes);
      EXPECT_EQ(sim::kMachineCycles[opcode], form.cycles);
    }
  }
  // A count of 0 is an opcode with no row, whose table entries would otherwise go unchecked; 2
  // means that two rows overlap, for instance through a wrong stride.
  for (unsigned opcode = 0; opcode < 256; ++opcode)
    EXPECT_EQ(forms[opcode], 1) << "forms of opcode " << Hex(opcode);
}

// An entry is 1 when the value has an odd number of ones, which is the rule for P: 07h has three
// and gives 1, FFh has eight and gives 0. The test of registers by address relies on this table
// for its expected P.
TEST(InstructionTables, ParityIsOddOnes) {
  EXPECT_EQ(sim::kOddParity[0x00], 0);
  EXPECT_EQ(sim::kOddParity[0x80], 1);
  EXPECT_EQ(sim::kOddParity[0xFF], 0);
  EXPECT_EQ(sim::kOddParity[0x07], 1);
}

}  // namespace
