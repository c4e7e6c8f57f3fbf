// Data break points: which accesses stop a run, where it stops, and the
// bytes beside a watched one that must not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/simulator_runs.h"
#include "sim_test_target.h"
#include "target/data_break_points.h"

namespace {

// One program and one watched byte. The first test runs each row with a read point and with a
// write point; the second moves the point to the neighbouring bytes. Every program ends in a spare
// NOP, so that PC after the access differs from the stop address just past the program.
struct AccessCase {
  const char* name;
  std::vector<std::uint8_t> program;  // placed at 0100h
  DataSpace space;
  std::uint16_t address;
  // Where the run stands after the instruction that reads (writes) the
  // byte; none when nothing does.
  std::optional<std::uint16_t> afterRead;
  // Both are set for an instruction that reads and writes its byte, such as INC 30h.
  std::optional<std::uint16_t> afterWrite;
  // Bytes from address on that the instruction touches (a return address
  // is two).
  unsigned width = 1;
};

// Runs the program with one data break point; the end of the run, and PC.
struct DataRun {
  // Tells why the run ended and, after a data access, which point was hit.
  sim::RunResult result;
  std::uint16_t pc;
};

// A new target for each run, so neither memory nor registers carry over from one case to the next.
DataRun RunWithPoint(const std::vector<std::uint8_t>& program, const DataBreakPoint& point) {
  SimTestTarget sim;
  sim.Place(SimTestTarget::kProgramStart, program);
  // SetPC, SetStopPoint and SetBreakPoint below take no arguments, so the three texts have to be
  // set before them. BreakText is emptied so that no ordinary break point can end the run.
  StartText = mcs51::HexWordText(SimTestTarget::kProgramStart);
  // The first address past the program: five bytes at 0100h give 0105h.
  StopText = mcs51::HexWordText(static_cast<std::uint16_t>(SimTestTarget::kProgramStart + program.size()));
  BreakText = "";
  sim.target.SetPC();
  sim.target.SetStopPoint();
  sim.target.SetBreakPoint();
  DataBreakPoints points;
  points.Add(point);
  const sim::RunResult result = sim::RunTarget(sim.target, SimTestTarget::kStepLimit, points);
  return {result, sim.target.PC};
}

// Addresses that take some working out: MOVC A,@A+PC stands at 0102h and adds A = 3 to the PC
// after it, 0103h, which gives 0106h. SETB D3h selects bank 1, whose R3 is 08h + 3 = 0Bh. SP
// starts at 07h, so PUSH writes 08h while POP reads 07h. LCALL writes its return address to 08h
// and 09h, and the run then stands at the target 0106h; RET reads both bytes and is back at 0103h.
const AccessCase kAccessCases[] = {
    {"MOVX A,@DPTR", {0x90, 0x12, 0x34, 0xE0, 0x00}, DataSpace::kExternal, 0x1234, 0x0104, {}},
    {"MOVX @DPTR,A", {0x90, 0x12, 0x34, 0xF0, 0x00}, DataSpace::kExternal, 0x1234, {}, 0x0104},
    {"MOVX A,@R0 with P2", {0x75, 0xA0, 0x12, 0x78, 0x34, 0xE2, 0x00}, DataSpace::kExternal, 0x1234,
     0x0106, {}},
    {"MOVX @R1,A with P2", {0x75, 0xA0, 0x12, 0x79, 0x34, 0xF3, 0x00}, DataSpace::kExternal, 0x1234, {},
     0x0106},
    {"MOV P1,#55h writes the SFR", {0x75, 0x90, 0x55, 0x00}, DataSpace::kDirect, 0x90, {}, 0x0103},
    {"MOV A,P1 reads the SFR", {0xE5, 0x90, 0x00}, DataSpace::kDirect, 0x90, 0x0102, {}},
    {"MOV 40h,30h reads one byte and writes the other", {0x85, 0x30, 0x40, 0x00}, DataSpace::kDirect, 0x30,
     0x0103, {}},
    {"MOV @R0,A writes upper RAM", {0x78, 0x90, 0xF6, 0x00}, DataSpace::kInternal, 0x90, {}, 0x0103},
    {"MOV A,@R1 reads RAM", {0x79, 0x40, 0xE7, 0x00}, DataSpace::kInternal, 0x40, 0x0103, {}},
    {"MOV R3,A in bank 1", {0xD2, 0xD3, 0xFB, 0x00}, DataSpace::kInternal, 0x0B, {}, 0x0103},
    {"MOVC A,@A+DPTR", {0x90, 0x02, 0x00, 0x74, 0x05, 0x93, 0x00}, DataSpace::kCode, 0x0205, 0x0106, {}},
    {"MOVC A,@A+PC", {0x74, 0x03, 0x83, 0x00}, DataSpace::kCode, 0x0106, 0x0103, {}},
    {"INC 30h reads and writes", {0x05, 0x30, 0x00}, DataSpace::kDirect, 0x30, 0x0102, 0x0102},
    {"INC 30h is internal RAM", {0x05, 0x30, 0x00}, DataSpace::kInternal, 0x30, 0x0102, 0x0102},
    {"SETB P1.0 reads and writes P1", {0xD2, 0x90, 0x00}, DataSpace::kDirect, 0x90, 0x0102, 0x0102},
    {"ANL P1,#0Fh reads and writes P1", {0x53, 0x90, 0x0F, 0x00}, DataSpace::kDirect, 0x90, 0x0103, 0x0103},
    {"JB 20h.1 only reads", {0x20, 0x01, 0x00, 0x00}, DataSpace::kDirect, 0x20, 0x0103, {}},
    {"XCH A,@R0 reads and writes", {0x78, 0x40, 0xC6, 0x00}, DataSpace::kInternal, 0x40, 0x0103, 0x0103},
    {"DJNZ 30h loops on its byte", {0xD5, 0x30, 0xFD, 0x00}, DataSpace::kDirect, 0x30, 0x0100, 0x0100},
    {"PUSH ACC reads A as a direct byte", {0xC0, 0xE0, 0x00}, DataSpace::kDirect, 0xE0, 0x0102, {}},
    {"PUSH ACC writes the stack", {0xC0, 0xE0, 0x00}, DataSpace::kInternal, 0x08, {}, 0x0102},
    {"POP 30h reads the stack", {0xD0, 0x30, 0x00}, DataSpace::kInternal, 0x07, 0x0102, {}},
    // 0100h LCALL 0106h; SJMP 0107h; NOP; 0106h RET; 0107h NOP.
    {"LCALL writes and RET reads the stack", {0x12, 0x01, 0x06, 0x80, 0x02, 0x00, 0x22, 0x00},
     DataSpace::kInternal, 0x08, 0x0103, 0x0106, 2},
};

TEST(DataBreakPoints, StopAfterTheAccessingInstruction) {
  for (const AccessCase& c : kAccessCases) {
    for (const DataAccessKind kind : {DataAccessKind::kRead, DataAccessKind::kWrite}) {
      const bool read = kind == DataAccessKind::kRead;
      SCOPED_TRACE(std::string(c.name) + (read ? ", read point" : ", write point"));
      // The kind that does not match is tested too: a write point on a byte that is only read has
      // no expected address, and the run must go through to the stop point.
      const std::optional<std::uint16_t> expected = read ? c.afterRead : c.afterWrite;
      const DataBreakPoint point{c.space, c.address, kind};
      const DataRun run = RunWithPoint(c.program, point);
      if (expected) {
        EXPECT_EQ(run.result.end, sim::RunEnd::kDataAccess);
        EXPECT_EQ(run.pc, *expected);
        // An ASSERT, since the next line dereferences the point; a failure ends the whole test.
        ASSERT_TRUE(run.result.dataPoint.has_value());
        EXPECT_EQ(run.result.dataPoint->Text(), point.Text());
      } else {
        EXPECT_EQ(run.result.end, sim::RunEnd::kStopPoint);
      }
    }
  }
}

TEST(DataBreakPoints, TheBytesBesideTheAccessedOneDoNotStop) {
  for (const AccessCase& c : kAccessCases) {
    // The width keeps a second touched byte out of the neighbours: LCALL touches 08h and 09h, so
    // 07h and 0Ah are tried.
    for (const unsigned beside : {c.address - 1u, c.address + c.width}) {
      for (const DataAccessKind kind : {DataAccessKind::kRead, DataAccessKind::kWrite}) {
        const DataBreakPoint point{c.space, static_cast<std::uint16_t>(beside), kind};
        SCOPED_TRACE(std::string(c.name) + ", " + point.Text());
        EXPECT_EQ(RunWithPoint(c.program, point).result.end, sim::RunEnd::kStopPoint);
      }
    }
  }
}

// Upper RAM (I) and the SFRs (D) share addresses 80h-FFh but are different
// bytes; below 80h I and D name the same RAM byte.
TEST(DataBreakPoints, SpacesNameTheBytesTheChipHas) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> program;
    DataBreakPoint point;
    bool stops;
  };
  constexpr DataAccessKind kRead = DataAccessKind::kRead;
  constexpr DataAccessKind kWrite = DataAccessKind::kWrite;
  const Case cases[] = {
      {"MOV @R0,A at 90h is not P1", {0x78, 0x90, 0xF6, 0x00}, {DataSpace::kDirect, 0x90, kWrite}, false},
      {"MOV P1,A is not RAM byte 90h", {0xF5, 0x90, 0x00}, {DataSpace::kInternal, 0x90, kWrite}, false},
      {"MOV A,@R0 at 40h is D:40", {0x78, 0x40, 0xE6, 0x00}, {DataSpace::kDirect, 0x40, kRead}, true},
      {"MOV A,#1 writes A without addressing it", {0x74, 0x01, 0x00}, {DataSpace::kDirect, 0xE0, kWrite}, false},
      {"MOVX is not internal RAM", {0x90, 0x00, 0x30, 0xF0, 0x00}, {DataSpace::kInternal, 0x30, kWrite}, false},
      {"MOVC is no read of external RAM", {0x90, 0x02, 0x00, 0x93, 0x00}, {DataSpace::kExternal, 0x0200, kRead},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sim::RunEnd end = RunWithPoint(c.program, c.point).result.end;
    EXPECT_EQ(end, c.stops ? sim::RunEnd::kDataAccess : sim::RunEnd::kStopPoint);
  }
}

// The space letter may be in either case, and the number may have a leading 0x or a trailing h.
// Text() gives back the normal form: four digits for X and C, two for D and I. Refused are a
// missing space, colon or number, an unknown letter, a non-hex digit and an address too large for
// its space: D:100 needs more than one byte, X:12345 more than two.
TEST(DataBreakPoints, ParseSpaceAndAddress) {
  struct Case {
    const char* text;
    std::optional<std::string> parsed;  // as Text() gives it back
  };
  const Case cases[] = {
      {"X:7654", "X:7654"}, {"x:0x7654", "X:7654"}, {"C:12h", "C:0012"}, {"D:90", "D:90"},
      {"i:ff", "I:FF"},     {"D:100", std::nullopt}, {"I:", std::nullopt}, {"7654", std::nullopt},
      {"Q:10", std::nullopt}, {"X:12345", std::nullopt}, {"X;10", std::nullopt}, {"X:1G", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto point = DataBreakPoint::Parse(c.text, DataAccessKind::kRead);
    // Comparing optionals lets one line check both the refusal and the normal form.
    EXPECT_EQ(point ? std::optional<std::string>(point->Text()) : std::nullopt, c.parsed);
  }
}

}  // namespace
