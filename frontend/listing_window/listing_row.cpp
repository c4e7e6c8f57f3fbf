#include "frontend/listing_window/listing_row.h"

namespace frontend {

namespace {

constexpr std::size_t kAddressLength = 4;
constexpr std::size_t kFrameTextLength = 12;
constexpr std::size_t kValuesTab = 8;
constexpr std::string_view kValuesGap = "    ";

std::string_view ShownPart(const core::TListingLine& line, int hOffset) {
  const std::size_t skip = static_cast<std::size_t>(kListingSourceColumn + hOffset);
  const std::string_view text = line.Text;
  return skip < text.size() ? text.substr(skip) : std::string_view{};
}

// Where the source ends and the values begin: just after the comment mark,
// or at the end of the text.
std::size_t SourceEnd(std::string_view shown, TSourceText sourceText) {
  if (sourceText == TSourceText::C) return shown.size();
  const std::size_t semicolon = shown.find(';');
  return semicolon == std::string_view::npos ? shown.size() : semicolon + 1;
}

void Paint(ui::TDrawBuffer& cells, int x, std::string_view text, std::uint8_t attr) {
  // Cell by cell: a tilde or any other character in the source is shown as
  // it stands, never taken for a colour switch.
  for (char c : text) {
    if (x >= cells.Width()) return;
    cells.PutChar(x, static_cast<std::uint8_t>(c));
    cells.PutAttribute(x, attr);
    ++x;
  }
}

}  // namespace

bool LineAddressIs(const core::TListingLine& line, std::string_view text) {
  return !text.empty() && line.IsCode() && std::string_view(line.Text).substr(0, kAddressLength) == text;
}

TRowLook ListingRowLook(const core::TListingLine& line, TRowKind kind, bool windowActive, const TRowMarks& marks,
                        std::uint8_t normalAttr) {
  TRowLook look = kind == TRowKind::Cursor ? TRowLook{windowActive ? kCursorActiveAttr : normalAttr,
                                                      windowActive ? kCursorActiveAttr : normalAttr}
                                           : TRowLook{kLineAttr, kValuesAttr};
  if (LineAddressIs(line, marks.brk)) look = {kBreakLineAttr, kBreakLineAttr};
  if (LineAddressIs(line, marks.start)) look = {kStartLineAttr, kStartLineAttr};
  return look;
}

TPaintedRow PaintListingRow(const core::TListingLine& line, TRowKind kind, bool windowActive,
                            const TRowMarks& marks, int hOffset, int width, std::uint8_t normalAttr,
                            TSourceText sourceText) {
  const TRowLook look = ListingRowLook(line, kind, windowActive, marks, normalAttr);
  const std::string_view shown = ShownPart(line, hOffset);
  const std::size_t sourceEnd = SourceEnd(shown, sourceText);
  TPaintedRow row{ui::TDrawBuffer(width), static_cast<int>(sourceEnd)};
  if (kind == TRowKind::Cursor) {
    row.cells.MoveChar(0, ' ', look.textAttr, width);
    Paint(row.cells, 0, shown, look.textAttr);
    return row;
  }
  row.cells.MoveChar(0, ' ', look.valuesAttr, width);
  if (!line.Values) {
    Paint(row.cells, 0, shown, look.textAttr);
    Paint(row.cells, static_cast<int>(shown.size()), kValuesGap, look.textAttr);
    return row;
  }
  const std::string_view source = shown.substr(0, sourceEnd);
  Paint(row.cells, 0, source, look.textAttr);
  const std::size_t padded = (source.size() + kValuesTab - 1) / kValuesTab * kValuesTab;
  Paint(row.cells, static_cast<int>(source.size()), std::string(padded - source.size(), ' '), look.textAttr);
  std::string values(kValuesGap);
  values += *line.Values;
  Paint(row.cells, static_cast<int>(padded), values, look.valuesAttr);
  return row;
}

std::string FrameAddressText(const core::TListingLine& line) {
  std::string text = " ";
  text += std::string_view(line.Text).substr(0, kFrameTextLength);
  return text;
}

}  // namespace frontend
