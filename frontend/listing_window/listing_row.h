#pragma once
// How one row of a listing view looks: which colours a line takes as the
// cursor, start or break line, and what text it shows. The listing's first
// 29 columns (address, object bytes, line number) are never shown in a row;
// the cursor line shows its address and bytes in the window's frame instead.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/program/listings/listing_line.h"
#include "ui/draw_buffer.h"

namespace frontend {

inline constexpr int kListingSourceColumn = 29;  // 0-based: the source starts at column 30

inline constexpr std::uint8_t kCursorActiveAttr = 0x1E;  // yellow on blue
inline constexpr std::uint8_t kLineAttr = 0x70;          // black on light grey
inline constexpr std::uint8_t kValuesAttr = 0x7F;        // white on light grey
inline constexpr std::uint8_t kBreakLineAttr = 0x47;
inline constexpr std::uint8_t kStartLineAttr = 0x07;
inline constexpr std::uint8_t kFrameAddressAttr = 0x7F;

// True for a code line whose address (its first four characters) is text.
bool LineAddressIs(const core::TListingLine& line, std::string_view text);

// The three address texts a row's colours depend on: the line's own address
// is compared with the start and break texts. Start wins over break.
struct TRowMarks {
  std::string_view start;
  std::string_view brk;
};

enum class TRowKind { Other, Cursor };

struct TRowLook {
  std::uint8_t textAttr;
  std::uint8_t valuesAttr;  // also the rest of the row
};

// normalAttr is the view's normal colour, which the cursor line of an
// inactive window takes.
TRowLook ListingRowLook(const core::TListingLine& line, TRowKind kind, bool windowActive, const TRowMarks& marks,
                        std::uint8_t normalAttr);

struct TPaintedRow {
  ui::TDrawBuffer cells;
  // Cursor row only: the view column where the operand edit line begins,
  // just after the comment mark (or after the text when it has none).
  int editColumn = 0;
};

// An assembler line's source ends at its comment mark, where the values
// take over; a C line has no such mark and is shown whole.
enum class TSourceText { Assembler, C };

// Paints row cells of width cells for line, the view scrolled hOffset
// columns to the right. An Other row shows the line's value text after it,
// highlighted; the cursor row shows the source alone (the edit line covers
// the rest).
TPaintedRow PaintListingRow(const core::TListingLine& line, TRowKind kind, bool windowActive,
                            const TRowMarks& marks, int hOffset, int width, std::uint8_t normalAttr,
                            TSourceText sourceText = TSourceText::Assembler);

// The 13 frame cells of the active window's cursor line: a blank and the
// line's first 12 characters (address and object bytes).
std::string FrameAddressText(const core::TListingLine& line);

}  // namespace frontend
