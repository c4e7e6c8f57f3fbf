// Names as the user types them, resolved over a program described by a few
// debug records, with the memories of a fake target: values shown as C
// shows them, written back, and refused where they cannot be trusted.
#include "core/variables/expression_resolver.h"

#include <gtest/gtest.h>

#include <array>

#include "core/variables/program_variables.h"
#include "core/variables/records_variables.h"
#include "core/variables/value_text.h"
#include "core/variables/value_writer.h"

using namespace core;

namespace {

// Memory behind the resolver and the writer, with one array for code, one for xdata and one for
// the internal spaces. Direct and indirect addresses below 0x80 reach the same byte, as on the
// chip, so a register set through one is seen through the other.
class TFakeMemory : public TMemoryAccess {
 public:
  std::uint8_t Read(TSpace space, std::uint16_t address) override { return Bytes(space)[Index(space, address)]; }
  void Write(TSpace space, std::uint16_t address, std::uint8_t value) override {
    Bytes(space)[Index(space, address)] = value;
  }
  // The bytes go to rising addresses, so values of several bytes are listed low byte first.
  void Put(TSpace space, std::uint16_t address, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) Write(space, address++, byte);
  }

 private:
  std::array<std::uint8_t, 0x10000>& Bytes(TSpace space) {
    switch (space) {
      case TSpace::Code: return code_;
      case TSpace::Xdata: return xdata_;
      default: return internal_;
    }
  }
  // The SFRs lie above the 256 bytes of internal RAM.
  static std::size_t Index(TSpace space, std::uint16_t address) {
    // Direct 0x81, the stack pointer, lands at index 0x181, while indirect 0x81 stays at 0x81.
    // Without the shift, writing an SFR would change the RAM byte of the same address.
    return space == TSpace::Direct && address >= 0x80 ? 0x100u + address : address;
  }
  std::array<std::uint8_t, 0x10000> code_{}, xdata_{}, internal_{};
};

// The reader is local, so its result is moved out before the reader is destroyed.
TDebugRecords Records(const std::vector<std::string>& lines) {
  TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return std::move(reader.Result());
}

// Code addresses that decide which locals are in scope. They lie within the ranges the records
// below give: main 0x100 to 0x1FF, average 0x62 to 0xA8 and isr 0x200 to 0x220.
constexpr std::uint16_t kInMain = 0x0120;
constexpr std::uint16_t kInAverage = 0x0070;
constexpr std::uint16_t kAverageStart = 0x0062;
constexpr std::uint16_t kInIsr = 0x0210;

class ExpressionResolver : public ::testing::Test {
 protected:
  void SetUp() override {
    // A variable takes two records: the S line gives its type and where it is kept, the L line its
    // address in hexadecimal. Locals have no L line here: they name registers in brackets or, like
    // sum, give an offset from the frame. The 3 that ends isr's F line is its register bank.
    const TDebugRecords records = Records({
        "F:G$average$0_0$0({2}DF,SI:S),C,0,2,0,0,0",
        "F:G$main$0_0$0({2}DF,SV:S),C,0,0,0,0,0",
        "F:G$isr$0_0$0({2}DF,SV:S),C,0,0,1,1,3",
        "T:Ffw$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0)({1}S:S$max$0_0$0({2}SI:S),Z,0,0)"
        "({3}S:S$state$0_0$0({1}SC:U),Z,0,0)]",
        "S:G$big$0_0$0({4}SL:S),E,0,0",
        "S:G$ticks$0_0$0({1}SC:U),E,0,0",
        "S:G$st$0_0$0({4}STlimits:S),E,0,0",
        "S:G$now$0_0$0({1}SC:U),E,0,0",
        "S:G$samples$0_0$0({8}DA4d,SI:U),F,0,0",
        "S:G$cursor$0_0$0({2}DX,SI:U),E,0,0",
        "S:G$text$0_0$0({3}DG,SC:U),E,0,0",
        "S:G$name$0_0$0({6}DA6d,SC:U),E,0,0",
        "S:G$rate$0_0$0({4}SF:S),E,0,0",
        "S:G$flag$0_0$0({1}SB0$1:U),H,0,0",
        "S:Ffw$calls$0_0$0({2}SI:S),E,0,0",
        "S:G$P1$0_0$0({1}SC:U),I,0,0",
        "S:G$TI$0_0$0({1}SX:U),J,0,0",
        "S:Lfw.average$count$1_0$1({1}SC:U),R,0,0,[r7]",
        "S:Lfw.average$sum$1_0$2({2}SI:S),B,1,1",
        "S:Lfw.average$part$1_0$2({2}SI:S),R,0,0,[r2,r6]",
        "S:Lfw.average$gone$1_0$2({1}SC:U),R,0,0,[]",
        "S:Lfw.average$sloc0$0_1$0({2}SI:U),B,1,3",
        "S:Lfw.main$k$1_0$7({1}SC:U),R,0,0,[r7]",
        "S:Lfw.isr$q$1_0$6({1}SC:U),R,0,0,[r7]",
        "L:G$big$0_0$0:8",
        "L:G$ticks$0_0$0:C",
        "L:G$st$0_0$0:D",
        "L:G$now$0_0$0:11",
        "L:G$samples$0_0$0:1",
        "L:G$cursor$0_0$0:12",
        "L:G$text$0_0$0:14",
        "L:G$name$0_0$0:30",
        "L:G$rate$0_0$0:38",
        "L:G$flag$0_0$0:1",
        "L:Ffw$calls$0_0$0:17",
        "L:G$P1$0_0$0:90",
        "L:G$TI$0_0$0:99",
        "L:G$average$0$0:62",
        "L:XG$average$0$0:A8",
        "L:G$main$0$0:100",
        "L:XG$main$0$0:1FF",
        "L:G$isr$0$0:200",
        "L:XG$isr$0$0:220",
    });
    program_ = VariablesOfRecords(records);
    TEnumDeclarations enums;
    // The debug records know now and state as plain unsigned char. The names of their values come
    // from this source text, matched by variable name and by struct tag and member.
    ScanEnumDeclarations("enum mode { IDLE, RUNNING = 3, STOPPED };"
                         "struct limits { unsigned char min; int max; enum mode state; };"
                         "enum mode now;",
                         enums);
    program_.TakeEnums(enums);
    // Low byte first this is 0xFFFE7960, which as a signed long is -100000.
    memory_.Put(TSpace::Direct, 0x08, {0x60, 0x79, 0xFE, 0xFF});  // big = -100000
    memory_.Put(TSpace::Direct, 0x0C, {65});                      // ticks
    // min is 3, max is 0xFFFE or -2, and state is 4, which counts on from RUNNING = 3 to STOPPED.
    memory_.Put(TSpace::Direct, 0x0D, {3, 0xFE, 0xFF, 4});        // st
    memory_.Put(TSpace::Direct, 0x11, {3});                       // now
    // Four unsigned ints from xdata 1 on: 0, 100, 200 and 0x012C = 300.
    memory_.Put(TSpace::Xdata, 0x01, {0, 0, 100, 0, 200, 0, 0x2C, 0x01});
    // samples starts at 1 and its elements take 2 bytes, so &samples[1] is 3.
    memory_.Put(TSpace::Direct, 0x12, {0x03, 0x00});              // cursor = &samples[1]
    // A generic pointer has three bytes: the address 0x01DA, low byte first, then 0x80, which
    // marks code memory.
    memory_.Put(TSpace::Direct, 0x14, {0xDA, 0x01, 0x80});        // text in code memory
    memory_.Put(TSpace::Code, 0x01DA, {'h', 'i', 0});
    memory_.Put(TSpace::Direct, 0x30, {'p', 'r', 'o', 'b', 'e', 0});
    memory_.Put(TSpace::Direct, 0x38, {0x00, 0x00, 0xC0, 0x3F});  // 1.5f
    // Bit addresses below 0x80 count from byte 0x20, so bit address 1 is bit 1 of that byte.
    memory_.Put(TSpace::Direct, 0x20, {0x02});                    // flag, bit 1
    memory_.Put(TSpace::Direct, 0x17, {0xFF, 0x7F});              // calls
    memory_.Put(TSpace::Direct, 0x90, {0x5A});                    // P1
    // Bit address 0x99 is bit 1 of the SFR at 0x98.
    memory_.Put(TSpace::Direct, 0x98, {0x02});                    // TI
    memory_.Put(TSpace::Direct, 0x07, {2});                       // r7 of bank 0
    // Banks are 8 bytes apart: 3 * 8 + 7 = 0x1F.
    memory_.Put(TSpace::Direct, 0x1F, {9});                       // r7 of bank 3
    // average begins by setting its frame: push _bp, mov _bp,sp.
    memory_.Put(TSpace::Code, kAverageStart, {0xC0, 0x08 + 0x20, 0x85, 0x81, 0x08 + 0x20});
    // No record names _bp. Its address stands in the operands of the push and the mov above.
    memory_.Put(TSpace::Direct, 0x28, {0x40});                    // _bp, here at 28h
    // The frame is at 0x40, so sum at offset 1 is at 0x41 and holds 0x1234 = 4660.
    memory_.Put(TSpace::Indirect, 0x41, {0x34, 0x12});            // sum at _bp+1
  }

  // Gives place and value in one text, or the error, so that a table row can check all of it with
  // one comparison. The pc decides the scope of locals and defaults to a place in main.
  std::string Shown(const std::string& text, std::uint16_t pc = kInMain) {
    const TCResolution resolution = ResolveExpression(program_, text, pc, memory_);
    if (!resolution.Value) return "error: " + resolution.Error;
    return PlaceText(resolution.Value->Place) + " " + ValueText(program_, *resolution.Value, memory_);
  }

  // WriteValue answers with an empty text when it has written. The expression is then resolved and
  // read again, so the result shows what memory holds and not what was typed: -1 written to an
  // unsigned char comes back as 255.
  std::string Written(const std::string& text, const std::string& value, std::uint16_t pc = kInMain) {
    const TCResolution resolution = ResolveExpression(program_, text, pc, memory_);
    if (!resolution.Value) return "error: " + resolution.Error;
    const std::string refused = WriteValue(program_, *resolution.Value, value, memory_);
    return refused.empty() ? Shown(text, pc) : "refused: " + refused;
  }

  TProgramVariables program_;
  TFakeMemory memory_;
};

TEST_F(ExpressionResolver, NamesAsCShowsTheirValues) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // These run at a stop in main, so k is main's local in r7 of bank 0, which holds 2: samples[k]
  // is at 1 + 2 * 2 = 5 and reads 200. A leading underscore is accepted for a global. Numbers
  // after a space letter are hexadecimal, with or without 0x or H, and read one byte: X:7 is 0x2C,
  // the low byte of 300.
  const Case cases[] = {
      {"big", "D:0x08 -100000"},
      {"_big", "D:0x08 -100000"},
      {" ticks ", "D:0x0C 65 'A'"},
      {"st", "D:0x0D {min = 3, max = -2, state = STOPPED}"},
      {"st.max", "D:0x0E -2"},
      {"st.state", "D:0x10 STOPPED"},
      {"now", "D:0x11 RUNNING"},
      {"samples", "X:0x0001 {0, 100, 200, 300}"},
      {"samples[3]", "X:0x0007 300"},
      {"samples[k]", "X:0x0005 200"},
      {"cursor", "D:0x12 X:0x0003"},
      {"*cursor", "X:0x0003 100"},
      {"cursor[1]", "X:0x0005 200"},
      {"text", "D:0x14 C:0x01DA"},
      {"text[1]", "C:0x01DB 105 'i'"},
      {"name", "D:0x30 \"probe\""},
      {"rate", "D:0x38 1.5"},
      {"flag", "B:0x01 1"},
      {"calls", "D:0x17 32767"},
      {"P1", "D:0x90 90 'Z'"},
      {"TI", "B:0x99 1"},
      {"X:0x0003", "X:0x0003 100 'd'"},
      {"X:7", "X:0x0007 44 ','"},
      {"C:01DAH", "C:0x01DA 104 'h'"},
      {"D:90", "D:0x90 90 'Z'"},
      {"(*cursor)", "X:0x0003 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
}

TEST_F(ExpressionResolver, TextsThatNameNoVariableAreRefused) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Case counts in names, and the underscore accepted for big is refused for the local k. sloc0
  // has a record but counts as no variable. Index 4 is the first one past the end of samples. The
  // numbers after X: and I: are hexadecimal, so 10000 and 100 are each one past the last address
  // of their space.
  const Case cases[] = {
      {"BIG", "error: BIG is not a variable of the program"},
      {"", "error: no name given"},
      {"sloc0", "error: sloc0 is not a variable of the program"},
      {"_k", "error: _k is not a variable of the program"},
      {"st.nosuch", "error: struct limits has no member nosuch"},
      {"ticks.min", "error: ticks is not a struct"},
      {"*ticks", "error: ticks is not a pointer"},
      {"ticks[0]", "error: ticks is neither an array nor a pointer"},
      {"samples[4]", "error: index 4 is outside samples[4]"},
      {"samples[st]", "error: st has no integer value"},
      {"samples[1", "error: a ] is missing in samples[1"},
      {"big big", "error: unexpected \"big\" in big big"},
      {"X:10000", "error: X:10000 is no address of that space"},
      {"I:100", "error: I:100 is no address of that space"},
      {"3", "error: \"3\" is not a variable of the program"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.text), c.error) << c.text;
}

TEST_F(ExpressionResolver, LocalsInTheirFunctionsRegistersAndFrame) {
  // In average: count in r7 of bank 0, sum at _bp + 1.
  EXPECT_EQ(Shown("count", kInAverage), "D:0x07 2");
  // The place shows a direct address, so the register's name is kept apart in Registers.
  EXPECT_EQ(ResolveExpression(program_, "count", kInAverage, memory_).Value->Registers, "r7");
  EXPECT_EQ(Shown("sum", kInAverage), "I:0x41 4660");
  // Dropping seven characters takes off the place, as long as "D:0x02 ", and leaves the value.
  EXPECT_EQ(Shown("part", kInAverage).substr(7), "0");
  EXPECT_EQ(ResolveExpression(program_, "part", kInAverage, memory_).Value->Registers, "r2,r6");
  EXPECT_EQ(Shown("gone", kInAverage), "D:0x00 <kept in no register here>");
  // Elsewhere they are out of scope; main's k is main's.
  EXPECT_EQ(Shown("sum"), "I:0x00 <not in scope: a local of average>");
  EXPECT_EQ(Shown("count"), "D:0x00 <not in scope: a local of average>");
  EXPECT_EQ(Shown("k"), "D:0x07 2");
}

TEST_F(ExpressionResolver, TheFrameBeforeTheFunctionHasSetIt) {
  // With SP at 0x50 the push would store at 0x51, which becomes the frame, so sum at offset 1 is
  // at 0x52. Two bytes further on the push is done and SP itself is the frame: 0x50 + 1 = 0x51.
  // Using the 0x40 in _bp would show the caller's memory instead.
  memory_.Put(TSpace::Direct, 0x81, {0x50});  // SP
  // At the push the frame will be SP + 1, after it SP; _bp is the caller's.
  EXPECT_EQ(Shown("sum", kAverageStart), "I:0x52 0");
  memory_.Put(TSpace::Indirect, 0x51, {7, 0});
  EXPECT_EQ(Shown("sum", kAverageStart + 2), "I:0x51 7");
}

TEST_F(ExpressionResolver, RegisterLocalsOfAnotherBankAreNotTrusted) {
  // isr works in bank 3.
  EXPECT_EQ(Shown("q", kInIsr), "D:0x1F <in r7 of bank 3, bank 0 selected>");
  // Bits 3 and 4 of PSW select the bank, so 0x18 selects bank 3.
  memory_.Put(TSpace::Direct, 0xD0, {0x18});  // PSW: bank 3
  EXPECT_EQ(Shown("q", kInIsr), "D:0x1F 9");
  // The place keeps to the bank of the function itself, 0 for average, whichever bank is selected.
  // The mismatch withholds the value.
  EXPECT_EQ(Shown("count", kInAverage), "D:0x07 <in r7 of bank 0, bank 3 selected>");
}

TEST_F(ExpressionResolver, ValuesWrittenAsTheUserTypesThem) {
  struct Case {
    const char* text;
    const char* value;
    const char* result;
  };
  // The rows share one memory and run in order, so a value written stays for the rows after it. A
  // negative number is stored in an unsigned char as its low byte, while 256 is refused rather
  // than cut to 0. A value for an enum may be one of its names, and a generic pointer takes an
  // address with its space. count is refused because the stop is in main.
  const Case cases[] = {
      {"ticks", "200", "D:0x0C 200"},
      {"ticks", "'z'", "D:0x0C 122 'z'"},
      {"ticks", "-1", "D:0x0C 255"},
      {"ticks", "256", "refused: 256 does not fit unsigned char"},
      {"big", "-5", "D:0x08 -5"},
      {"big", "0x7FFFFFFF", "D:0x08 2147483647"},
      {"st.state", "RUNNING", "D:0x10 RUNNING"},
      {"st.max", "  -300 ", "D:0x0E -300"},
      {"st", "1", "refused: st is struct limits: set its parts one by one"},
      {"samples[1]", "0x1234", "X:0x0003 4660"},
      {"flag", "0", "B:0x01 0"},
      {"TI", "0", "B:0x99 0"},
      {"rate", "-0.25", "D:0x38 -0.25"},
      {"rate", "x", "refused: x is no number"},
      {"cursor", "0x0007", "D:0x12 X:0x0007"},
      {"text", "X:0x0100", "D:0x14 X:0x0100"},
      {"now", "SOON", "refused: SOON is no value for enum mode"},
      {"count", "3", "refused: count: not in scope: a local of average"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.text, c.value), c.result) << c.text << " = " << c.value;
  // Writing a flag bit leaves the other bits of its byte alone.
  EXPECT_EQ(memory_.Read(TSpace::Direct, 0x98), 0x00);
  // The table has cleared flag, so setting bit 1 again brings the byte to 0x02.
  EXPECT_EQ(Written("flag", "1"), "B:0x01 1");
  EXPECT_EQ(memory_.Read(TSpace::Direct, 0x20), 0x02);
}

}  // namespace
