// The variables of a C51 program, from its linker map and from its absolute
// object (the shared real-data folder; skipped when it is absent): delay()
// has one local, int k, kept in R6 and R7 of bank 0; led is the port bit
// P1.0. The map gives no types, the object gives k's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/keil/keil_debug_records.h"
#include "core/variables/expression_resolver.h"
#include "core/variables/records_variables.h"
#include "core/variables/value_text.h"
#include "core/variables/value_writer.h"
#include "tests/frontend/listing/fixture_lines.h"

namespace {

using namespace core;

// Code addresses within delay() and within main(): which locals are offered depends on the address
// asked about, so k must appear at the first and not at the second.
constexpr std::uint16_t kInDelay = 0x0021;
constexpr std::uint16_t kInMain = 0x0044;

// Memory of 256 bytes that ignores the space and keeps only the low address byte. A value written
// through Direct is therefore also what an idata read at the same address returns, and an address
// such as 0100h would land on byte 0, so a test can't tell spaces apart by the values it reads.
class TInternalMemory : public TMemoryAccess {
 public:
  std::uint8_t Read(TSpace, std::uint16_t address) override { return bytes_[address & 0xFF]; }
  void Write(TSpace, std::uint16_t address, std::uint8_t value) override { bytes_[address & 0xFF] = value; }

 private:
  std::array<std::uint8_t, 0x100> bytes_{};
};

// What one form of the program's records is expected to give. The form without types sees k as a
// single byte, the one with types as a two-byte int, hence the differing values and written texts
// for the same variable at the same place.
struct ProgramCase {
  const char* file;
  const char* kType;
  const char* kValue;  // with R6 = 01h, R7 = 02h
  const char* ledType;
  const char* kWritten;
  std::uint8_t r6AfterWrite;
};

class KeilVariables : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(KeilVariables, DelaysLocalIsOfferedThereAndNamesResolve) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const ProgramCase& c = GetParam();
  const auto records = keil::ReadKeilRecords(*dir + "/keil-bl51-at89c4051/" + c.file);
  ASSERT_TRUE(records);
  const TProgramVariables variables = VariablesOfRecords(*records);

  const std::vector<const TCVariable*> locals = variables.LocalsAt(kInDelay);
  ASSERT_EQ(locals.size(), 1u);
  EXPECT_EQ(locals[0]->Name, "k");
  EXPECT_TRUE(variables.LocalsAt(kInMain).empty());

  // R6 and R7 of bank 0 are the direct addresses 6 and 7. An int has its high byte first, so 01h
  // and 02h read as 0102h = 258, while a single byte at 6 reads as 1.
  TInternalMemory memory;
  memory.Write(TSpace::Direct, 6, 0x01);
  memory.Write(TSpace::Direct, 7, 0x02);
  const TCResolution k = ResolveExpression(variables, "k", kInDelay, memory);
  ASSERT_TRUE(k.Value) << k.Error;
  EXPECT_EQ(CTypeName(k.Value->Type), c.kType);
  EXPECT_EQ(PlaceText(k.Value->Place), "D:0x06");
  EXPECT_EQ(ValueText(variables, *k.Value, memory), c.kValue);
  // An empty text means the write succeeded. Writing 0x0305 as an int puts the high byte 03h in
  // R6; writing 5 as one byte puts 05h there.
  EXPECT_EQ(WriteValue(variables, *k.Value, c.kWritten, memory), "");
  EXPECT_EQ(memory.Read(TSpace::Direct, 6), c.r6AfterWrite);

  // Bit 0 of port P1 at 90h is led, with bit address 90h, so setting that bit alone must read back
  // as 1. It is looked up from main() because it belongs to no function.
  memory.Write(TSpace::Direct, 0x90, 0x01);
  const TCResolution led = ResolveExpression(variables, "led", kInMain, memory);
  ASSERT_TRUE(led.Value) << led.Error;
  EXPECT_EQ(CTypeName(led.Value->Type), c.ledType);
  EXPECT_EQ(PlaceText(led.Value->Place), "B:0x90");
  EXPECT_EQ(ValueText(variables, *led.Value, memory), "1");
}

// A module written out here: each kind of symbol as the variable it gives
// (or none), read from memory where one is placed.
TEST(KeilVariableSymbols, EachSymbolAsItsVariable) {
  using keil::Space;
  using keil::SymbolKind;
  keil::Module module;
  module.name = "PUMP";
  module.symbols = {
      {Space::kData, 0x30, {}, SymbolKind::kPublic, "level", 4},
      {Space::kXdata, 0x0100, {}, SymbolKind::kLocal, "log", 0x21},
      {Space::kIdata, 0x90, {}, SymbolKind::kPublic, "deep", 7},
      {Space::kData, 0x90, {}, SymbolKind::kPublic, "P1", 3},
      {Space::kBit, 0x21, 5, SymbolKind::kPublic, "ready", 1},
      {Space::kBit, 0x90, 2, SymbolKind::kPublic, "valve", 0},
      {Space::kCode, 0x0100, {}, SymbolKind::kPublic, "run", 0x20},
      {Space::kData, 0x30, {}, SymbolKind::kSegment, "?DT?PUMP", 0},
      {Space::kNumber, 0x10, {}, SymbolKind::kLocal, "LIMIT", 0},
  };
  // The scopes are built from the inside out, since the braces copy them: block must be complete
  // before it goes into run, and run before it goes into the module.
  keil::Scope run;
  run.name = "RUN";
  run.locals = {{Space::kData, 0x08, {}, SymbolKind::kLocal, "n", 2}};
  keil::Scope block;
  block.procedure = false;
  block.locals = {{Space::kData, 0x0A, {}, SymbolKind::kLocal, "i", 6}};
  run.inner = {block};
  // An index one past the scope's last line record, not a source line number: 2 takes in both
  // records below. The lookups at 0104h fall between their addresses.
  run.endLine = 2;
  module.scopes = {run};
  module.lines = {{0x0100, 3}, {0x0108, 4}};
  const TProgramVariables variables = VariablesOfRecords(keil::DebugRecordsOf({module}, {}));

  TInternalMemory memory;
  // Each byte holds its own address, so an expected value can be worked out from the place alone.
  // The counter is wider than a byte because it has to reach 100h for the loop to end.
  for (std::uint16_t address = 0; address < 0x100; ++address)
    memory.Write(TSpace::Direct, address, static_cast<std::uint8_t>(address));
  struct Case {
    const char* name;
    const char* type;
    const char* place;
    const char* value;
  };
  // The most significant byte comes first: deep reads 90919293h = 2425459347 and i reads 0A0B0C0Dh
  // = 168496141. The symbol ready is bit 5 of byte 21h, bit address (21h - 20h) * 8 + 5 = 0Dh, and
  // is set in 21h; valve is 90h + 2 = 92h and clear in 90h. A null value leaves the value
  // unchecked.
  const Case cases[] = {
      {"level", "int", "D:0x30", "12337"},  // 30h high, 31h low
      {"log", "unsigned char (no type record)", "X:0x0100", nullptr},
      {"deep", "unsigned long", "I:0x90", "2425459347"},
      {"P1", "unsigned char", "D:0x90", nullptr},
      {"ready", "__bit", "B:0x0D", "1"},
      {"valve", "__bit (no type record)", "B:0x92", "0"},
      {"n", "char", "D:0x08", "8"},
      {"i", "long", "D:0x0A", "168496141"},
  };
  for (const Case& c : cases) {
    const TCResolution found = ResolveExpression(variables, c.name, 0x0104, memory);
    ASSERT_TRUE(found.Value) << c.name << ": " << found.Error;
    EXPECT_EQ(CTypeName(found.Value->Type), c.type) << c.name;
    EXPECT_EQ(PlaceText(found.Value->Place), c.place) << c.name;
    if (c.value) {
      EXPECT_EQ(ValueText(variables, *found.Value, memory), c.value) << c.name;
    }
  }
  // The total shows that the code symbol, the segment and the number became no variables: six
  // module symbols and two locals remain.
  EXPECT_EQ(variables.Variables().size(), std::size(cases));
  std::vector<std::string> locals;
  for (const TCVariable* local : variables.LocalsAt(0x0104)) locals.push_back(local->Name);
  // The block's local is offered together with that of the procedure around it, the outer one
  // first.
  EXPECT_EQ(locals, (std::vector<std::string>{"n", "i"}));
}

// The object with its map beside it: the map's functions and lines (the
// map knows where each function's code ends), the object's typed variables.
TEST(KeilProgramRecords, TheObjectTakesTheMapsFunctionsAndLines) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const auto map = keil::ReadKeilRecords(*dir + "/keil-bl51-at89c4051/Test_89C4051.M51");
  const auto object = keil::ReadKeilRecords(*dir + "/keil-bl51-at89c4051/Test_89C4051");
  ASSERT_TRUE(map && object);
  // Must stop the test on a mismatch, as the loop uses the map's index on the object's functions.
  ASSERT_EQ(object->Functions.size(), map->Functions.size());
  for (std::size_t i = 0; i < map->Functions.size(); ++i) {
    EXPECT_EQ(object->Functions[i].Name, map->Functions[i].Name);
    EXPECT_EQ(object->Functions[i].End, map->Functions[i].End) << map->Functions[i].Name;
  }
  EXPECT_EQ(object->Lines.size(), map->Lines.size());
  const auto k = std::find_if(object->Symbols.begin(), object->Symbols.end(), [](const TCSymbol& s) { return s.Name == "k"; });
  // Ends the test when k is missing, before the iterator is dereferenced.
  ASSERT_NE(k, object->Symbols.end());
  EXPECT_EQ(k->Type, "SI:S");
}

// Seven assembler modules: their data and bit symbols, publics and their
// own, are globals of no type; the SFRs every module declares are there once.
class KeilAssemblerVariables : public ::testing::TestWithParam<const char*> {};

TEST_P(KeilAssemblerVariables, ModulesDataSymbolsAreGlobalBytesAndBits) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const auto records = keil::ReadKeilRecords(*dir + "/keil-bl51-a51-scheduler/" + GetParam());
  ASSERT_TRUE(records);
  const TProgramVariables variables = VariablesOfRecords(*records);
  TInternalMemory memory;
  // PROCESS_TABLE reads 5Ah = 90, the letter Z. In byte 20h the value 02h clears bit 0 and sets
  // bit 1, so FIRST_RUN is 0 and ACTIVE is 1. Bytes not written stay zero, which gives
  // NEXT_PROCESS its 0.
  memory.Write(TSpace::Direct, 0x24, 0x5A);
  memory.Write(TSpace::Direct, 0x20, 0x02);
  struct Case {
    const char* name;
    const char* type;
    const char* place;
    const char* value;
  };
  const Case cases[] = {
      {"NEXT_PROCESS", "unsigned char (no type record)", "D:0x08", "0"},
      {"PROCESS_TABLE", "unsigned char (no type record)", "D:0x24", "90 'Z'"},
      {"FIRST_RUN", "__bit (no type record)", "B:0x00", "0"},
      {"ACTIVE", "__bit (no type record)", "B:0x01", "1"},
      {"ACC", "unsigned char (no type record)", "D:0xE0", nullptr},
  };
  for (const Case& c : cases) {
    const TCResolution found = ResolveExpression(variables, c.name, 0x0837, memory);
    ASSERT_TRUE(found.Value) << c.name << ": " << found.Error;
    EXPECT_EQ(CTypeName(found.Value->Type), c.type) << c.name;
    EXPECT_EQ(PlaceText(found.Value->Place), c.place) << c.name;
    if (c.value) {
      EXPECT_EQ(ValueText(variables, *found.Value, memory), c.value) << c.name;
    }
  }
  const auto& all = variables.Variables();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const TCVariable& v) { return v.Name == "ACC"; }), 1);
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const TCVariable& v) { return v.Name == "_DATA"; }));
}

// The map and the object must both satisfy the same table of cases.
INSTANTIATE_TEST_SUITE_P(MapAndObject, KeilAssemblerVariables, ::testing::Values("new.m51", "new"));

INSTANTIATE_TEST_SUITE_P(
    MapAndObject, KeilVariables,
    ::testing::Values(ProgramCase{"Test_89C4051.M51", "unsigned char (no type record)", "1", "__bit (no type record)", "5", 0x05},
                      ProgramCase{"Test_89C4051", "int", "258", "__bit", "0x0305", 0x03}));

}  // namespace
