// The colours and texts of a listing view's rows.
#include "frontend/listing_window/listing_row.h"

#include <gtest/gtest.h>

using namespace frontend;

namespace {

constexpr std::uint8_t kNormal = 0x30;  // stands for the view's normal colour
constexpr int kWidth = 40;

// A resolved code line at 003E: address and bytes, line number, source.
core::TListingLine CodeLine(std::string source, std::optional<std::string> values = std::nullopt) {
  core::TListingLine line("003E 120100           44     " + source);
  line.Values = std::move(values);
  return line;
}

std::string RowText(ui::TDrawBuffer& cells) {
  std::string text;
  for (int x = 0; x < cells.Width(); ++x) text += static_cast<char>(cells[x].ch);
  return text;
}

struct LookCase {
  const char* name;
  TRowKind kind;
  bool active;
  const char* start;
  const char* brk;
  std::uint8_t text;
  std::uint8_t values;
};

TEST(ListingRowLook, CursorStartAndBreakColours) {
  const LookCase cases[] = {
      {"other line", TRowKind::Other, true, "0000", "", 0x70, 0x7F},
      {"cursor, active window", TRowKind::Cursor, true, "0000", "", 0x1E, 0x1E},
      {"cursor, inactive window", TRowKind::Cursor, false, "0000", "", kNormal, kNormal},
      {"break line", TRowKind::Other, true, "0000", "003E", 0x47, 0x47},
      {"start line", TRowKind::Other, true, "003E", "", 0x07, 0x07},
      {"start and break: start wins", TRowKind::Other, true, "003E", "003E", 0x07, 0x07},
      {"break line under the cursor", TRowKind::Cursor, true, "0000", "003E", 0x47, 0x47},
      {"start line under the cursor", TRowKind::Cursor, false, "003E", "", 0x07, 0x07},
      {"other address texts", TRowKind::Other, true, "003F", "003D", 0x70, 0x7F},
  };
  const core::TListingLine line = CodeLine("LCALL   FILLBUF");
  for (const LookCase& c : cases) {
    const TRowLook look = ListingRowLook(line, c.kind, c.active, {c.start, c.brk}, kNormal);
    EXPECT_EQ(look.textAttr, c.text) << c.name;
    EXPECT_EQ(look.valuesAttr, c.values) << c.name;
  }
}

TEST(ListingRowLook, NonCodeLinesAreNeverStartOrBreak) {
  const core::TListingLine line("===========           44             RSEG    ?PR?BUFFER");
  const TRowLook look = ListingRowLook(line, TRowKind::Other, true, {"====", "===="}, kNormal);
  EXPECT_EQ(look.textAttr, 0x70);
}

struct PaintCase {
  const char* name;
  std::string source;
  std::optional<std::string> values;
  int hOffset;
  std::string shown;  // the row's text, trailing blanks cut
  int valuesColumn;   // first highlighted cell; -1: none before the blanks
};

TEST(PaintListingRow, SourceFromColumn30WithValuesHighlighted) {
  const PaintCase cases[] = {
      {"no values: four blanks after the text", "MOV     TOTAL,R7", std::nullopt, 0, "MOV     TOTAL,R7", 20},
      {"values after a tab stop", "MOV     TOTAL,R7", "TOTAL=00  R7=00  ", 0,
       "MOV     TOTAL,R7    TOTAL=00  R7=00", 16},
      {"values replace the comment", "MOV     TOTAL,R7   ; keep it", "TOTAL=05  ", 0,
       "MOV     TOTAL,R7   ;        TOTAL=05", 24},
      {"source already on a tab stop", "CLR     A",
       std::string("\x0F"
                   "A=00  "),
       0,
       "CLR     A           \x0F"
       "A=00",
       16},
      {"horizontal offset", "MOV     TOTAL,R7", std::nullopt, 4, "    TOTAL,R7", 16},
      {"a tilde is only a character", "MOV     A,#'~'  ; ~x~", "A=7E  ", 0,
       "MOV     A,#'~'  ;           A=7E", 24},
  };
  for (const PaintCase& c : cases) {
    TPaintedRow row = PaintListingRow(CodeLine(c.source, c.values), TRowKind::Other, true, {"0000", ""},
                                      c.hOffset, kWidth, kNormal);
    std::string text = RowText(row.cells);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, c.shown) << c.name;
    ui::TDrawBuffer& cells = row.cells;
    EXPECT_EQ(cells[0].attr, 0x70) << c.name;
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t expected = x < c.valuesColumn ? 0x70 : 0x7F;
      ASSERT_EQ(cells[x].attr, expected) << c.name << " at column " << x;
    }
  }
}

TEST(PaintListingRow, CursorRowShowsSourceAloneAndPlacesTheEditLine) {
  const core::TListingLine withComment = CodeLine("MOV     TOTAL,R7   ; keep it", "TOTAL=05  ");
  TPaintedRow row = PaintListingRow(withComment, TRowKind::Cursor, true, {"0000", ""}, 0, kWidth, kNormal);
  EXPECT_EQ(RowText(row.cells).substr(0, 28), "MOV     TOTAL,R7   ; keep it");
  EXPECT_EQ(row.editColumn, 20);  // just after the comment mark
  for (int x = 0; x < kWidth; ++x) ASSERT_EQ(row.cells[x].attr, 0x1E) << x;

  row = PaintListingRow(CodeLine("CLR     A"), TRowKind::Cursor, true, {"0000", ""}, 0, kWidth, kNormal);
  EXPECT_EQ(row.editColumn, 9);  // after the text
}

TEST(PaintListingRow, ACLineIsShownWholeSemicolonsAndAll) {
  const std::string loop = "for (i = 0; i < NSAMP; i++) {";
  TPaintedRow row =
      PaintListingRow(CodeLine(loop), TRowKind::Cursor, true, {"0000", ""}, 0, kWidth, kNormal, TSourceText::C);
  EXPECT_EQ(row.editColumn, static_cast<int>(loop.size()));
  const std::string reload = "TH1 = 0xFD; /* 9600 */";
  row = PaintListingRow(CodeLine(reload, "TH1=FD  "), TRowKind::Other, true, {"0000", ""}, 0, kWidth, kNormal,
                        TSourceText::C);
  std::string text = RowText(row.cells);
  text.erase(text.find_last_not_of(' ') + 1);
  EXPECT_EQ(text, reload + "      TH1=FD");
}

TEST(FrameAddressText, BlankThenAddressAndBytes) {
  EXPECT_EQ(FrameAddressText(CodeLine("LCALL   FILLBUF")), " 003E 120100 ");
}

}  // namespace
