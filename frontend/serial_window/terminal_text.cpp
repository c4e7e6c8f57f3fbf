#include "frontend/serial_window/terminal_text.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace frontend {

namespace {

constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kDelete = 0x7F;
constexpr int kTabStop = 8;

bool Printable(std::uint8_t byte) { return byte >= 0x20 && byte != kDelete; }

}  // namespace

TTerminalText::TTerminalText(int width, std::size_t capacity)
    : width_(std::max(width, 1)), capacity_(std::max<std::size_t>(capacity, 1)), rows_(1) {}

// The last line's rows before the cursor's are full, so the cursor's place
// in the line is its column plus the old width for each of them.
void TTerminalText::SetWidth(int width) {
  width = std::max(width, 1);
  if (width == width_) return;
  int cursorOffset = column_;
  for (auto row = std::next(rows_.rbegin()); row != rows_.rend() && row->wraps; ++row)
    cursorOffset += width_;
  std::vector<std::string> lines(1);
  for (const TRow& row : rows_) {
    lines.back() += row.text;
    if (!row.wraps) lines.emplace_back();
  }
  lines.pop_back();
  rows_.clear();
  const auto chunk = static_cast<std::size_t>(width);
  for (const std::string& line : lines) {
    std::size_t at = 0;
    do {
      rows_.push_back({line.substr(at, chunk), line.size() - at > chunk});
      at += chunk;
    } while (at < line.size());
  }
  const auto lastRowStart = static_cast<int>((lines.back().size() - rows_.back().text.size()));
  column_ = std::clamp(cursorOffset - lastRowStart, 0, width);
  width_ = width;
  DropOldRows();
}

void TTerminalText::Put(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    if (Printable(byte)) {
      PutPrintable(static_cast<char>(byte));
      continue;
    }
    switch (byte) {
      case kCarriageReturn: column_ = 0; break;
      case kLineFeed: NewRow(); break;
      case kBackspace: column_ = std::max(std::min(column_, width_ - 1) - 1, 0); break;
      case kTab: column_ = std::min((column_ / kTabStop + 1) * kTabStop, width_ - 1); break;
      default: break;
    }
  }
}

void TTerminalText::PutPrintable(char ch) {
  if (column_ >= width_) {
    rows_.back().wraps = true;
    NewRow();
    column_ = 0;
  }
  std::string& row = rows_.back().text;
  const auto at = static_cast<std::size_t>(column_);
  if (row.size() <= at) row.resize(at + 1, ' ');
  row[at] = ch;
  ++column_;
}

void TTerminalText::NewRow() {
  rows_.emplace_back();
  DropOldRows();
}

void TTerminalText::DropOldRows() {
  while (rows_.size() > capacity_) {
    rows_.pop_front();
    ++dropped_;
  }
}

}  // namespace frontend
