#include "frontend/serial_window/line_tap.h"

#include <utility>

namespace frontend {

TLineTap::TLineTap(std::shared_ptr<platform::HostLine> line) : line_(std::move(line)) {}

std::vector<std::uint8_t> TLineTap::ReadWaiting() {
  std::vector<std::uint8_t> bytes = std::exchange(typed_, {});
  if (line_) {
    const std::vector<std::uint8_t> more = line_->ReadWaiting();
    bytes.insert(bytes.end(), more.begin(), more.end());
  }
  return bytes;
}

void TLineTap::Type(std::span<const std::uint8_t> bytes) { typed_.insert(typed_.end(), bytes.begin(), bytes.end()); }

void TLineTap::Write(std::span<const std::uint8_t> bytes) {
  if (line_) line_->Write(bytes);
  written_.insert(written_.end(), bytes.begin(), bytes.end());
  if (written_.size() > kMaxKept)
    written_.erase(written_.begin(), written_.end() - static_cast<std::ptrdiff_t>(kMaxKept));
}

std::vector<std::uint8_t> TLineTap::TakeWritten() { return std::exchange(written_, {}); }

}  // namespace frontend
