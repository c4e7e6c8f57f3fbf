/*
 * Splits an object file into OMF-51 records and checks the modules ReadObjectModules builds from
 * them: symbols, line records and scopes, in the same Module form the map reader fills. One test
 * takes the records whole, the other shortens the debug records first to see that the items before
 * the cut survive.
 */
#include "core/keil/object_debug_reader.h"

#include <gtest/gtest.h>

#include "platform/files/binary_file_reader.h"

namespace {

using namespace keil;

// The read reports an error through its result, so false means success. EXPECT is used because
// ASSERT can't return from a function that has a value to return.
std::vector<omf51::Record> FixtureRecords() {
  std::vector<std::uint8_t> bytes;
  EXPECT_FALSE(platform::ReadBinaryFile("tests/fixtures/core/keil/object/small", bytes));
  omf51::Records split = omf51::SplitRecords(bytes);
  EXPECT_FALSE(split.damage);
  return split.records;
}

TEST(ObjectDebugRecords, GiveModulesSymbolsLinesAndScopes) {
  const std::vector<Module> modules = ReadObjectModules(FixtureRecords());
  ASSERT_EQ(modules.size(), 1u);
  const Module& module = modules[0];
  EXPECT_EQ(module.name, "MAIN");
  EXPECT_EQ(module.sourceFile, "main.a51");
  ASSERT_EQ(module.symbols.size(), 2u);
  EXPECT_EQ(module.symbols[0].kind, SymbolKind::kSegment);
  EXPECT_EQ(module.symbols[0].address, 0x0800);
  EXPECT_EQ(module.symbols[0].name, "_CODE");
  // Bit address 20h: bit 0 of byte 24h.
  EXPECT_EQ(module.symbols[1].space, Space::kBit);
  EXPECT_EQ(module.symbols[1].address, 0x24);
  EXPECT_EQ(module.symbols[1].bit, 0);
  ASSERT_EQ(module.lines.size(), 2u);
  EXPECT_EQ(module.lines[1].address, 0x0802);
  EXPECT_EQ(module.lines[1].line, 11u);
  ASSERT_EQ(module.scopes.size(), 1u);
  EXPECT_EQ(module.scopes[0].name, "MAIN");
  EXPECT_EQ(module.scopes[0].endLine, 2u);
  ASSERT_EQ(module.scopes[0].locals.size(), 1u);
  EXPECT_EQ(module.scopes[0].locals[0].space, Space::kData);
  EXPECT_EQ(module.scopes[0].locals[0].address, 0x08);
}

TEST(ObjectDebugRecords, KeepWhatCameBeforeARecordCutShort) {
  std::vector<omf51::Record> records = FixtureRecords();
  // Shortens the contents after splitting, so the damage reaches ReadObjectModules and not
  // SplitRecords.
  for (omf51::Record& record : records)
    if (record.type == omf51::kDebugItems) record.contents.resize(record.contents.size() - 2);
  const std::vector<Module> modules = ReadObjectModules(records);
  ASSERT_EQ(modules.size(), 1u);
  EXPECT_EQ(modules[0].lines.size(), 1u);  // the second line item is cut
  EXPECT_EQ(modules[0].scopes.size(), 1u);  // closed at the end
}

}  // namespace
