/*
 * Runs rows of listing text through ResolveAddresses and compares the rewritten text exactly. The
 * fixture fills code memory with a known pattern and lists two segment bases; Resolve feeds both
 * to the resolver along with the rows. A code line comes back with its final address and the bytes
 * read from memory, any other line with its leading columns overwritten by equals signs. The order
 * of rows matters, because a segment selection governs the lines after it.
 */
#include "core/program/listings/address_resolver.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/listing_rows.h"
#include "tests/sim/sim_test_target.h"


namespace {

// Parentheses select the count-and-character constructor; braces would build a string of two
// characters.
const std::string kMarked(11, '=');

// GoogleTest builds a new fixture for each test, so segments added by one test do not reach the
// next.
class AddressResolverTest : public ::testing::Test {
 protected:
  // The pattern lets an expected byte be worked out from its address: 0105h mod 0E0h is 25h, so
  // that cell holds 35h, and 0200h holds 50h. These differ from the object bytes in the rows,
  // which shows that the bytes were read from memory.
  AddressResolverTest() {
    // Code memory holds 10h + (address mod 0E0h) everywhere we look.
    for (unsigned address = 0; address < 0x400; ++address)
      sim.target.WriteCode(static_cast<std::uint8_t>(0x10 + address % 0xE0),
                           static_cast<std::uint16_t>(address));
    // The hexadecimal number is the base that is added to a line's relative address.
    segments.Insert("C:0100H   ?PR?MAIN");
    segments.Insert("C:0200H   ?PR?UTIL");
  }

  // The texts are copied into lines because resolution rewrites them in place. The result has one
  // text per input, in the same order, so tests can index it.
  std::vector<std::string> Resolve(const std::vector<std::string>& texts) {
    std::vector<core::TListingLine> lines;
    for (const std::string& text : texts) lines.emplace_back(text);
    core::ResolveAddresses(lines, segments, sim.target);
    std::vector<std::string> resolved;
    for (const core::TListingLine& line : lines) resolved.push_back(line.Text);
    return resolved;
  }

  SimTestTarget sim;
  core::TSymbolSet segments;
};

// Builds the expected form of a line that is not code: its first 11 columns become equals signs
// and the rest stays. A shorter text is replaced whole, so the length never changes.
std::string Marked(const std::string& text) {
  return text.size() <= 11 ? std::string(text.size(), '=') : kMarked + text.substr(11);
}

// With no segment selected, addresses count as absolute. The label keeps its address although it
// has no object bytes, while the ORG line with the same address is marked.
TEST_F(AddressResolverTest, AbsoluteCodeShowsTheBytesCodeMemoryHolds) {
  const std::string header = ListingRow("", "", 1, "; heading");
  const std::string code = ListingRow("0010", "e508", 2, "        MOV     A,08H");
  const std::string three = ListingRow("0012", "020039", 3, "        JMP     START");
  const std::string org = ListingRow("0020", "", 4, "        ORG     20H");
  const std::string label = ListingRow("0020", "", 5, "LOOP:");
  EXPECT_EQ(Resolve({header, code, three, org, label}),
            (std::vector<std::string>{Marked(header), "0010 2021" + code.substr(9),
                                      "0012 222324" + three.substr(11), Marked(org), label}));
}

TEST_F(AddressResolverTest, RelocatableCodeIsPlacedAtItsSegmentBase) {
  const std::string rseg = ListingRow("----", "", 1, "        RSEG    ?PR?MAIN");
  const std::string code = ListingRow("0005", "E508", 2, "        MOV     A,08H");
  const std::string util = ListingRow("----", "", 3, "        rseg    ?pr?util");
  const std::string later = ListingRow("0000", "E4", 4, "        CLR     A");
  EXPECT_EQ(Resolve({rseg, code, util, later}),
            (std::vector<std::string>{Marked(rseg), "0105 3536" + code.substr(9), Marked(util),
                                      "0200 50" + later.substr(7)}));
}

// Every case puts one selection before the same code line. The outcome is address 0005 with byte
// 15h, 0105 with 35h, or a marked line.
TEST_F(AddressResolverTest, SegmentSelectionDecidesWhichLinesAreCode) {
  const std::string code = ListingRow("0005", "E4", 9, "        CLR     A");
  const std::string resolvedAbsolute = "0005 15" + code.substr(7);
  const std::string resolvedMain = "0105 35" + code.substr(7);
  struct Case {
    const char* what;
    std::string selection;
    std::string expected;
  };
  const Case cases[] = {
      {"CSEG with AT", ListingRow("----", "", 1, "        CSEG    AT 0"), resolvedAbsolute},
      {"bare CSEG at the end of its line", ListingRow("----", "", 1, "        CSEG"), resolvedAbsolute},
      {"segment not in the map", ListingRow("----", "", 1, "        RSEG    ?PR?OTHER"), Marked(code)},
      {"RSEG without a name", ListingRow("----", "", 1, "        RSEG"), Marked(code)},
      {"data segment", ListingRow("----", "", 1, "        DSEG    AT 30H"), Marked(code)},
      {"CSEGX is no CSEG", ListingRow("----", "", 1, "        CSEGX"), Marked(code)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Resolve({c.selection, code}), (std::vector<std::string>{Marked(c.selection), c.expected}));
  }
  // A data segment after a relocatable code segment keeps its relocation.
  EXPECT_EQ(Resolve({ListingRow("----", "", 1, "        RSEG    ?PR?MAIN"),
                     ListingRow("----", "", 2, " DSEG"), code})[2],
            resolvedMain);
}

// Only an address that starts in the first column and fills exactly four of them makes a code
// line. A leading space or form feed, a fifth digit or the lower-case "abcd" each prevent it.
TEST_F(AddressResolverTest, OtherLinesBecomeNonCodeWithoutChangingLength) {
  const std::vector<std::string> texts = {"",
                                          "----",
                                          "0",
                                          "abcd E4",
                                          " 0005 E4",
                                          "\f0000 E4      page",
                                          "LOC  OBJ            LINE",
                                          "A51 MACRO ASSEMBLER  PROCESS_A       PAGE     2",
                                          "DPH. . . .  D ADDR    0083H   A",
                                          "00050 E4"};
  const std::vector<std::string> resolved = Resolve(texts);
  ASSERT_EQ(resolved.size(), texts.size());
  EXPECT_EQ(resolved[0], "");
  EXPECT_EQ(resolved[1], "====");
  for (std::size_t i = 2; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(resolved[i], Marked(texts[i]));
  }
}

// Only whole pairs of digits are replaced, three at most. "0003 1234567" takes 53h, 54h and 55h
// from 0203h on and keeps its 7; "0003 123" takes 53h and keeps its 3.
TEST_F(AddressResolverTest, BytesAndAddressStopAtTheEndOfAShortLine) {
  EXPECT_EQ(Resolve({"----  RSEG ?PR?UTIL ", "0003 1234567", "0003 123", "0003 1", "0004"}),
            (std::vector<std::string>{kMarked + "?PR?UTIL ", "0203 5354557", "0203 533", "0203 1", "0204"}));
}

// ?PR?MAIN is also the beginning of ?PR?MAIN?INIT, so a search by part of a name could choose the
// wrong base. The address 0001 makes each expected value the segment's base plus one.
TEST_F(AddressResolverTest, SegmentNamesAreMatchedWhole) {
  segments.Insert("C:0080H   ?CO?MAIN");
  segments.Insert("C:0300H   ?PR?MAIN?INIT");
  const std::string code = ListingRow("0001", "", 2, "        NOP");
  struct Case {
    std::string name;
    std::string address;
  };
  const Case cases[] = {
      {"?PR?MAIN", "0101"},      {"?PR?UTIL", "0201"}, {"?CO?MAIN", "0081"},
      {"?PR?MAIN?INIT", "0301"}, {"?PR?", "0101"},  // not a whole name: the first segment whose name holds it
      {"INIT", "0301"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Resolve({ListingRow("----", "", 1, "        RSEG    " + c.name), code})[1].substr(0, 4),
              c.address);
  }
}

}  // namespace
