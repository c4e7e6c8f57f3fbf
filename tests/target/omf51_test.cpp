// The records of an OMF-51 object, the code its content records hold, and
// the program file told hex or object by its contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "target/omf51_content.h"
#include "target/omf51_records.h"
#include "target/program_file.h"
#include "tests/platform/files/temp_directory.h"
#include "tests/sim/sim_test_target.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record of this type around contents, its length and checksum right.
Bytes Record(std::uint8_t type, const Bytes& contents) {
  const std::size_t length = contents.size() + 1;
  Bytes record{type, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
  record.insert(record.end(), contents.begin(), contents.end());
  std::uint8_t sum = 0;
  for (const std::uint8_t byte : record) sum = static_cast<std::uint8_t>(sum + byte);
  record.push_back(static_cast<std::uint8_t>(-sum));
  return record;
}

Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Bytes kNote = Record(omf51::kTranslatorNote, {0xFF, 'A', '5', '1'});
const Bytes kHeader = Record(omf51::kModuleHeader, {4, 'M', 'A', 'I', 'N', 0xFF, 0x00});
const Bytes kEnd = Record(omf51::kModuleEnd, {4, 'M', 'A', 'I', 'N', 0, 0, 1, 0});
// LJMP 0003h at 0000h; CLR A, RET at 0003h.
const Bytes kCodeAt0 = Record(omf51::kContent, {0x00, 0x00, 0x00, 0x02, 0x00, 0x03});
const Bytes kCodeAt3 = Record(omf51::kContent, {0x00, 0x03, 0x00, 0xE4, 0x22});
const Bytes kGoodObject = Joined({kNote, kHeader, kCodeAt0, kCodeAt3, kEnd});

TEST(Omf51Records, SplitsAGoodObjectUpToItsModuleEnd) {
  const omf51::Records split = omf51::SplitRecords(Joined({kGoodObject, {0x00, 0x1A}}));
  ASSERT_FALSE(split.damage) << split.damage->reason;
  ASSERT_EQ(split.records.size(), 5u);
  EXPECT_EQ(split.records[0].type, omf51::kTranslatorNote);
  EXPECT_EQ(split.records[2].offset, kNote.size() + kHeader.size());
  EXPECT_EQ(split.records[2].contents, (Bytes{0x00, 0x00, 0x00, 0x02, 0x00, 0x03}));
}

TEST(Omf51Records, RefusesADamagedObjectNamingTheOffset) {
  Bytes badSum = kGoodObject;
  badSum[kNote.size() + kHeader.size() + 5] ^= 0x01;  // a byte of the first content record
  Bytes longLength = kGoodObject;
  longLength[kNote.size() + kHeader.size() + 1] = 0xF0;
  Bytes zeroLength = kGoodObject;
  zeroLength[kNote.size() + kHeader.size() + 1] = 0;
  const std::size_t firstContent = kNote.size() + kHeader.size();
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t offset;
    std::string reason;
  };
  const Case cases[] = {
      {"bad checksum", badSum, firstContent, "bad checksum at offset 0013h"},
      {"length past the end", longLength, firstContent, "record length past the end of the file at offset 0013h"},
      {"zero length", zeroLength, firstContent, "record without a checksum at offset 0013h"},
      {"cut inside the frame", Bytes(kGoodObject.begin(), kGoodObject.begin() + static_cast<std::ptrdiff_t>(firstContent + 2)), firstContent,
       "record cut short at offset 0013h"},
      {"no module end", Joined({kHeader, kCodeAt0}), kHeader.size() + kCodeAt0.size(),
       "no module end record at offset 0015h"},
      {"content before the header", Joined({kCodeAt0, kHeader, kEnd}), 0, "no module header at offset 0000h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const omf51::Records split = omf51::SplitRecords(c.bytes);
    ASSERT_TRUE(split.damage);
    EXPECT_EQ(split.damage->offset, c.offset);
    EXPECT_EQ(split.damage->reason, c.reason);
    EXPECT_TRUE(split.records.empty());
  }
}

TEST(Omf51Content, GivesTheCodeOfAbsoluteContentRecordsOnly) {
  const omf51::Content good = omf51::ReadContent(omf51::SplitRecords(kGoodObject).records);
  ASSERT_FALSE(good.damage);
  ASSERT_EQ(good.pieces.size(), 2u);
  EXPECT_EQ(good.pieces[1].address, 0x0003);
  EXPECT_EQ(good.pieces[1].bytes, (Bytes{0xE4, 0x22}));

  const Bytes relocatable = Joined({kHeader, Record(omf51::kContent, {0x01, 0x00, 0x00, 0xE4}), kEnd});
  const Bytes fixup = Joined({kHeader, kCodeAt0, Record(omf51::kFixup, {0x00, 0x01, 0x00, 0x00}), kEnd});
  struct Case {
    const char* name;
    Bytes bytes;
    std::string reason;
  };
  const Case cases[] = {
      {"relocatable segment", relocatable, "content record of a relocatable segment at offset 000Bh"},
      {"fixup", fixup, "fixup record of an object not located at offset 0015h"},
      {"cut short", Joined({kHeader, Record(omf51::kContent, {0x00, 0x00}), kEnd}),
       "content record cut short at offset 000Bh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const omf51::Content content = omf51::ReadContent(omf51::SplitRecords(c.bytes).records);
    ASSERT_TRUE(content.damage);
    EXPECT_EQ(content.damage->reason, c.reason);
    EXPECT_TRUE(content.pieces.empty());
  }
}

TEST(ProgramFile, ToldByItsContents) {
  struct Case {
    const char* name;
    Bytes bytes;
    ProgramFormat format;
  };
  const Case cases[] = {
      {"object beginning with Keil's note", kGoodObject, ProgramFormat::kOmf51},
      {"object beginning with its header", Joined({kHeader, kEnd}), ProgramFormat::kOmf51},
      {"hex", Bytes{':', '0', '0'}, ProgramFormat::kIntelHex},
      {"hex after blank lines", Bytes{'\r', '\n', ' ', ':'}, ProgramFormat::kIntelHex},
      {"empty file", Bytes{}, ProgramFormat::kIntelHex},
      {"DOS end of file only", Bytes{0x1A}, ProgramFormat::kIntelHex},
      {"text beginning with p, a note's type", Bytes{'p', 'r', 'o', 'g'}, ProgramFormat::kNeither},
      {"a listing", Bytes{'A', '5', '1', ' '}, ProgramFormat::kNeither},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProgramFormatOf(c.bytes), c.format);
  }
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ProgramFile, LoadsHexOrObjectAndNothingOfAFileItRefuses) {
  platform_test::TempDirectory dir;
  dir.WriteFile("prog.hex", ":03000000020003F8\r\n:02000300E4221D\r\n:00000001FF\r\n");
  dir.WriteFile("prog", AsText(kGoodObject));
  Bytes damaged = kGoodObject;
  damaged.back() ^= 0xFF;
  dir.WriteFile("damaged", AsText(damaged));
  dir.WriteFile("prog.lst", "A51 MACRO ASSEMBLER  MAIN\r\n");
  for (const char* name : {"prog.hex", "prog"}) {
    SCOPED_TRACE(name);
    SimTestTarget sim;
    EXPECT_FALSE(LoadProgramFile(sim.target, dir / name));
    for (std::uint16_t address = 0; address < 5; ++address)
      EXPECT_EQ(sim.target.ReadCode(address), (Bytes{0x02, 0x00, 0x03, 0xE4, 0x22}[address]));
  }
  struct Case {
    const char* name;
    std::string message;
  };
  const Case refused[] = {
      {"damaged", "damaged OMF-51 object: bad checksum at offset 0026h"},
      {"prog.lst", "not an Intel HEX file or an OMF-51 absolute object"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    SimTestTarget sim;
    const std::uint8_t before = sim.target.ReadCode(0);
    const auto error = LoadProgramFile(sim.target, dir / c.name);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->system);
    EXPECT_EQ(error->message, c.message);
    EXPECT_EQ(sim.target.ReadCode(0), before);
  }
  SimTestTarget sim;
  const auto missing = LoadProgramFile(sim.target, dir / "missing");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->system.value(), ENOENT);
}

}  // namespace
