/*
 * Checks operand items against a simulated 8051 target. An item is built from a name, a kind word
 * and an address; the constructor alone settles Name and Template, while ValueText and Write need
 * a target. For pointer kinds ValueText also fixes the place a later Write goes to, so the two
 * calls must come in that order. Accepts judges typed text by the template without touching a
 * target.
 */
#include "core/program/listings/operand_item.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/sim/sim_test_target.h"


namespace {

// In PSW, bits 3 and 4 select the register bank, so rows that write it move R0 to R7 within
// internal RAM.
constexpr std::uint16_t kPsw = 0xD0;
constexpr std::uint16_t kAcc = 0xE0;
constexpr std::uint16_t kDpl = 0x82;
constexpr std::uint16_t kDph = 0x83;
constexpr std::uint16_t kP2 = 0xA0;

// The low digit of the kind picks the letter: 1 gives X, 2 and 3 give B, 5 gives S, 6 gives D,
// while the rows with 4 and 0 get none. Names that do not begin with a digit, such as COUNT= or a
// bare =, stay as they are even in a space that has a letter.
TEST(OperandItemName, NumbersGetTheirSpacePrefix) {
  struct Case {
    const char* text;
    std::uint16_t kind;
    const char* name;
  };
  const Case cases[] = {
      {"30H=", 0x0106, "D:30H="}, {"COUNT=", 0x0106, "COUNT="}, {"90H=", 0x0105, "S:90H="},
      {"0FH=", 0x8102, "B:0FH="}, {"99H=", 0x0103, "B:99H="},   {"1234H=", 0x0101, "X:1234H="},
      {"5=", 0x0104, "5="},       {"5=", 0x3000, "5="},         {"=", 0x0106, "="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(core::TOperandItem(c.text, c.kind, 0).Name, c.name);
  }
}

// In the patterns x stands for a hex digit and b for a bit. The bracket after \x1A also ends the
// hex escape, so a hex digit must not directly follow it in these literals.
TEST(OperandItemTemplate, FollowsSizePointerAndBitKinds) {
  struct Case {
    std::uint16_t kind;
    std::string_view pattern;
  };
  const Case cases[] = {
      {0x8105, "xx"},
      {0x8605, "xxxx"},
      {0x014E, "xx\x1A[xx..]"},
      {0x0685, "xxxx\x1A[xx..]"},
      {0x628E, "xxxx\x1A[xx..]"},
      {0x4225, "xxxx\x1A[xx..]"},
      {0x8102, "b"},
      {0x0103, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const core::TOperandItem item("X=", c.kind, 0);
    EXPECT_EQ(item.Template, c.pattern);
  }
}

// One row per kind the decoder produces: the target as the row sets it up,
// the value text shown, then a typed value and what it must change.
struct ItemCase {
  const char* what;
  std::uint16_t kind;
  // Its meaning depends on the kind: a plain address, a register number for Rn and @Rn, or the
  // instruction's own address for @A+PC. For bits the high byte is a mask and the low byte the
  // address, so 0x8021 is bit 7 of byte 21h and 0x0421 is bit 2 of it.
  std::uint16_t addr;
  std::function<void(TTarget&)> setUp;
  // Hex values end in a blank, which the typed text leaves out; bit values have none.
  std::string valueText;
  std::string typed;
  std::function<void(TTarget&)> checkWrite;
};

class OperandItemTest : public ::testing::Test {
 protected:
  SimTestTarget sim;
  TTarget& target = sim.target;
};

TEST_F(OperandItemTest, ShowsAndWritesEveryKindOfOperand) {
  const ItemCase cases[] = {
      {"A", 0x8105, 0xE0, [](TTarget& t) { t.WriteSfr(0x12, kAcc); }, "12 ", "7f",
       [](TTarget& t) { EXPECT_EQ(t.ReadSfr(kAcc), 0x7F); }},
      {"direct internal RAM", 0x0106, 0x30, [](TTarget& t) { t.WriteInRam(0xA5, 0x30); }, "A5 ", "5A",
       [](TTarget& t) { EXPECT_EQ(t.ReadInRam(0x30), 0x5A); }},
      {"direct SFR", 0x8105, 0x90,
       [](TTarget& t) {
         // The target's write calls take the value first and the address second.
         t.WriteSfr(0x0F, 0x90);
         // Internal RAM at the same address holds a different value, so reading or writing the
         // wrong space shows up.
         t.WriteInRam(0x33, 0x90);
       },
       "0F ", "F0",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadSfr(0x90), 0xF0);
         EXPECT_EQ(t.ReadInRam(0x90), 0x33);
       }},
      {"R3 in bank 2", 0x010E, 3,
       [](TTarget& t) {
         t.WriteSfr(0x10, kPsw);
         // PSW 10h selects bank 2, whose registers start at 2 * 8 = 10h, so R3 lies at 13h.
         t.WriteInRam(0x44, 0x13);
         // R3 of bank 0, which must be neither shown nor changed.
         t.WriteInRam(0x99, 0x03);
       },
       "44 ", "55",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadInRam(0x13), 0x55);
         EXPECT_EQ(t.ReadInRam(0x03), 0x99);
       }},
      {"@R1", 0x014E, 1,
       [](TTarget& t) {
         t.WriteInRam(0x40, 0x01);
         t.WriteInRam(0x5A, 0x40);
       },
       "40\x1A[5A..] ", "40\x1A[66..]",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadInRam(0x40), 0x66);
         EXPECT_EQ(t.ReadInRam(0x01), 0x40);
       }},
      {"@R0 in bank 1, pointer above 7Fh", 0x814E, 0,
       [](TTarget& t) {
         t.WriteSfr(0x08, kPsw);
         t.WriteInRam(0x90, 0x08);
         // R0 of bank 1 lies at 08h and holds 90h. Indirect access above 7Fh reaches internal RAM,
         // not the SFR at 90h, which is set to 77h to tell them apart.
         t.WriteInRam(0xC3, 0x90);
         t.WriteSfr(0x77, 0x90);
       },
       "90\x1A[C3..] ", "90\x1A[3c..]",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadInRam(0x90), 0x3C);
         EXPECT_EQ(t.ReadSfr(0x90), 0x77);
       }},
      {"DPTR", 0x8605, 0x82,
       [](TTarget& t) {
         t.WriteSfr(0x34, kDpl);
         t.WriteSfr(0x12, kDph);
       },
       "1234 ", "ABCD",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadSfr(kDph), 0xAB);
         EXPECT_EQ(t.ReadSfr(kDpl), 0xCD);
       }},
      {"@DPTR", 0x0685, 0x82,
       [](TTarget& t) {
         t.WriteSfr(0x34, kDpl);
         t.WriteSfr(0x12, kDph);
         t.WriteAux(0x77, 0x1234);
       },
       "1234\x1A[77..] ", "1234\x1A[88..]",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadAux(0x1234), 0x88);
         // Writing through the pointer must leave the pointer itself alone.
         EXPECT_EQ(t.ReadSfr(kDpl), 0x34);
       }},
      {"MOVX @R0", 0x628E, 0,
       [](TTarget& t) {
         // P2 supplies the high byte of the external address and R0 the low byte: 80h and 10h give
         // 8010h.
         t.WriteSfr(0x80, kP2);
         t.WriteInRam(0x10, 0x00);
         t.WriteAux(0x9C, 0x8010);
       },
       "8010\x1A[9C..] ", "8010\x1A[01..]",
       [](TTarget& t) {
         EXPECT_EQ(t.ReadAux(0x8010), 0x01);
         EXPECT_EQ(t.ReadInRam(0x00), 0x10);
         EXPECT_EQ(t.ReadSfr(kP2), 0x80);
       }},
      {"@A+DPTR", 0x4225, 0x0040,
       [](TTarget& t) {
         t.WriteSfr(0x02, kAcc);
         t.WriteSfr(0xFF, kDpl);
         t.WriteSfr(0x00, kDph);
         // 02h + 00FFh = 0101h, so the sum must carry into the high byte. The typed 00 must not
         // change code memory.
         t.WriteCode(0xE5, 0x0101);
       },
       "0101\x1A[E5..] ", "0101\x1A[00..]", [](TTarget& t) { EXPECT_EQ(t.ReadCode(0x0101), 0xE5); }},
      {"@A+PC", 0x5225, 0x0123,
       [](TTarget& t) {
         t.WriteSfr(0x03, kAcc);
         // The base is the address after the one-byte instruction: 0123h + 1 + 03h = 0127h.
         t.WriteCode(0x93, 0x0127);
       },
       "0127\x1A[93..] ", "0127\x1A[00..]", [](TTarget& t) { EXPECT_EQ(t.ReadCode(0x0127), 0x93); }},
      {"bit of internal RAM set", 0x8102, 0x8021, [](TTarget& t) { t.WriteInRam(0x80, 0x21); }, "1", "0",
       [](TTarget& t) { EXPECT_EQ(t.ReadInRam(0x21), 0x00); }},
      {"bit of internal RAM clear", 0x0102, 0x0421, [](TTarget& t) { t.WriteInRam(0xFB, 0x21); }, "0", "1",
       [](TTarget& t) { EXPECT_EQ(t.ReadInRam(0x21), 0xFF); }},
      {"carry", 0x8103, 0x80D0, [](TTarget& t) { t.WriteSfr(0x7F, kPsw); }, "0", "1",
       [](TTarget& t) { EXPECT_EQ(t.ReadSfr(kPsw), 0xFF); }},
      {"bit other than 0 or 1", 0x8103, 0x0298, [](TTarget& t) { t.WriteSfr(0x02, 0x98); }, "1", "X",
       [](TTarget& t) { EXPECT_EQ(t.ReadSfr(0x98), 0x02); }},
      {"PUSH source", 0x1106, 0x30, [](TTarget& t) { t.WriteInRam(0x21, 0x30); }, "21 ", "22",
       [](TTarget& t) { EXPECT_EQ(t.ReadInRam(0x30), 0x22); }},
      {"external data byte", 0x0101, 0x2000, [](TTarget& t) { t.WriteAux(0x42, 0x2000); }, "42 ", "24",
       [](TTarget& t) { EXPECT_EQ(t.ReadAux(0x2000), 0x24); }},
      {"space 0", 0x0000, 0x30, [](TTarget&) {}, "", "12",
       [](TTarget& t) { EXPECT_EQ(t.ReadInRam(0x30), 0x00); }},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new target for each row keeps one row's registers and bank selection out of the next.
    SimTestTarget fresh;
    c.setUp(fresh.target);
    core::TOperandItem item("X=", c.kind, c.addr);
    EXPECT_EQ(item.ValueText(fresh.target), c.valueText);
    item.Write(fresh.target, c.typed);
    c.checkWrite(fresh.target);
  }
}

// R0 holds 50h when the text is built and 60h when the value is written, yet AAh lands at 50h.
// Neither the register's new content nor the 60 in the typed text redirects the write.
TEST_F(OperandItemTest, PointerWriteGoesWhereTheLastValueTextPointed) {
  core::TOperandItem item("@R0=", 0x014E, 0);
  target.WriteInRam(0x50, 0x00);
  item.ValueText(target);
  target.WriteInRam(0x60, 0x00);  // the register moves on after the text was built
  item.Write(target, "60\x1A[AA..]");
  EXPECT_EQ(target.ReadInRam(0x50), 0xAA);
  EXPECT_EQ(target.ReadInRam(0x60), 0x00);
}

// The whole template has to be matched: length, marks and digits. Hex digits may be lower case,
// and empty or overlong text is refused.
TEST_F(OperandItemTest, AcceptsByTemplate) {
  const core::TOperandItem byte("A=", 0x8105, 0xE0);
  const core::TOperandItem pointer("@R1=", 0x014E, 1);
  const core::TOperandItem bit("C=", 0x8103, 0x80D0);
  EXPECT_TRUE(byte.Accepts("7f"));
  EXPECT_FALSE(byte.Accepts("7G"));
  EXPECT_FALSE(byte.Accepts(""));
  EXPECT_TRUE(pointer.Accepts("40\x1A[66..]"));
  EXPECT_FALSE(pointer.Accepts("40"));
  EXPECT_TRUE(bit.Accepts("0"));
  EXPECT_FALSE(bit.Accepts("01"));
}

}  // namespace
