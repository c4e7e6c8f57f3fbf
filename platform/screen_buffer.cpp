#include "platform/screen_buffer.h"

#include <algorithm>

namespace platform {

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * height_) {}

void ScreenBuffer::Resize(int width, int height) {
  ScreenBuffer resized(width, height);
  for (int y = 0; y < std::min(height_, resized.height_); ++y)
    for (int x = 0; x < std::min(width_, resized.width_); ++x)
      resized.Put(x, y, At(x, y));
  *this = std::move(resized);
}

Cell ScreenBuffer::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Cell{};
  return cells_[static_cast<std::size_t>(y) * width_ + x];
}

void ScreenBuffer::Put(int x, int y, Cell cell) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cells_[static_cast<std::size_t>(y) * width_ + x] = cell;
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
