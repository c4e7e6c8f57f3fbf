// What a watch line shows, format by format, space by space.
#include "frontend/watches/watch_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "frontend/watches/watch_item.h"
#include "target/target.h"

using namespace frontend;

namespace {

struct Poke {
  char space;  // I internal RAM, S SFR, X auxiliary RAM
  std::uint16_t address;
  std::vector<std::uint8_t> bytes;
};

struct WatchCase {
  const char* what;
  const char* name;
  int count;
  std::uint16_t format;
  std::vector<Poke> pokes;
  std::string expected;  // after the name and "= "
};

class WatchTextTest : public ::testing::TestWithParam<WatchCase> {
 protected:
  TTarget target{TargetHost{}};
  void Apply(const Poke& poke) {
    for (std::size_t i = 0; i < poke.bytes.size(); ++i) {
      const auto address = static_cast<std::uint16_t>(poke.address + i);
      if (poke.space == 'I') target.WriteInRam(poke.bytes[i], address);
      if (poke.space == 'S') target.WriteSfr(poke.bytes[i], address);
      if (poke.space == 'X') target.WriteAux(poke.bytes[i], address);
    }
  }
};

TEST_P(WatchTextTest, ShowsTheValuesReadFromTheTarget) {
  const WatchCase& c = GetParam();
  for (const Poke& poke : c.pokes) Apply(poke);
  const TWatchItem watch(c.name, static_cast<std::uint8_t>(c.count), c.format);
  EXPECT_EQ(WatchText(watch, target), std::string(c.name) + "= " + c.expected) << c.what;
}

const std::string kShade = "\xB1";

INSTANTIATE_TEST_SUITE_P(
    Formats, WatchTextTest,
    ::testing::Values(
        WatchCase{"byte hex",
                  "I:0030H   BUF",
                  3,
                  wfByteHex,
                  {{'I', 0x30, {0x0A, 0xFF, 0x5C}}},
                  "0A FF 5C "},
        WatchCase{
            "byte dec", "I:0030H   BUF", 2, wfByteDec, {{'I', 0x30, {0x07, 0xFF}}}, "007 255 "},
        WatchCase{"C word hex, low byte first", "D:0030H   where", 2, wfLowWordHex,
                  {{'I', 0x30, {0x34, 0x12, 0xFF, 0x00}}}, "1234 00FF "},
        WatchCase{"C int", "D:0030H   delta", 2, wfLowWordDec, {{'I', 0x30, {0xFE, 0xFF, 0x10, 0x27}}},
                  "    -2  10000 "},
        WatchCase{"C unsigned int", "X:0100H   total", 1, wfLowWordUnsigned, {{'X', 0x100, {0x40, 0x9C}}},
                  "40000 "},
        WatchCase{"C long", "D:0030H   big", 1, wfLowLongDec, {{'I', 0x30, {0xFF, 0xFF, 0xFF, 0xFF}}},
                  "         -1 "},
        WatchCase{"C unsigned long", "D:0030H   big", 1, wfLowLongUnsigned,
                  {{'I', 0x30, {0x00, 0x00, 0x00, 0x80}}}, "2147483648 "},
        WatchCase{"word hex",
                  "X:0100H   W",
                  2,
                  wfWordHex,
                  {{'X', 0x100, {0x80, 0x00, 0x00, 0x0F}}},
                  "8000 000F "},
        WatchCase{"word dec keeps the rightmost five of -32768",
                  "X:0100H   W",
                  1,
                  wfWordDec,
                  {{'X', 0x100, {0x80, 0x00}}},
                  "32768 "},
        WatchCase{"word dec fills zeros in front of the sign",
                  "X:0100H   W",
                  1,
                  wfWordDec,
                  {{'X', 0x100, {0xFF, 0xFF}}},
                  "000-1 "},
        WatchCase{"word dec positive",
                  "X:0100H   W",
                  1,
                  wfWordDec,
                  {{'X', 0x100, {0x12, 0x34}}},
                  "04660 "},
        WatchCase{"long hex, most significant byte first",
                  "X:0200H   L",
                  1,
                  wfLongHex,
                  {{'X', 0x200, {0x00, 0x00, 0x80, 0x00}}},
                  "00008000 "},
        WatchCase{"long dec negative",
                  "X:0200H   L",
                  2,
                  wfLongDec,
                  {{'X', 0x200, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}},
                  "0000000000-1 000000000256 "},
        WatchCase{"long dec of the most negative number",
                  "X:0200H   L",
                  1,
                  wfLongDec,
                  {{'X', 0x200, {0x80, 0x00, 0x00, 0x00}}},
                  "0-2147483648 "},
        WatchCase{"ascii: blank to Z as they are, the rest shaded",
                  "I:0040H   S",
                  4,
                  wfAscii,
                  {{'I', 0x40, {0x41, 0x62, 0x0D, 0x20}}},
                  "'A" + kShade + kShade + " '"},
        WatchCase{"direct space crosses from RAM into the SFRs at 80h",
                  "D:007EH   TAIL",
                  4,
                  wfByteHex,
                  {{'I', 0x7E, {0x11, 0x22}}, {'S', 0x80, {0x33, 0x44}}},
                  "11 22 33 44 "},
        WatchCase{"direct space past FFh reads FF",
                  "D:00FFH",
                  2,
                  wfByteHex,
                  {{'S', 0xFF, {0x5A}}},
                  "5A FF "},
        WatchCase{
            "internal RAM does not wrap", "I:00FFH", 2, wfByteHex, {{'I', 0xFF, {0x5A}}}, "5A FF "},
        WatchCase{"auxiliary RAM wraps at 16 bits",
                  "X:FFFFH",
                  2,
                  wfByteHex,
                  {{'X', 0xFFFF, {0x12}}, {'X', 0x0000, {0x34}}},
                  "12 34 "},
        WatchCase{"only the text decides the space",
                  "X:0010H",
                  1,
                  wfByteHex,
                  {{'I', 0x10, {0x01}}, {'X', 0x10, {0x02}}},
                  "02 "},
        WatchCase{"count 0 shows no values", "I:0030H", 0, wfByteHex, {}, ""},
        WatchCase{"count 0 in ascii shows the empty quotes", "I:0030H", 0, wfAscii, {}, "''"},
        WatchCase{"an unknown space letter shows no values", "C:0030H", 2, wfByteHex, {}, ""},
        WatchCase{"bit 7 of internal RAM 20h set",
                  "B:0020H.7 FLAG",
                  1,
                  wfByteHex,
                  {{'I', 0x20, {0x80}}},
                  "1"},
        WatchCase{"bit 7 of internal RAM 20h clear",
                  "B:0020H.7 FLAG",
                  1,
                  wfByteHex,
                  {{'I', 0x20, {0x7F}}},
                  "0"},
        WatchCase{"a bit from 80h is an SFR bit",
                  "B:0088H.7 TF1",
                  1,
                  wfByteHex,
                  {{'I', 0x88, {0x00}}, {'S', 0x88, {0x80}}},
                  "1"},
        WatchCase{"bit watches ignore count and format, ascii leaves its quote open",
                  "B:0020H.1",
                  9,
                  wfAscii,
                  {{'I', 0x20, {0x02}}},
                  "'1"},
        WatchCase{"a blank in column 9 tests bit 0",
                  "B:0020H   F",
                  1,
                  wfByteHex,
                  {{'I', 0x20, {0x01}}},
                  "1"},
        WatchCase{"a bit text without column 9 tests bit 0",
                  "B:0020H",
                  1,
                  wfByteHex,
                  {{'I', 0x20, {0xFE}}},
                  "0"}));

// Only ASCII can show more than 128 bytes' worth within 255 characters.
TEST(WatchTextLimits, ValuesBeyondThe128BytesReadAreNotShown) {
  TTarget target{TargetHost{}};
  const std::string name = "X:0000H";
  const TWatchItem text(name, 200, wfAscii);
  EXPECT_EQ(WatchText(text, target).size(), name.size() + 2 + 1 + 128 + 1);
}

TEST(WatchTextLimits, TextIsCutAt255Characters) {
  TTarget target{TargetHost{}};
  const TWatchItem watch("X:0000H", 128, wfByteDec);
  EXPECT_EQ(WatchText(watch, target).size(), 255u);
}

}  // namespace
