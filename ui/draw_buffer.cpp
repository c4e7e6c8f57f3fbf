#include "ui/draw_buffer.h"

namespace ui {

void TDrawBuffer::MoveChar(int x, std::uint8_t ch, std::uint8_t attr, int count) {
  for (int i = 0; i < count; ++i) {
    if (!InRange(x + i)) continue;
    auto& cell = cells_[static_cast<std::size_t>(x + i)];
    cell.ch = ch;
    if (attr != 0) cell.attr = attr;
  }
}

int TDrawBuffer::MoveStr(int x, std::string_view text, std::uint8_t attr) {
  int written = 0;
  for (char c : text) {
    if (InRange(x + written)) {
      auto& cell = cells_[static_cast<std::size_t>(x + written)];
      cell.ch = static_cast<std::uint8_t>(c);
      if (attr != 0) cell.attr = attr;
    }
    ++written;
  }
  return written;
}

int TDrawBuffer::MoveCStr(int x, std::string_view text, std::uint16_t attrPair) {
  bool high = false;
  int written = 0;
  for (char c : text) {
    if (c == '~') {
      high = !high;
      continue;
    }
    if (InRange(x + written)) {
      auto& cell = cells_[static_cast<std::size_t>(x + written)];
      cell.ch = static_cast<std::uint8_t>(c);
      cell.attr = static_cast<std::uint8_t>(high ? attrPair >> 8 : attrPair & 0xFF);
    }
    ++written;
  }
  return written;
}

void TDrawBuffer::PutAttribute(int x, std::uint8_t attr) {
  if (InRange(x)) cells_[static_cast<std::size_t>(x)].attr = attr;
}

void TDrawBuffer::PutChar(int x, std::uint8_t ch) {
  if (InRange(x)) cells_[static_cast<std::size_t>(x)].ch = ch;
}

int CStrLen(std::string_view text) {
  int n = 0;
  for (char c : text)
    if (c != '~') ++n;
  return n;
}

}  // namespace ui
