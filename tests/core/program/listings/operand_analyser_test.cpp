/*
 * Runs single listing rows through AnalyseOperands and compares the operand items it attaches to
 * the line. The object bytes decide an item's kind and address, while its name comes from the
 * source text, so each case supplies both. Analyse reduces the result to plain values that can be
 * compared and printed.
 */
#include "core/program/listings/operand_analyser.h"

#include <gtest/gtest.h>

#include "tests/frontend/listing/listing_rows.h"


namespace {

// Holds just the fields under test, with a default comparison so that whole vectors can be
// matched.
struct Item {
  std::string name;
  std::uint16_t kind;
  std::uint16_t addr;
  bool operator==(const Item&) const = default;
};

// GoogleTest finds this by its name and argument type, and failures then show kind and address in
// hexadecimal, as the cases write them.
void PrintTo(const Item& item, std::ostream* out) {
  *out << item.name << " kind " << std::hex << item.kind << " addr " << item.addr;
}

// An empty optional means that the line got no operand list at all, which is different from an
// empty list.
std::optional<std::vector<Item>> Analyse(const std::string& text) {
  std::vector<core::TListingLine> lines;
  lines.emplace_back(text);
  core::AnalyseOperands(lines);
  if (!lines[0].Operands) return std::nullopt;
  std::vector<Item> items;
  for (const core::TOperandItem& item : *lines[0].Operands) items.push_back({item.Name, item.Kind, item.Addr});
  return items;
}

using Items = std::vector<Item>;

// A bare number gets a prefix, D: for a direct address or B: for a bit, while a symbol keeps its
// spelling. Immediates and jump targets give no item. PUSH and POP add SP, and AB becomes two
// items. For bit 0FH the address 0x8021 holds byte 21h below and the mask 80h above.
TEST(AnalyseOperands, NamesTheOperandsAsTheSourceWritesThem) {
  struct Case {
    std::string object;
    std::string source;
    std::optional<Items> items;
  };
  const Case cases[] = {
      {"E508", "        MOV     A,08H", Items{{"A=", 0x8105, 0xE0}, {"D:08H=", 0x0106, 0x08}}},
      {"E508", "        mov     a, counter      ;  A := counter",
       Items{{"a=", 0x8105, 0xE0}, {"counter=", 0x0106, 0x08}}},
      {"A4", "        MUL     AB", Items{{"A=", 0xB105, 0xE0}, {"B=", 0xB105, 0xF0}}},
      {"84", "        DIV     AB", Items{{"A=", 0xB105, 0xE0}, {"B=", 0xB105, 0xF0}}},
      {"C0E0", "        PUSH    ACC", Items{{"ACC=", 0x1105, 0xE0}, {"SP=", 0x8105, 0x81}}},
      {"D030", "        POP     30H", Items{{"D:30H=", 0xA106, 0x30}, {"SP=", 0x8105, 0x81}}},
      {"E3", "        MOVX    A,@R1", Items{{"A=", 0x8105, 0xE0}, {"(P2+@R1)=", 0x628E, 1}}},
      {"F2", "        MOVX    @R0,A", Items{{"(P2+@R0)=", 0xE28E, 0}, {"A=", 0x0105, 0xE0}}},
      {"E0", "        MOVX    A,@DPTR", Items{{"A=", 0x8105, 0xE0}, {"@DPTR=", 0x0685, 0x82}}},
      {"83", "        MOVC    A,@A+PC", Items{{"A=", 0x8105, 0xE0}, {"@A+PC=", 0x5225, 0x0100}}},
      {"DFFE", "LOOP:   DJNZ    R7,LOOP", Items{{"R7=", 0x810E, 7}}},
      {"DFFE", "        LOOP:   DJNZ    R7,LOOP", Items{{"R7=", 0x810E, 7}}},
      {"DFFE", "        DJNZ    R7,LOOP", Items{{"R7=", 0x810E, 7}}},
      {"B4120A", "        CJNE    A,#12H,NEXT", Items{{"A=", 0x0105, 0xE0}}},
      {"D20F", "        SETB    0FH", Items{{"B:0FH=", 0x8102, 0x8021}}},
      {"7530AA", "        MOV     30H,#0AAH", Items{{"D:30H=", 0x8106, 0x30}}},
      {"8590A0", "        MOV     P2,P1", Items{{"P2=", 0x8105, 0xA0}, {"P1=", 0x0105, 0x90}}},
      {"7412", "        MOV     A,#12H", Items{{"A=", 0x8105, 0xE0}}},
      {"80FE", "        SJMP    $", std::nullopt},  // no decodable first operand
      {"00", "        NOP", std::nullopt},          // no operand at all
      {"1234", "        DW      1234H", std::nullopt},
      {"12", "TABLE:  DB      12H", std::nullopt},
      {"", "        DS      2", std::nullopt},
      {"E8", "        %DEBUG  MOV A,R0", std::nullopt},  // a macro call
      {"E8", "", std::nullopt},
      {"E8", "        MOV", std::nullopt},
      {"E8", "        ; MOV A,R0", std::nullopt},
      {"", "        MOV     A,R0", std::nullopt},  // no object bytes: nothing to decode
      {"", "        start:", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The row's address 0100 appears only in the item for @A+PC; the other items carry addresses
    // of registers or memory.
    EXPECT_EQ(Analyse(ListingRow("0100", c.object, 7, c.source)), c.items);
  }
}

TEST(AnalyseOperands, SkipsNonCodeLinesAndReadsOnlyTheSourceColumns) {
  EXPECT_EQ(Analyse("===========" + ListingRow("0100", "E8", 7, "        MOV     A,R0").substr(11)),
            std::nullopt);
  // The statement is read from column 30 for at most 100 characters.
  const std::string far = ListingRow("0100", "E8", 7, std::string(96, ' ') + "MOV A,R0");
  // 96 spaces leave room for "MOV " only, so the operands are cut off. With 90 spaces the
  // statement ends at character 98 and is read whole.
  EXPECT_EQ(Analyse(far), std::nullopt);
  const std::string near = ListingRow("0100", "E8", 7, std::string(90, ' ') + "MOV A,R0");
  EXPECT_EQ(Analyse(near), (Items{{"A=", 0x8105, 0xE0}, {"R0=", 0x010E, 0}}));
}

}  // namespace
