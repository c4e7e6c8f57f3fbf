// The Keil readers on three real programs (the shared real-data folder;
// skipped when it is absent): a C51 and A51 program with its map, hex file
// and absolute object; seven relocatable A51 modules with their map and
// object; and an L51 map with its hex file.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

#include "core/keil/a51_listing_reader.h"
#include "core/keil/a51_placement.h"
#include "core/keil/c51_listing_reader.h"
#include "core/keil/keil_debug_records.h"
#include "core/keil/link_map_reader.h"
#include "core/keil/object_debug_reader.h"
#include "core/program/line_index.h"
#include "core/run/c_line_steps.h"
#include "mcs51/upper_case.h"
#include "platform/files/binary_file_reader.h"
#include "target/hex_line.h"
#include "target/omf51_content.h"
#include "target/program_file.h"
#include "tests/frontend/listing/fixture_lines.h"
#include "tests/sim/sim_test_target.h"

namespace {

using namespace keil;

// Code memory as a file fills it; unset bytes are none.
using Image = std::array<std::optional<std::uint8_t>, 0x10000>;

std::unique_ptr<Image> HexImage(const std::string& path) {
  auto image = std::make_unique<Image>();
  for (const std::string& line : ReadFixtureLines(path)) {
    const HexLineData data = ParseHexLine(line);
    std::uint16_t address = data.address;
    for (const std::uint8_t byte : data.bytes) (*image)[address++] = byte;
  }
  return image;
}

struct Object {
  std::vector<Module> modules;
  std::unique_ptr<Image> image = std::make_unique<Image>();

  const Module* Find(const std::string& name) const {
    for (const Module& module : modules)
      if (mcs51::UpperCase(module.name) == mcs51::UpperCase(name)) return &module;
    return nullptr;
  }
};

Object ReadObject(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(platform::ReadBinaryFile(path, bytes));
  const omf51::Records split = omf51::SplitRecords(bytes);
  EXPECT_FALSE(split.damage) << split.damage->reason;
  const omf51::Content content = omf51::ReadContent(split.records);
  EXPECT_FALSE(content.damage);
  Object object;
  object.modules = ReadObjectModules(split.records);
  for (const omf51::CodePiece& piece : content.pieces) {
    std::uint16_t address = piece.address;
    for (const std::uint8_t byte : piece.bytes) (*object.image)[address++] = byte;
  }
  return object;
}

LinkMap ReadMap(const std::string& path) {
  LinkMap map;
  EXPECT_FALSE(ReadLinkMapFile(path, map));
  return map;
}

// What a symbol says, the case of its name aside.
std::string Described(const Symbol& symbol) {
  return std::string(1, static_cast<char>(symbol.space)) + ":" + std::to_string(symbol.address) + "." +
         (symbol.bit ? std::to_string(*symbol.bit) : "-") + ":" + std::to_string(static_cast<int>(symbol.kind)) +
         ":" + mcs51::UpperCase(symbol.name);
}

std::multiset<std::string> Described(const std::vector<Symbol>& symbols) {
  std::multiset<std::string> described;
  for (const Symbol& symbol : symbols) described.insert(Described(symbol));
  return described;
}

void ExpectSameScopes(const std::vector<Scope>& fromMap, const std::vector<Scope>& fromObject) {
  ASSERT_EQ(fromMap.size(), fromObject.size());
  for (std::size_t i = 0; i < fromMap.size(); ++i) {
    SCOPED_TRACE(fromMap[i].name);
    EXPECT_EQ(fromMap[i].procedure, fromObject[i].procedure);
    EXPECT_EQ(mcs51::UpperCase(fromMap[i].name), mcs51::UpperCase(fromObject[i].name));
    EXPECT_EQ(fromMap[i].firstLine, fromObject[i].firstLine);
    EXPECT_EQ(fromMap[i].endLine, fromObject[i].endLine);
    EXPECT_EQ(Described(fromMap[i].locals), Described(fromObject[i].locals));
    ExpectSameScopes(fromMap[i].inner, fromObject[i].inner);
  }
}

// The map and the object's debug records tell the same of every module.
void ExpectMapAndObjectAgree(const LinkMap& map, const Object& object) {
  ASSERT_EQ(map.modules.size(), object.modules.size());
  for (const Module& module : map.modules) {
    SCOPED_TRACE(module.name);
    const Module* other = object.Find(module.name);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(Described(module.symbols), Described(other->symbols));
    ASSERT_EQ(module.lines.size(), other->lines.size());
    for (std::size_t i = 0; i < module.lines.size(); ++i) {
      EXPECT_EQ(module.lines[i].address, other->lines[i].address) << i;
      EXPECT_EQ(module.lines[i].line, other->lines[i].line) << i;
    }
    ExpectSameScopes(module.scopes, other->scopes);
  }
}

std::map<unsigned, std::uint16_t> LineAddresses(const Module& module) {
  std::map<unsigned, std::uint16_t> addresses;
  for (const LineRecord& record : module.lines) addresses.emplace(record.line, record.address);
  return addresses;
}

struct ListingCheck {
  std::size_t codeLines = 0;
  std::size_t linesWithRecords = 0;
};

// Every code line of the listing is placed; where its line has a LINE#
// record, at that record's address; and the bytes it shows are those of
// code memory (of a relocated instruction, its first, the opcode; of
// relocated words, none).
ListingCheck CheckA51Listing(const std::string& path, const LinkMap& map, const Image& image,
                             const Object* object) {
  A51Listing listing;
  EXPECT_FALSE(ReadA51ListingFile(path, listing));
  const Module* module = map.FindModule(listing.module);
  EXPECT_NE(module, nullptr) << listing.module;
  if (!module) return {};
  const std::map<unsigned, std::uint16_t> records = LineAddresses(*module);
  std::map<unsigned, std::uint16_t> objectRecords;
  if (object) {
    const Module* fromObject = object->Find(listing.module);
    EXPECT_NE(fromObject, nullptr);
    if (fromObject) objectRecords = LineAddresses(*fromObject);
  }
  const auto placed = PlaceA51Lines(listing, *module);
  ListingCheck check;
  for (std::size_t i = 0; i < listing.lines.size(); ++i) {
    const A51Line& line = listing.lines[i];
    if (line.object.empty()) continue;
    SCOPED_TRACE(line.text);
    ++check.codeLines;
    EXPECT_TRUE(placed[i]);
    if (!placed[i]) continue;
    if (line.sourceLine && records.contains(*line.sourceLine)) {
      ++check.linesWithRecords;
      EXPECT_EQ(records.at(*line.sourceLine), *placed[i]);
      if (object) {
        EXPECT_EQ(objectRecords[*line.sourceLine], *placed[i]);
      }
    }
    const bool words = mcs51::UpperCase(line.source).find(" DW ") != std::string::npos;
    const std::size_t compared = line.relocation == ' ' ? line.object.size() : words ? 0 : 1;
    for (std::size_t b = 0; b < compared; ++b)
      EXPECT_EQ(image[static_cast<std::uint16_t>(*placed[i] + b)], line.object[b]) << b;
  }
  return check;
}

std::string WithoutTrailingBlanks(const std::string& text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The compiler ran with TABS(2).
std::string TabsExpanded(const std::string& line) {
  std::string expanded;
  for (const char c : line) {
    if (c != '\t') expanded += c;
    else expanded.append(2 - expanded.size() % 2, ' ');
  }
  return expanded;
}

TEST(RealKeilPrograms, CAndAssemblerProgramAgreesAcrossMapHexObjectAndListings) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string set = *dir + "/keil-bl51-at89c4051/";
  const LinkMap map = ReadMap(set + "Test_89C4051.M51");
  const Object object = ReadObject(set + "Test_89C4051");
  const auto hex = HexImage(set + "Test_89C4051.hex");
  EXPECT_TRUE(*hex == *object.image) << "the object's code differs from the hex file's";
  ExpectMapAndObjectAgree(map, object);

  const ListingCheck startup = CheckA51Listing(set + "STARTUP.LST", map, *hex, &object);
  EXPECT_EQ(startup.codeLines, 7u);
  EXPECT_EQ(startup.linesWithRecords, 7u);

  // Each line of test.c with a LINE# record is in the C51 listing, as in the
  // source, inside a function.
  C51Listing listing;
  EXPECT_FALSE(ReadC51ListingFile(set + "test.LST", listing));
  EXPECT_EQ(listing.module, "TEST");
  const std::vector<std::string> source = ReadFixtureLines(set + "test.c");
  ASSERT_EQ(listing.source.size(), source.size());
  for (const CSourceLine& line : listing.source) {
    SCOPED_TRACE(line.number);
    EXPECT_EQ(WithoutTrailingBlanks(line.text), WithoutTrailingBlanks(TabsExpanded(source[line.number - 1])));
  }
  const Module* test = map.FindModule(listing.module);
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(test->lines.size(), 25u);
  for (const LineRecord& record : test->lines) {
    const CSourceLine& line = listing.source[record.line - 1];
    EXPECT_EQ(line.number, record.line);
    EXPECT_TRUE(line.level > 0 || line.text.find('{') != std::string::npos) << line.text;
  }
}

// A break point at the address of each LINE# record of test.c stops the
// program there, the timer the delay waits on running: every line but those
// of the interrupt routine, which the program never enables.
TEST(RealKeilPrograms, ABreakOnEachCodeLineOfTheCProgramStopsAtItsLineRecord) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string set = *dir + "/keil-bl51-at89c4051/";
  const LinkMap map = ReadMap(set + "Test_89C4051.M51");
  const Module* test = map.FindModule("TEST");
  ASSERT_NE(test, nullptr);
  SimTestTarget sim;
  sim.target.UsePeripherals({}, nullptr);
  ASSERT_FALSE(LoadProgramFile(sim.target, set + "Test_89C4051"));
  std::size_t stopped = 0;
  for (const Scope& scope : test->scopes) {
    if (scope.name == "INT1") continue;
    for (std::size_t i = scope.firstLine; i < scope.endLine; ++i) {
      const LineRecord& record = test->lines[i];
      SCOPED_TRACE(record.line);
      sim.target.ResetCpu();
      BreakText = mcs51::HexWordText(record.address);
      sim.target.SetBreakPoint();
      const sim::RunResult result = sim::RunTarget(sim.target, 10'000'000);
      EXPECT_EQ(result.end, sim::RunEnd::kBreakPoint);
      EXPECT_EQ(StartText, mcs51::HexWordText(record.address));
      ++stopped;
    }
  }
  EXPECT_EQ(stopped, 22u);
}

// F8 in the C window from the start-up code's jump into main stops at main's
// first line; and on by C lines from there.
TEST(RealKeilPrograms, CLineStepsFollowTheLineRecords) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string set = *dir + "/keil-bl51-at89c4051/";
  const auto records = ReadKeilRecords(set + "Test_89C4051.M51");
  ASSERT_TRUE(records);
  const core::TLineIndex lines(*records);
  ASSERT_EQ(lines.MainStart(), 0x003A);
  SimTestTarget sim;
  ASSERT_FALSE(LoadProgramFile(sim.target, set + "Test_89C4051"));
  StartText = "0009";
  sim.target.SetPC();
  EXPECT_EQ(sim.target.Step(), 0);  // MOV SP,#7
  EXPECT_EQ(StartText, "000C");
  for (const char* next : {"003A", "003D", "0040", "0042"}) {
    core::StepCLine(sim.target, lines, false);
    EXPECT_EQ(StartText, next);
  }
}

TEST(RealKeilPrograms, EveryLineOfSevenRelocatableModulesLandsWhereMapAndObjectAgree) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string set = *dir + "/keil-bl51-a51-scheduler/";
  const LinkMap map = ReadMap(set + "new.m51");
  const Object object = ReadObject(set + "new");
  ExpectMapAndObjectAgree(map, object);
  std::size_t codeLines = 0;
  std::size_t withRecords = 0;
  for (const char* name : {"main", "process_a", "process_b", "process_c", "init", "scheduler", "fkt_text"}) {
    SCOPED_TRACE(name);
    const ListingCheck check = CheckA51Listing(set + name + ".lst", map, *object.image, &object);
    EXPECT_GT(check.codeLines, 0u);
    codeLines += check.codeLines;
    withRecords += check.linesWithRecords;
  }
  std::size_t records = 0;
  for (const Module& module : map.modules) records += module.lines.size();
  EXPECT_EQ(records, 401u);
  EXPECT_EQ(withRecords, records);  // every LINE# record belongs to a listed code line
  EXPECT_GE(codeLines, withRecords);
}

TEST(RealKeilPrograms, OlderLinkersMapMatchesItsHexFile) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string set = *dir + "/keil-l51-basic52/";
  const LinkMap map = ReadMap(set + "BAS52.M51");
  ASSERT_EQ(map.modules.size(), 2u);
  std::size_t symbols = 0;
  for (const Module& module : map.modules) symbols += module.symbols.size();
  EXPECT_EQ(symbols, 1008u);
  // The hex file fills exactly the map's code areas.
  const auto hex = HexImage(set + "BAS52.HEX");
  Image areas{};
  for (const MemoryArea& area : map.memory)
    if (area.type == "CODE")
      for (unsigned a = area.base; a < area.base + area.length; ++a) areas[a] = 0;
  for (unsigned a = 0; a < 0x10000; ++a) EXPECT_EQ((*hex)[a].has_value(), areas[a].has_value()) << a;
  // Every code symbol names a byte of the program or the end of an area.
  for (const Module& module : map.modules)
    for (const Symbol& symbol : module.symbols)
      if (symbol.space == Space::kCode) {
        EXPECT_TRUE((*hex)[symbol.address] || (*hex)[static_cast<std::uint16_t>(symbol.address - 1)]) << symbol.name;
      }
}

}  // namespace
