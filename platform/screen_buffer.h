#pragma once
// A text screen as the PC video adapter holds it: cells of one code page 866
// byte and one attribute byte (low nibble foreground, bits 4-6 background,
// bit 7 blink).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  void Resize(int width, int height);

  // Out-of-range positions read as a blank cell and ignore writes, so drawing
  // code may clip loosely.
  Cell At(int x, int y) const {
    return Contains(x, y) ? cells_[Index(x, y)] : Cell{};
  }
  void Put(int x, int y, Cell cell) {
    if (Contains(x, y)) cells_[Index(x, y)] = cell;
  }
  // Copies count cells into row y from column x on, clipped at the edges.
  void PutCells(int x, int y, const Cell* cells, int count);
  void Fill(Cell cell);
  // Writes code page 866 bytes from (x, y) to the right, clipped at the edge.
  void WriteText(int x, int y, std::string_view cp866, std::uint8_t attr);

  // Row y as code page 866 bytes, and the attributes of that row.
  std::string RowText(int y) const;
  std::vector<std::uint8_t> RowAttributes(int y) const;

 private:
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Of a cell that Contains.
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Cell> cells_;
};

}  // namespace platform
