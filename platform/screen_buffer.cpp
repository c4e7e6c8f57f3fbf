#include "platform/screen_buffer.h"

#include <algorithm>

namespace platform {

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void ScreenBuffer::Resize(int width, int height) {
  ScreenBuffer resized(width, height);
  for (int y = 0; y < std::min(height_, resized.height_); ++y)
    for (int x = 0; x < std::min(width_, resized.width_); ++x)
      resized.Put(x, y, At(x, y));
  *this = std::move(resized);
}

void ScreenBuffer::PutCells(int x, int y, const Cell* cells, int count) {
  if (y < 0 || y >= height_) return;
  const int from = std::max(0, -x);
  const int to = std::min(count, width_ - x);
  if (from < to) std::copy(cells + from, cells + to, cells_.begin() + static_cast<std::ptrdiff_t>(Index(x + from, y)));
}

void ScreenBuffer::Fill(Cell cell) { std::fill(cells_.begin(), cells_.end(), cell); }

void ScreenBuffer::WriteText(int x, int y, std::string_view cp866, std::uint8_t attr) {
  for (char c : cp866) Put(x++, y, Cell{static_cast<std::uint8_t>(c), attr});
}

std::string ScreenBuffer::RowText(int y) const {
  std::string row;
  for (int x = 0; x < width_; ++x) row.push_back(static_cast<char>(At(x, y).ch));
  return row;
}

std::vector<std::uint8_t> ScreenBuffer::RowAttributes(int y) const {
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width_; ++x) row.push_back(At(x, y).attr);
  return row;
}

}  // namespace platform
