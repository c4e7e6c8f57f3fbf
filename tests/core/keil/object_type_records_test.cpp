// Keil's type records in an absolute object: the real program's (three
// functions), and a module written out here with arrays, structs, a union
// of bit fields, pointers and a typedef, whose variables show as their
// types with their parts.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "core/keil/keil_debug_records.h"
#include "core/keil/keil_type_chains.h"
#include "core/keil/object_debug_reader.h"
#include "core/keil/object_type_records.h"
#include "core/variables/expression_resolver.h"
#include "core/variables/records_variables.h"
#include "core/variables/value_text.h"
#include "platform/files/binary_file_reader.h"
#include "tests/frontend/listing/fixture_lines.h"

namespace {

using namespace core;
using Bytes = std::vector<std::uint8_t>;

class TSpacedMemory : public TMemoryAccess {
 public:
  std::uint8_t Read(TSpace space, std::uint16_t address) override { return bytes_[{Folded(space), address}]; }
  void Write(TSpace space, std::uint16_t address, std::uint8_t value) override {
    bytes_[{Folded(space), address}] = value;
  }

 private:
  // Direct and indirect addresses below 80h are the same RAM.
  static TSpace Folded(TSpace space) { return space == TSpace::Indirect ? TSpace::Direct : space; }
  std::map<std::pair<TSpace, std::uint16_t>, std::uint8_t> bytes_;
};

omf51::Record RecordOf(std::uint8_t type, Bytes contents) { return omf51::Record{type, 0, std::move(contents)}; }

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }

void AppendName(Bytes& bytes, const std::string& name) {
  bytes.push_back(static_cast<std::uint8_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
}

// A public data symbol: segment 0, space, address (low byte first), type.
void AppendPublic(Bytes& bytes, std::uint8_t space, std::uint16_t address, std::uint8_t type, const std::string& name) {
  Append(bytes, {0x00, space, static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8), type});
  AppendName(bytes, name);
}

// Descriptors from 20h on:
//   20h list: int x at 0, unsigned char y at 2, char name[4] at 3
//   21h tag "point"              22h char [4]
//   23h struct point, 7 bytes    24h unsigned int [2][3]
//   25h __xdata struct point *   26h generic char *
//   27h typedef count_t = unsigned int
//   28h char bit field 2..4      29h list: mode (28h), level (2Ah), both at 0
//   2Ah int bit field 9..12      2Bh union of 29h, no tag, 2 bytes
Bytes FixtureTypes() {
  Bytes types;
  Append(types, {0x20, 0x03, 0x00, 0x00, 0x00, 0x04});
  AppendName(types, "x");
  Append(types, {0x02, 0x00, 0x03});
  AppendName(types, "y");
  Append(types, {0x03, 0x00, 0x22});
  AppendName(types, "name");
  Append(types, {0x24, 0x00});
  AppendName(types, "point");
  Append(types, {0x22, 0x01, 0x04, 0x00, 0x02});
  Append(types, {0x25, 0x07, 0x00, 0x20, 0x21});
  Append(types, {0x22, 0x02, 0x02, 0x00, 0x03, 0x00, 0x05});
  Append(types, {0x27, 0x23, 0x02, 0x02});
  Append(types, {0x28, 0x01, 0x18, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02});
  Append(types, {0x24, 0x05});
  AppendName(types, "count_t");
  Append(types, {0x26, 0x00, 0x02, 0x03});
  Append(types, {0x20, 0x02, 0x00, 0x00, 0x00, 0x28});
  AppendName(types, "mode");
  Append(types, {0x00, 0x00, 0x2A});
  AppendName(types, "level");
  Append(types, {0x26, 0x01, 0x09, 0x04});
  Append(types, {0x25, 0x02, 0x00, 0x29, 0x00});
  return types;
}

std::vector<omf51::Record> FixtureModule() {
  Bytes begin{0x00};
  AppendName(begin, "SHAPES");
  Bytes symbols{0x01};
  AppendPublic(symbols, 0x02, 0x30, 0x23, "origin");
  AppendPublic(symbols, 0x02, 0x38, 0x22, "label");
  AppendPublic(symbols, 0x01, 0x0100, 0x24, "grid");
  AppendPublic(symbols, 0x02, 0x40, 0x25, "where");
  AppendPublic(symbols, 0x02, 0x42, 0x26, "cursor");
  AppendPublic(symbols, 0x02, 0x45, 0x27, "total");
  AppendPublic(symbols, 0x02, 0x47, 0x2B, "flags");
  AppendPublic(symbols, 0x02, 0x49, 0x3C, "odd");
  Bytes end{0x03};
  AppendName(end, "SHAPES");
  return {RecordOf(omf51::kScopeDefinition, begin), RecordOf(keil::kTypeDefinition, FixtureTypes()),
          RecordOf(omf51::kExtendedDebugItems, symbols), RecordOf(omf51::kScopeDefinition, end)};
}

TEST(KeilTypeRecords, TheRealProgramsFunctionTypes) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  Bytes bytes;
  ASSERT_FALSE(platform::ReadBinaryFile(*dir + "/keil-bl51-at89c4051/Test_89C4051", bytes));
  const std::vector<keil::Module> modules = keil::ReadObjectModules(omf51::SplitRecords(bytes).records);
  ASSERT_EQ(modules.size(), 2u);
  const keil::Module& test = modules[1];
  ASSERT_EQ(test.types.size(), 3u);
  const keil::TypeChains chains(test);
  for (const keil::Symbol& symbol : test.symbols)
    if (symbol.name == "delay" || symbol.name == "main") {
      EXPECT_GE(symbol.type, 0x20) << symbol.name;
      EXPECT_EQ(chains.Of(symbol.type)->chain, "DF,SV:S") << symbol.name;
    }
}

TEST(KeilTypeRecords, VariablesShowAsTheirTypesWithTheirParts) {
  const TProgramVariables variables = VariablesOfRecords(keil::DebugRecordsOf(keil::ReadObjectModules(FixtureModule()), {}));
  TSpacedMemory memory;
  const std::pair<std::uint16_t, Bytes> direct[] = {
      {0x30, {0x01, 0x02, 0x41, 'a', 'b', 'c', 0}},  // origin: x = 0102h, y = 65 'A', name "abc"
      {0x38, {'h', 'i', 0, 0}},
      {0x40, {0x01, 0x10}},                          // where: X:0110h
      {0x42, {0xFF, 0x12, 0x34}},                    // cursor: code 1234h
      {0x45, {0x12, 0x34}},
      {0x47, {0x0A, 0x14}},  // flags: level = bits 9-12 of 0A14h, mode = bits 2-4 of 0Ah
      {0x49, {0x7F}},
  };
  for (const auto& [address, bytes] : direct) {
    std::uint16_t at = address;
    for (const std::uint8_t byte : bytes) memory.Write(TSpace::Direct, at++, byte);
  }
  memory.Write(TSpace::Xdata, 0x0103, 0x07);  // grid[0][1] = 7, high byte first
  memory.Write(TSpace::Xdata, 0x0111, 0x09);  // where->x = 9
  memory.Write(TSpace::Code, 0x1234, 'z');

  struct Case {
    const char* expression;
    const char* type;
    const char* value;
  };
  const Case cases[] = {
      {"origin", "struct point", "{x = 258, y = 65 'A', name = \"abc\"}"},
      {"origin.x", "int", "258"},
      {"origin.name[2]", "char", "99 'c'"},
      {"label", "char [4]", "\"hi\""},
      {"grid", nullptr, "{{0, 7, 0}, {0, 0, 0}}"},
      {"grid[1]", "unsigned int [3]", "{0, 0, 0}"},
      {"grid[0][1]", "unsigned int", "7"},
      {"where", "__xdata struct point *", "X:0x0110"},
      {"where->x", "int", "9"},
      {"cursor", "char *", "C:0x1234"},
      {"*cursor", "char", "122 'z'"},
      {"total", "unsigned int", "4660"},
      {"flags.mode", "unsigned int : 3", "2"},
      {"flags.level", "unsigned int : 4", "5"},
      {"odd", "unsigned char (no type record)", "127"},
  };
  for (const Case& c : cases) {
    const TCResolution found = ResolveExpression(variables, c.expression, 0, memory);
    ASSERT_TRUE(found.Value) << c.expression << ": " << found.Error;
    if (c.type) {
      EXPECT_EQ(CTypeName(found.Value->Type), c.type) << c.expression;
    }
    EXPECT_EQ(ValueText(variables, *found.Value, memory), c.value) << c.expression;
  }
}

// Whatever a descriptor holds, reading stops at one cut short or of an
// unknown kind; the descriptors before it stay.
TEST(KeilTypeRecords, AKindUnknownOrADescriptorCutShortEndsTheRecord) {
  struct Case {
    Bytes contents;
    std::size_t kept;
  };
  const Case cases[] = {
      {{0x22, 0x01, 0x04, 0x00, 0x02, 0x3F, 0x21, 0x02}, 1},  // unknown kind 3Fh
      {{0x21, 0x02, 0x25, 0x07, 0x00}, 1},                    // struct without its lists
      {{0x20, 0x05, 0x00, 0x00, 0x00, 0x02, 0x01}, 0},        // a list shorter than its count
      {{0x21, 0x1F, 0x40, 0x01, 0x21, 0x1F}, 1},              // a wide index, then one cut short
      {{}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(keil::ReadTypeDescriptors(c.contents).size(), c.kept);
}

// A pointer to itself, an array of an unknown index: no type, shown as a byte.
TEST(KeilTypeRecords, CirclesAndUnknownIndicesGiveNoType) {
  keil::Module module;
  module.name = "LOOP";
  keil::TypeDescriptor self;
  self.kind = keil::TypeDescriptor::Kind::kTag;
  self.inner = 0x20;
  keil::TypeDescriptor unknown;
  unknown.kind = keil::TypeDescriptor::Kind::kArray;
  unknown.dimensions = {3};
  unknown.inner = 0x40;
  module.types = {self, unknown};
  const keil::TypeChains chains(module);
  for (const int index : {0x20, 0x21, 0x22, 0x0A, 0x00}) EXPECT_FALSE(chains.Of(static_cast<std::uint16_t>(index))) << index;
}

}  // namespace
