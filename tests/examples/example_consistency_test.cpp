// The bundled example program (examples/): its listings, link map and hex
// file must agree with one another, and the debugger's own readers must take
// them as they are meant: every code line at the address where the hex file
// holds its bytes, the relocatable code at the base the map gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/program/listings/address_resolver.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/symbols/link_map_reader.h"
#include "core/program/listings/operand_analyser.h"
#include "mcs51/hex_text.h"
#include "mcs51/upper_case.h"
#include "platform/files/text_file_reader.h"
#include "target/target.h"


namespace {

using Strings = std::vector<std::string>;
using CodeImage = std::map<std::uint16_t, std::uint8_t>;

const std::string kDirectory = "examples/";
const Strings kListings = {"MAIN.LST", "BUFFER.LST"};

Strings ReadLines(const std::string& name) {
  platform::TextFileReader reader(kDirectory + name);
  EXPECT_TRUE(reader.IsOpen()) << name;
  Strings lines;
  for (std::string line; reader.ReadLine(line);) lines.push_back(line);
  return lines;
}

bool IsHexDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'); }

bool IsHexText(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!IsHexDigit(c)) return false;
  return true;
}

unsigned HexValue(const std::string& text) { return static_cast<unsigned>(std::stoul(text, nullptr, 16)); }

// PROGRAM.HEX as OH writes it: upper-case data records, each with a correct
// checksum, and one end record as the last line.
CodeImage ReadHexImage() {
  CodeImage image;
  const Strings lines = ReadLines("PROGRAM.HEX");
  EXPECT_FALSE(lines.empty());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    SCOPED_TRACE("PROGRAM.HEX line " + std::to_string(i + 1) + ": " + line);
    if (line.size() < 11 || line[0] != ':' || !IsHexText(line.substr(1)) || line.size() % 2 == 0) {
      ADD_FAILURE() << "not an Intel HEX record";
      continue;
    }
    std::vector<unsigned> fields;
    for (std::size_t at = 1; at < line.size(); at += 2) fields.push_back(HexValue(line.substr(at, 2)));
    unsigned sum = 0;
    for (unsigned field : fields) sum += field;
    EXPECT_EQ(sum % 256, 0u) << "checksum";
    const unsigned count = fields[0];
    if (fields.size() != count + 5) {
      ADD_FAILURE() << "record length";
      continue;
    }
    const bool last = i + 1 == lines.size();
    EXPECT_EQ(fields[3], last ? 1u : 0u) << "record type";
    const unsigned address = fields[1] * 256 + fields[2];
    for (unsigned k = 0; k < count; ++k) {
      const auto at = static_cast<std::uint16_t>(address + k);
      EXPECT_EQ(image.count(at), 0u) << "address loaded twice";
      image[at] = static_cast<std::uint8_t>(fields[4 + k]);
    }
  }
  return image;
}

struct ListingCode {
  std::string moduleName;
  std::vector<core::TListingLine> lines;  // the code part, as the listing view keeps it
};

ListingCode ReadListingCode(const std::string& name) {
  core::TListingReader reader;
  for (const std::string& line : ReadLines(name)) reader.TakeLine(line);
  return {reader.Result().ModuleName, reader.Result().Lines};
}

core::TMapSymbolSets MapSetsFor(const std::string& moduleName) {
  core::TMapSymbolSets sets;
  EXPECT_FALSE(core::ReadLinkMap(kDirectory + "PROGRAM.MAP", moduleName, sets));
  return sets;
}

Strings Entries(const core::TSymbolSet& set) {
  Strings entries;
  for (const std::string& entry : set) entries.push_back(entry);
  return entries;
}

// A code line of a listing, read from the listing's columns: location in
// columns 1-4, object bytes from column 6, source from column 30.
struct CodeLine {
  std::size_t index;  // in the code part
  std::uint16_t address;
  std::string objectBytes;
  std::string source;
};

std::string WordAfter(const std::string& upper, const std::string& keyword) {
  const std::size_t at = upper.find(" " + keyword + " ");
  if (at == std::string::npos) return {};
  const std::size_t start = upper.find_first_not_of(' ', at + keyword.size() + 2);
  if (start == std::string::npos) return {};
  return upper.substr(start, upper.find(' ', start) - start);
}

// The base of a relocatable code segment: the map entry that names exactly
// this segment, so the lookup does not depend on how the debugger scans names.
std::optional<std::uint16_t> SegmentBase(const core::TSymbolSet& codeSegments, const std::string& segment) {
  for (const std::string& entry : Entries(codeSegments))
    if (entry.size() > 10 && entry.substr(10) == segment) return static_cast<std::uint16_t>(HexValue(entry.substr(2, 4)));
  return std::nullopt;
}

// Walks the segment selections (CSEG, RSEG and the data segments) the way
// the listing's layout defines them and returns the lines that hold code.
std::vector<CodeLine> CodeLinesOf(const ListingCode& listing, const core::TSymbolSet& codeSegments) {
  std::vector<CodeLine> code;
  bool inCode = true;  // code before any selection is absolute
  std::uint16_t base = 0;
  for (std::size_t i = 0; i < listing.lines.size(); ++i) {
    const std::string& text = listing.lines[i].Text;
    const std::string upper = mcs51::UpperCase(text);
    if (text.empty()) continue;
    if (text[0] == '-') {
      const std::string segment = WordAfter(upper, "RSEG");
      const std::optional<std::uint16_t> relocated = segment.empty() ? std::nullopt : SegmentBase(codeSegments, segment);
      inCode = upper.find(" CSEG ") != std::string::npos || relocated.has_value();
      base = relocated.value_or(0);
      continue;
    }
    if (!IsHexDigit(text[0]) || !inCode || upper.find(" ORG ") != std::string::npos) continue;
    const std::string location = text.substr(0, 4);
    EXPECT_TRUE(IsHexText(location) && text.size() > 5 && text[4] == ' ') << "location column: " << text;
    if (!IsHexText(location)) continue;
    const std::string object = text.size() > 5 ? text.substr(5, text.find(' ', 5) - 5) : "";
    code.push_back({i, static_cast<std::uint16_t>(HexValue(location) + base), object,
                    text.size() >= 30 ? text.substr(29) : ""});
  }
  return code;
}

class ExampleProgram : public ::testing::Test {
 protected:
  CodeImage image = ReadHexImage();
};

// The listing lines of a module as the listing view holds them after loading.
std::vector<core::TListingLine> LoadedListing(const std::string& name, TTarget& target) {
  ListingCode listing = ReadListingCode(name);
  core::ResolveAddresses(listing.lines, MapSetsFor(listing.moduleName).CodeSegments, target);
  core::AnalyseOperands(listing.lines);
  return listing.lines;
}

TEST_F(ExampleProgram, EveryCodeLineShowsTheBytesTheHexFileHoldsAtItsAddress) {
  std::set<std::uint16_t> shown;
  for (const std::string& name : kListings) {
    SCOPED_TRACE(name);
    const ListingCode listing = ReadListingCode(name);
    const std::vector<CodeLine> code = CodeLinesOf(listing, MapSetsFor(listing.moduleName).CodeSegments);
    std::size_t linesWithBytes = 0;
    for (const CodeLine& line : code) {
      SCOPED_TRACE(listing.lines[line.index].Text);
      EXPECT_EQ(line.objectBytes.size() % 2, 0u);
      EXPECT_TRUE(line.objectBytes.empty() || IsHexText(line.objectBytes));
      for (std::size_t k = 0; k + 1 < line.objectBytes.size(); k += 2) {
        const auto address = static_cast<std::uint16_t>(line.address + k / 2);
        const auto byte = static_cast<std::uint8_t>(HexValue(line.objectBytes.substr(k, 2)));
        ASSERT_EQ(image.count(address), 1u) << "address " << mcs51::HexWordText(address) << " is not in the hex file";
        EXPECT_EQ(image.at(address), byte) << "at " << mcs51::HexWordText(address);
        EXPECT_TRUE(shown.insert(address).second) << "two lines show the byte at " << mcs51::HexWordText(address);
      }
      if (!line.objectBytes.empty()) ++linesWithBytes;
    }
    EXPECT_GE(linesWithBytes, 20u);
  }
  // ... and the hex file holds nothing that no listing line shows.
  for (const auto& [address, byte] : image) EXPECT_EQ(shown.count(address), 1u) << "unlisted byte at " << mcs51::HexWordText(address);
}

TEST_F(ExampleProgram, DebuggerResolvesEveryCodeLineToItsAbsoluteAddress) {
  TTarget target{TargetHost{}};
  for (const std::string& line : ReadLines("PROGRAM.HEX")) target.LoadHexLine(line);
  for (const std::string& name : kListings) {
    SCOPED_TRACE(name);
    ListingCode listing = ReadListingCode(name);
    const core::TMapSymbolSets sets = MapSetsFor(listing.moduleName);
    const std::vector<CodeLine> code = CodeLinesOf(listing, sets.CodeSegments);
    const std::vector<core::TListingLine> original = listing.lines;
    core::ResolveAddresses(listing.lines, sets.CodeSegments, target);
    std::size_t next = 0;
    for (std::size_t i = 0; i < listing.lines.size(); ++i) {
      const std::string& before = original[i].Text;
      const std::string& after = listing.lines[i].Text;
      SCOPED_TRACE(before);
      ASSERT_EQ(after.size(), before.size());
      if (next < code.size() && code[next].index == i) {
        // The address in columns 1-4; the object bytes from code memory are the listed ones.
        EXPECT_EQ(after.substr(0, 4), mcs51::HexWordText(code[next].address));
        EXPECT_EQ(after.substr(4), before.substr(4));
        ++next;
      } else {
        EXPECT_EQ(after.substr(0, 11), std::string(std::min<std::size_t>(11, after.size()), '='));
      }
    }
  }
}

TEST_F(ExampleProgram, ListingsNameTheirModulesAndTheMapPlacesTheRelocatableCode) {
  const ListingCode main = ReadListingCode("MAIN.LST");
  const ListingCode buffer = ReadListingCode("BUFFER.LST");
  EXPECT_EQ(main.moduleName, "MAIN");
  EXPECT_EQ(buffer.moduleName, "BUFFER");
  // MAIN is absolute code only; BUFFER's code is the segment ?PR?BUFFER.
  EXPECT_EQ(Entries(MapSetsFor("MAIN").CodeSegments), Strings{});
  EXPECT_EQ(Entries(MapSetsFor("BUFFER").CodeSegments), Strings{"C:0100H   ?PR?BUFFER"});
  std::size_t relocatableSelections = 0;
  for (const core::TListingLine& line : buffer.lines)
    if (line.Text[0] == '-' && WordAfter(mcs51::UpperCase(line.Text), "RSEG") == "?PR?BUFFER") ++relocatableSelections;
  EXPECT_EQ(relocatableSelections, 1u);
}

// Every code symbol of the map is the address of a listing line with that
// label. The assembler module keeps all its labels in the map; the compiler
// module only its procedures, not the labels the compiler made up.
TEST_F(ExampleProgram, MapCodeSymbolsAreTheAddressesOfTheLabelledLines) {
  std::map<std::string, std::string> labelled, labelledInMain;  // name -> address text
  for (const std::string& name : kListings) {
    const ListingCode listing = ReadListingCode(name);
    for (const CodeLine& line : CodeLinesOf(listing, MapSetsFor(listing.moduleName).CodeSegments)) {
      const std::size_t colon = line.source.find(':');
      if (line.source.empty() || line.source[0] == ' ' || colon == std::string::npos) continue;
      const std::string label = mcs51::UpperCase(line.source.substr(0, colon));
      labelled[label] = mcs51::HexWordText(line.address);
      if (listing.moduleName == "MAIN") labelledInMain[label] = mcs51::HexWordText(line.address);
    }
  }
  std::map<std::string, std::string> mapped;
  for (const std::string& line : ReadLines("PROGRAM.MAP")) {
    if (line.size() <= 30 || line.compare(0, 2, "C:") != 0) continue;
    const std::string kind = line.substr(15, 6);
    if (kind != "PUBLIC" && kind != "SYMBOL") continue;
    mapped[line.substr(30)] = line.substr(2, 4);
    SCOPED_TRACE(line);
    ASSERT_EQ(labelled.count(line.substr(30)), 1u);
    EXPECT_EQ(labelled[line.substr(30)], line.substr(2, 4));
  }
  for (const auto& [label, address] : labelledInMain) EXPECT_EQ(mapped[label], address) << label;
  EXPECT_EQ(mapped["FILLBUF"], "0100");
}

// The symbol table lines follow the map's columns: value in 1-9, the kind
// between blanks from column 15, the name from column 31; and every module
// section opens and closes with its module's name.
TEST_F(ExampleProgram, MapSymbolLinesKeepTheirColumns) {
  const std::set<std::string> kinds = {"MODULE", "ENDMOD", "SEGMENT", "PUBLIC", "SYMBOL", "PROC", "ENDPROC", "LINE#"};
  std::string openModule;
  Strings modules;
  std::size_t typedLines = 0;
  for (const std::string& line : ReadLines("PROGRAM.MAP")) {
    const bool typed = line.size() > 1 && line[1] == ':';
    const bool untyped = line.compare(0, 7, "-------") == 0;
    if (!typed && !untyped) continue;
    SCOPED_TRACE(line);
    ASSERT_GT(line.size(), 30u);
    if (typed) {
      ++typedLines;
      EXPECT_NE(std::string("CDIBXN").find(line[0]), std::string::npos);
      EXPECT_TRUE(IsHexText(line.substr(2, 4)));
      EXPECT_EQ(line[6], 'H');
      const std::string rest = line.substr(7, 2);
      if (line[0] == 'B')
        EXPECT_TRUE(rest[0] == '.' && rest[1] >= '0' && rest[1] <= '7');
      else
        EXPECT_EQ(rest, "  ");
      EXPECT_FALSE(openModule.empty()) << "typed line outside a module section";
    }
    EXPECT_EQ(line.substr(9, 6), std::string(6, ' '));
    const std::string kind = line.substr(15, line.find(' ', 15) - 15);
    EXPECT_EQ(kinds.count(kind), 1u) << kind;
    EXPECT_EQ(line.substr(15 + kind.size(), 30 - 15 - kind.size()), std::string(30 - 15 - kind.size(), ' '));
    const std::string name = line.substr(30);
    EXPECT_TRUE(!name.empty() && name.size() <= 32 && name.find(' ') == std::string::npos) << name;
    if (kind == "MODULE") {
      EXPECT_TRUE(openModule.empty());
      openModule = name;
      modules.push_back(name);
    } else if (kind == "ENDMOD") {
      EXPECT_EQ(name, openModule);
      openModule.clear();
    }
  }
  EXPECT_TRUE(openModule.empty());
  EXPECT_EQ(modules, (Strings{"MAIN", "BUFFER"}));
  EXPECT_GE(typedLines, 30u);
}

// What a listing window on each module offers as pick lists: its own
// symbols, and only the public ones of the other module.
TEST_F(ExampleProgram, EachModuleSeesItsOwnSymbolsAndThePublicOnesOfTheOther) {
  struct Case {
    std::string module;
    Strings data, bits, sfr, sfrBits, xdata;
  };
  const Case cases[] = {
      {"MAIN",
       {"D:0008H   PASS", "D:0020H   FLAGS", "D:0030H   TICKS", "D:0031H   TOTAL", "D:0032H   LIT",
        "I:0040H   STACK"},
       {"B:0020H.0 BUSY", "B:0021H.0 FULL"},
       {"D:0090H   LAMPS"},
       {"B:0090H.0 LED"},
       {"X:0100H   XBUF", "X:0110H   XCOPY"}},
      {"BUFFER",
       {"D:0008H   ?DT?BUFFER", "D:0008H   PASS", "D:0009H   N", "D:000AH   K", "D:000BH   SUM",
        "D:0030H   TICKS", "D:0031H   TOTAL"},
       {"B:0020H.0 BUSY", "B:0021H.0 ?BI?BUFFER", "B:0021H.0 FULL"},
       {},
       {},
       {"X:0100H   ?XD?BUFFER", "X:0100H   XBUF", "X:0110H   XCOPY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module);
    const core::TMapSymbolSets sets = MapSetsFor(c.module);
    EXPECT_EQ(Entries(sets.DataSymbols), c.data);
    EXPECT_EQ(Entries(sets.BitSymbols), c.bits);
    EXPECT_EQ(Entries(sets.SfrSymbols), c.sfr);
    EXPECT_EQ(Entries(sets.SfrBitSymbols), c.sfrBits);
    EXPECT_EQ(Entries(sets.XdataSymbols), c.xdata);
  }
}

// The example exercises the operand kinds a new user should see: data
// variables, bits of the bit-addressable RAM and of an SFR, MOVX through DPTR
// and through R0/R1 with P2, registers.
TEST_F(ExampleProgram, InstructionsOfTheExampleGetTheirOperandItems) {
  struct Case {
    std::string listing;
    std::string source;  // from column 30, up to the end of the line
    Strings items;
  };
  const Case cases[] = {
      {"MAIN.LST", "MAINLP: INC     TICKS", {"TICKS="}},
      {"MAIN.LST", "COPYBUF: SETB   BUSY", {"BUSY="}},
      {"MAIN.LST", "        CPL     LED", {"LED="}},
      {"MAIN.LST", "COPY1:  MOVX    A,@R0", {"A=", "(P2+@R0)="}},
      {"MAIN.LST", "        MOVX    @R1,A", {"(P2+@R1)=", "A="}},
      {"MAIN.LST", "        MOV     TOTAL,R7", {"TOTAL=", "R7="}},
      {"BUFFER.LST", "        MOVX    @DPTR,A", {"@DPTR=", "A="}},
      {"BUFFER.LST", "        MOVX    A,@DPTR", {"A=", "@DPTR="}},
      {"BUFFER.LST", "        SETB    FULL", {"FULL="}},
      {"BUFFER.LST", "FILLBUF: INC    PASS", {"PASS="}},
  };
  TTarget target{TargetHost{}};
  for (const std::string& line : ReadLines("PROGRAM.HEX")) target.LoadHexLine(line);
  std::map<std::string, std::vector<core::TListingLine>> loaded;
  for (const std::string& name : kListings) loaded.emplace(name, LoadedListing(name, target));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listing + ": " + c.source);
    const std::vector<core::TListingLine>& lines = loaded.at(c.listing);
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const core::TListingLine& l) {
      return l.IsCode() && l.Text.size() >= 30 && l.Text.substr(29) == c.source;
    });
    ASSERT_NE(line, lines.end());
    Strings names;
    if (line->Operands)
      for (const core::TOperandItem& item : *line->Operands) names.push_back(item.Name);
    EXPECT_EQ(names, c.items);
  }
}

// An instruction the READMEs quote (`MOV TOTAL,R7`, `RESET: MOV PSW,#0`)
// is one a reader finds in a listing, blanks aside.
TEST(ExampleReadmes, QuoteOnlyInstructionsTheListingsHold) {
  const std::set<std::string> mnemonics = {
      "ACALL", "ADD", "ADDC", "AJMP", "ANL",  "CJNE", "CLR",  "CPL",  "DEC",  "DJNZ",
      "INC",   "JB",  "JC",   "JNB",  "JNC",  "JNZ",  "JZ",   "LCALL", "LJMP", "MOV",
      "MOVC",  "MOVX", "NOP", "ORL",  "POP",  "PUSH", "RET",  "RETI", "SETB", "SJMP",
      "SUBB",  "XCH", "XRL"};
  const auto words = [](const std::string& text) {
    Strings result;
    std::string word;
    for (const char c : text + " ") {
      if (c != ' ' && c != '\t') {
        word += c;
      } else if (!word.empty()) {
        result.push_back(word);
        word.clear();
      }
    }
    return result;
  };
  const auto joined = [](const Strings& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
  };
  Strings listingLines;
  for (const std::string& name : kListings)
    for (const std::string& line : ReadLines(name)) listingLines.push_back(joined(words(line)));
  for (const std::string readme : {"../README.md", "README.md"}) {
    for (const std::string& line : ReadLines(readme)) {
      for (std::size_t open = line.find('`'); open != std::string::npos;
           open = line.find('`', open + 1)) {
        const std::size_t close = line.find('`', open + 1);
        if (close == std::string::npos) break;
        const Strings quoted = words(line.substr(open + 1, close - open - 1));
        open = close;
        if (quoted.size() < 2) continue;
        const std::string& mnemonic = quoted[0].ends_with(':') ? quoted[1] : quoted[0];
        if (!mnemonics.contains(mnemonic)) continue;
        const std::string instruction = joined(quoted);
        EXPECT_TRUE(std::any_of(listingLines.begin(), listingLines.end(),
                                [&](const std::string& listed) {
                                  return listed.find(instruction) != std::string::npos;
                                }))
            << readme << " quotes `" << instruction << "`";
      }
    }
  }
}

}  // namespace
