#pragma once
// One or more rows of cells that a view fills before writing them out.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen_buffer.h"

namespace ui {

class TDrawBuffer {
 public:
  explicit TDrawBuffer(int width = 256) : cells_(static_cast<std::size_t>(width)) {}

  int Width() const { return static_cast<int>(cells_.size()); }
  const platform::Cell* Data() const { return cells_.data(); }
  platform::Cell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }

  // Fills count cells from x; attr 0 keeps the attributes that are there.
  void MoveChar(int x, std::uint8_t ch, std::uint8_t attr, int count);
  // Writes text from x; attr 0 keeps the attributes. Returns cells written.
  int MoveStr(int x, std::string_view text, std::uint8_t attr);
  // Writes text whose parts between '~' take the high byte of attrPair, the
  // rest the low byte; the tildes are not shown. Returns cells written.
  int MoveCStr(int x, std::string_view text, std::uint16_t attrPair);
  void PutAttribute(int x, std::uint8_t attr);
  void PutChar(int x, std::uint8_t ch);

 private:
  bool InRange(int x) const { return x >= 0 && x < Width(); }
  std::vector<platform::Cell> cells_;
};

// Length of a text as shown, without the '~' marks.
int CStrLen(std::string_view text);

}  // namespace ui
