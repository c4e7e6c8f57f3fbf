// The simulator's TTarget: memory ranges, hex lines, reset, points, trace
// and performance stand-ins.
#include <gtest/gtest.h>

#include <initializer_list>

#include "sim_test_target.h"

namespace {

TEST(Memories, OutOfRangeReadsAnswerFfAndWritesAreDropped) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x11, 0x7F);
  sim.target.WriteSfr(0x22, 0x7F);
  sim.target.WriteInRam(0x33, 0x100);
  EXPECT_EQ(sim.target.ReadInRam(0x7F), 0x11);
  EXPECT_EQ(sim.target.ReadSfr(0x7F), 0xFF);
  EXPECT_EQ(sim.target.ReadSfr(0x100), 0xFF);
  EXPECT_EQ(sim.target.ReadInRam(0x100), 0xFF);
  EXPECT_EQ(sim.target.ReadInRam(0x00), 0x00);
}

TEST(Memories, UpperInternalRamAndSfrAreSeparate) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x12, 0x90);
  sim.target.WriteSfr(0x34, 0x90);
  EXPECT_EQ(sim.target.ReadInRam(0x90), 0x12);
  EXPECT_EQ(sim.target.ReadSfr(0x90), 0x34);
}

TEST(Memories, CodeStartsErasedAndAuxiliaryRamCleared) {
  SimTestTarget sim;
  EXPECT_EQ(sim.target.ReadCode(0x0000), 0xFF);
  EXPECT_EQ(sim.target.ReadCode(0xFFFF), 0xFF);
  EXPECT_EQ(sim.target.ReadAux(0x0000), 0x00);
  EXPECT_EQ(sim.target.ReadAux(0xFFFF), 0x00);
  sim.target.WriteCode(0x12, 0xFFFF);
  sim.target.WriteAux(0x34, 0xFFFF);
  EXPECT_EQ(sim.target.ReadCode(0xFFFF), 0x12);
  EXPECT_EQ(sim.target.ReadAux(0xFFFF), 0x34);
}

struct HexLineCase {
  const char* name;
  const char* line;
  std::uint16_t address;
  std::vector<std::uint8_t> want;  // code bytes from address on
};

void PrintTo(const HexLineCase& c, std::ostream* os) { *os << c.name; }

class HexLines : public testing::TestWithParam<HexLineCase> {};

TEST_P(HexLines, StoreWhatTheLineHolds) {
  const HexLineCase& c = GetParam();
  SimTestTarget sim;
  sim.target.LoadHexLine(c.line);
  for (std::size_t i = 0; i < c.want.size(); ++i)
    EXPECT_EQ(sim.target.ReadCode(static_cast<std::uint16_t>(c.address + i)), c.want[i])
        << "byte " << i;
}

const HexLineCase kHexLines[] = {
    {"DataRecord", ":03000000020100FA", 0x0000, {0x02, 0x01, 0x00, 0xFF}},
    {"EndRecordChangesNothing", ":00000001FF", 0x0000, {0xFF, 0xFF}},
    {"AddressWraps", ":03FFFE00A1B2C3FF", 0xFFFE, {0xA1, 0xB2, 0xC3}},
    {"TypeIsNotExamined", ":0212340412345600", 0x1234, {0x12, 0x34, 0xFF}},
    {"ChecksumIsNotExamined", ":0100100055FF", 0x0010, {0x55}},
    {"LowerCaseHexIsConverted", ":01002000ab00", 0x0020, {0xAB}},
    {"ShortLineStoresItsCompletePairs", ":04003000112", 0x0030, {0x11, 0xFF}},
    {"CountLongerThanTheDataTakesTheChecksum", ":0200400077DE", 0x0040, {0x77, 0xDE, 0xFF}},
    {"NonHexCharactersConvertAsTheConversionsDo", ":01005000Z0", 0x0050, {0x30}},
    {"EmptyLine", "", 0x0000, {0xFF}},
    {"RecordMarkOnly", ":", 0x0000, {0xFF}},
};

INSTANTIATE_TEST_SUITE_P(LoadHexLine, HexLines, testing::ValuesIn(kHexLines),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LoadHexLine, LooksAtTheFirst255CharactersOnly) {
  SimTestTarget sim;
  std::string line = ":FF000000";
  for (int i = 0; i < 255; ++i) line += "11";
  sim.target.LoadHexLine(line);
  // 255 characters hold 123 data bytes after the 9 of the header.
  EXPECT_EQ(sim.target.ReadCode(122), 0x11);
  EXPECT_EQ(sim.target.ReadCode(123), 0xFF);
}

TEST(ResetCpu, WritesTheResetValuesAndKeepsMemories) {
  SimTestTarget sim;
  sim.target.WriteInRam(0x5A, 0x30);
  sim.target.WriteSfr(0x77, 0x99);  // SBUF is not reset
  sim.target.WriteSfr(0x12, 0xE0);
  sim.target.Trace[5] = 0x8123;
  sim.target.TraceIndex = 6;
  sim.target.ReadPerform();
  CycleCount = 99;
  StartText = "1234";
  BreakText = "2000";
  sim.target.BreakAddr = 0x2000;
  sim.target.ResetCpu();
  EXPECT_EQ(sim.Sp(), 0x07);
  for (const std::uint16_t port : std::initializer_list<std::uint16_t>{0x80, 0x90, 0xA0, 0xB0})
    EXPECT_EQ(sim.target.ReadSfr(port), 0xFF);
  EXPECT_EQ(sim.A(), 0x00);
  EXPECT_EQ(sim.B(), 0x00);
  EXPECT_EQ(sim.Psw(), 0x00);
  EXPECT_EQ(sim.Dptr(), 0x0000);
  EXPECT_EQ(sim.target.ReadSfr(0x87), 0x60);
  EXPECT_EQ(sim.target.ReadSfr(0xB8), 0x80);
  EXPECT_EQ(sim.target.ReadSfr(0xD9), 0xF8);
  EXPECT_EQ(sim.target.ReadSfr(0xEE), 0xC0);
  EXPECT_EQ(sim.target.ReadSfr(0x99), 0x77);
  EXPECT_EQ(sim.target.ReadInRam(0x30), 0x5A);
  EXPECT_EQ(sim.target.PC, 0);
  EXPECT_EQ(StartText, "0000");
  EXPECT_EQ(StopText, "0000");
  EXPECT_EQ(BreakText, "");
  EXPECT_EQ(sim.target.BreakAddr, 0x2000);
  EXPECT_EQ(CycleCount, 0);
  EXPECT_EQ(sim.target.TraceIndex, 0);
  EXPECT_EQ(sim.target.Trace[5], 0);
  for (const std::int32_t counter : sim.target.Perform) EXPECT_EQ(counter, 0);
}

TEST(Points, TextsBecomeAddresses) {
  SimTestTarget sim;
  BreakText = "";
  sim.target.BreakAddr = 0x1234;
  sim.target.SetBreakPoint();
  EXPECT_EQ(sim.target.BreakAddr, 0);
  BreakText = "0ABC";
  StopText = "FFFF";
  StartText = "07FE";
  sim.target.SetBreakPoint();
  sim.target.SetStopPoint();
  sim.target.SetPC();
  EXPECT_EQ(sim.target.BreakAddr, 0x0ABC);
  EXPECT_EQ(sim.target.StopAddr, 0xFFFF);
  EXPECT_EQ(sim.target.PC, 0x07FE);
  sim.target.ClearBreakPoint();
  EXPECT_EQ(sim.target.BreakAddr, 0);
  EXPECT_EQ(BreakText, "");
}

TEST(Perform, SimulatorAnswersFixedCounters) {
  SimTestTarget sim;
  sim.target.ReadPerform();
  EXPECT_EQ(sim.target.Perform, (std::array<std::int32_t, 8>{0, 10, 20, 30, 40, 50, 60, 70}));
  sim.target.ClearPerform();
  EXPECT_EQ(sim.target.Perform, (std::array<std::int32_t, 8>{}));
}

TEST(MarkTraceSeen, ClearsTheLatestRunOfMarks) {
  SimTestTarget sim;
  auto& trace = sim.target.Trace;
  trace[1] = 0x8001;  // an older run, separated by an unmarked entry
  trace[3] = 0x8003;
  trace[4] = 0x8004;
  trace[5] = 0x8005;
  sim.target.TraceIndex = 5;
  sim.target.MarkTraceSeen();
  EXPECT_EQ(trace[3], 0x0003);
  EXPECT_EQ(trace[4], 0x0004);
  EXPECT_EQ(trace[5], 0x0005);
  EXPECT_EQ(trace[1], 0x8001);
}

TEST(MarkTraceSeen, WithoutAMarkBelowTheIndexClearsOnlyTheSlotAtTheIndex) {
  SimTestTarget sim;
  sim.target.TraceIndex = 8;
  sim.target.Trace[8] = 0x8008;
  sim.target.Trace[7] = 0x0007;
  sim.target.Trace[6] = 0x8006;
  sim.target.MarkTraceSeen();
  EXPECT_EQ(sim.target.Trace[8], 0x0008);
  EXPECT_EQ(sim.target.Trace[6], 0x8006);
}

TEST(MarkTraceSeen, AllMarkedGoesOnceAroundTheRing) {
  SimTestTarget sim;
  sim.target.Trace.fill(0x8000);
  sim.target.TraceIndex = 0;
  sim.target.MarkTraceSeen();
  for (const std::uint16_t entry : sim.target.Trace) EXPECT_EQ(entry, 0);
}

TEST(ReadTrace, SimulatorRecordsNothing) {
  SimTestTarget sim;
  sim.target.ReadTrace();
  EXPECT_EQ(sim.target.TraceIndex, 0);
  EXPECT_EQ(sim.target.Trace, (std::array<std::uint16_t, 1024>{}));
}

}  // namespace
