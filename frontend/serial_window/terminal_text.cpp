#include "frontend/serial_window/terminal_text.h"

#include <algorithm>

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

void TTerminalText::SetWidth(int width) {
  width_ = std::max(width, 1);
  column_ = std::min(column_, width_);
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
    NewRow();
    column_ = 0;
  }
  std::string& row = rows_.back();
  const auto at = static_cast<std::size_t>(column_);
  if (row.size() <= at) row.resize(at + 1, ' ');
  row[at] = ch;
  ++column_;
}

void TTerminalText::NewRow() {
  rows_.emplace_back();
  if (rows_.size() <= capacity_) return;
  rows_.pop_front();
  ++dropped_;
}

}  // namespace frontend
