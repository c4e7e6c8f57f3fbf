#include "tools/sim51/uart_input_file.h"

namespace sim51 {

namespace {

constexpr std::size_t kPieceBytes = 64;
constexpr std::size_t kBytesAhead = 16;

}  // namespace

// The first piece is read at once, so that a file that cannot be read is
// known before the run.
UartInputFile::UartInputFile(const std::string& path) : file_(path, std::ios::binary) {
  ok_ = file_.is_open();
  if (ok_) ReadPiece();
}

void UartInputFile::ReadPiece() {
  piece_.resize(kPieceBytes);
  file_.read(reinterpret_cast<char*>(piece_.data()), static_cast<std::streamsize>(piece_.size()));
  piece_.resize(static_cast<std::size_t>(file_.gcount()));
  if (file_.bad()) ok_ = false;
  if (!file_) atEnd_ = true;
}

void UartInputFile::Feed(sim::Chip8052& chip) {
  while (chip.ReceiveWaiting() < kBytesAhead && !piece_.empty()) {
    chip.HoldReceive(piece_);
    piece_.clear();
    if (!atEnd_) ReadPiece();
  }
}

}  // namespace sim51
