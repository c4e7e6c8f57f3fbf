// The value texts of the zoom display and the watches, and what an edited
// value stores, on small variable tables.
#include "textdbg/value_format.h"

#include <gtest/gtest.h>

#include "textdbg/debugger_view.h"
#include "textdbg/value_editing.h"

namespace textdbg {
namespace {

TVariable Variable(const std::string& description, const std::string& location, int dimension = 0,
                   int size = 1) {
  TVariable variable;
  variable.Description = description + " at " + location;
  variable.Location = location;
  variable.Dimension = static_cast<std::int16_t>(dimension);
  variable.Size = static_cast<std::int16_t>(size);
  return variable;
}

class Values : public ::testing::Test {
 protected:
  // The value of the variable in a field of the width.
  FormattedValue Format(const TVariable& variable, int width, int type) {
    tables.Variables = {variable};
    const TOccurrence occurrence{1, 1, 1, 1};
    return FormatValue(&occurrence, width, type, tables, memory);
  }

  ModuleTables tables;
  TarvikMemory memory;
};

TEST_F(Values, ScalarsInEveryDisplayType) {
  memory.internal[0x30] = 0x12;
  memory.internal[0x31] = 0x34;
  memory.internal[0x20] = 0x08;
  memory.aux[0x1234] = 'A';
  memory.code[0x0100] = 0x7E;  // '~' is not printable here
  const TVariable word = Variable("W is WORD", "D:0030H  ", 0, 2);
  const TVariable byte = Variable("B is BYTE", "D:0031H  ");
  struct Case {
    const char* name;
    TVariable variable;
    int type;
    const char* text;
  };
  const Case cases[] = {
      {"word hex", word, kHex, "1234 "},
      {"word dec", word, kDec, "04660 "},
      {"word bin", word, kBin, "0001001000110100 "},
      {"word asc", word, kAsc, ".4"},
      {"byte hex", byte, kHex, "34 "},
      {"byte dec", byte, kDec, "052 "},
      {"byte bin", byte, kBin, "00110100 "},
      {"byte asc", byte, kAsc, "4"},
      {"bit 3 set", Variable("F is BIT", "B:0020H.3"), kHex, "1 "},
      {"bit 0 clear", Variable("F is BIT", "B:0020H.0"), kDec, "0 "},
      {"aux byte", Variable("X is BYTE", "X:1234H  "), kAsc, "A"},
      {"code byte shown as a dot", Variable("C is BYTE", "C:0100H  "), kAsc, "."},
      {"based variable", Variable("BV is BYTE BASED(PTR)", "????"), kHex, kUnresolvedText},
      {"space without memory", Variable("R is BYTE", "I:0040H  "), kHex, kUnresolvedText},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const FormattedValue value = Format(row.variable, 40, row.type);
    EXPECT_EQ(value.text, row.text);
    EXPECT_EQ(value.itemCount, value.text == kUnresolvedText ? 0 : 1);
  }
}

TEST_F(Values, ArraysShowAsManyElementsAsFitFromTheZoomIndex) {
  for (std::size_t i = 0; i < 20; ++i) memory.internal[0x40 + i] = static_cast<std::uint8_t>(i);
  // Named on a line whose text ends at column 40: the value starts at 42.
  const FormattedValue wide =
      Format(Variable("A is BYTE ARRAY(20)", "D:0040H  ", 20, 20), 39, kHex);
  EXPECT_EQ(wide.itemCount, 12);
  EXPECT_EQ(wide.text, "00 01 02 03 04 05 06 07 08 09 0A 0B ");

  TVariable ten = Variable("T is BYTE ARRAY(10)", "D:0040H  ", 10, 10);
  ten.ZoomIndex = 5;
  const FormattedValue zoomed = Format(ten, 40, kHex);
  EXPECT_EQ(zoomed.itemCount, 10);
  EXPECT_EQ(zoomed.text, "05 06 07 08 09 0A 0B 0C 0D 0E ");

  const FormattedValue words = Format(Variable("W is WORD ARRAY(3)", "D:0040H  ", 3, 6), 40, kDec);
  EXPECT_EQ(words.text, "00001 00515 01029 ");
  EXPECT_EQ(Format(Variable("W is WORD ARRAY(3)", "D:0040H  ", 3, 6), 12, kHex).itemCount, 1);
}

TEST_F(Values, StructuresAreShownByTheirMembers) {
  const FormattedValue value = Format(Variable("REC is STRUCTURE", "D:000BH  ", 0, 2), 21, kHex);
  EXPECT_EQ(value.text, "  See each member   ");
  EXPECT_EQ(value.itemCount, 1);
}

TEST(ItemLimit, DependsOnKindTypeAndWidth) {
  EXPECT_EQ(ItemLimit('B', kHex, 39), 12);
  EXPECT_EQ(ItemLimit('W', kHex, 39), 6);
  EXPECT_EQ(ItemLimit('B', kDec, 40), 9);
  EXPECT_EQ(ItemLimit('W', kDec, 40), 5);
  EXPECT_EQ(ItemLimit('B', kBin, 40), 3);
  EXPECT_EQ(ItemLimit('W', kBin, 40), 1);
  EXPECT_EQ(ItemLimit('B', kAsc, 40), 39);
  EXPECT_EQ(ItemLimit('W', kAsc, 40), 19);
}

TEST(EditedItem, ReadsEachDisplayType) {
  EXPECT_EQ(EditedItem("12 3F 56", 2, kHex, 'B'), 0x3F);
  EXPECT_EQ(EditedItem("12 3F 56", 4, kHex, 'B'), std::nullopt);
  EXPECT_EQ(EditedItem("12345", 1, kHex, 'W'), std::nullopt);
  EXPECT_EQ(EditedItem("300 ", 1, kDec, 'B'), 300);
  EXPECT_EQ(EditedItem("1A ", 1, kDec, 'B'), std::nullopt);
  EXPECT_EQ(EditedItem("65536", 1, kDec, 'W'), std::nullopt);
  EXPECT_EQ(EditedItem("00001111 1010", 2, kBin, 'B'), 0x0A);
  EXPECT_EQ(EditedItem("1G", 1, kHex, 'B'), 0x01);
  EXPECT_EQ(EditedItem("AB", 2, kAsc, 'B'), 'B');
  EXPECT_EQ(EditedItem("AB", 1, kAsc, 'W'), 0x4142);
  EXPECT_EQ(EditedItem("A", 1, kAsc, 'W'), std::nullopt);
}

TEST(SameBlanks, EveryItemKeepsItsPlace) {
  EXPECT_TRUE(SameBlanks("AB CD", "12 34", 5));
  EXPECT_FALSE(SameBlanks("12 3  56", "12 34 56", 8));
  EXPECT_TRUE(SameBlanks("12", "12 ", 3));
}

TEST_F(Values, EditedValuesAreStoredItemByItem) {
  TVariable byte = Variable("B is BYTE", "D:0040H  ");
  EXPECT_EQ(StoreEditedValue(byte, "300", "000", kDec, 1, memory), "");
  EXPECT_EQ(memory.internal[0x40], 44);

  const TVariable word = Variable("W is WORD", "X:FFFFH  ", 0, 2);
  EXPECT_EQ(StoreEditedValue(word, "ABCD", "0000", kHex, 1, memory), "");
  EXPECT_EQ(memory.aux[0xFFFF], 0xAB);
  EXPECT_EQ(memory.aux[0x0000], 0xCD);

  memory.internal[0x20] = 0xFF;
  const TVariable bit = Variable("F is BIT", "B:0020H.3");
  EXPECT_EQ(StoreEditedValue(bit, "0", "1", kHex, 1, memory), "");
  EXPECT_EQ(memory.internal[0x20], 0xF7);
  EXPECT_EQ(StoreEditedValue(bit, "2", "0", kHex, 1, memory), "Type Error");
  EXPECT_EQ(StoreEditedValue(bit, "1", "0", kHex, 1, memory), "");
  EXPECT_EQ(memory.internal[0x20], 0xFF);

  // Items before the one that is not a number are stored already.
  const TVariable array = Variable("A is BYTE ARRAY(3)", "D:0050H  ", 3, 3);
  EXPECT_EQ(StoreEditedValue(array, "01 02 ZZ", "00 00 00", kHex, 3, memory), "Type Error.");
  EXPECT_EQ(memory.internal[0x50], 1);
  EXPECT_EQ(memory.internal[0x51], 2);
  EXPECT_EQ(memory.internal[0x52], 0);
}

TEST_F(Values, AsciiEditKeepsTheBytesOfCharactersLeftAsShown) {
  // Bytes 00h, 41h, 7Fh, 2Eh show as ".A.."; the user types "BC" over the
  // first two. The unprintable 7Fh and the real "." keep their bytes.
  const TVariable array = Variable("A is BYTE ARRAY(4)", "D:0060H  ", 4, 4);
  memory.internal[0x60] = 0x00;
  memory.internal[0x61] = 0x41;
  memory.internal[0x62] = 0x7F;
  memory.internal[0x63] = 0x2E;
  EXPECT_EQ(StoreEditedValue(array, "BC..", ".A..", kAsc, 4, memory), "");
  EXPECT_EQ(memory.internal[0x60], 'B');
  EXPECT_EQ(memory.internal[0x61], 'C');
  EXPECT_EQ(memory.internal[0x62], 0x7F);
  EXPECT_EQ(memory.internal[0x63], 0x2E);

  // A word is two characters; only the changed one is stored.
  const TVariable word = Variable("W is WORD", "D:0070H  ", 0, 2);
  memory.internal[0x70] = 0x01;
  memory.internal[0x71] = 0x02;
  EXPECT_EQ(StoreEditedValue(word, ".Z", "..", kAsc, 1, memory), "");
  EXPECT_EQ(memory.internal[0x70], 0x01);
  EXPECT_EQ(memory.internal[0x71], 'Z');
}

}  // namespace
}  // namespace textdbg
