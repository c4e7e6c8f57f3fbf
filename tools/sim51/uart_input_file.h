#pragma once
// The --uart-in file, read in small pieces as the chip's receive line takes
// its bytes, so that an endless source (a device, a pipe that does not end)
// is read only as far as the run gets.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "sim/peripherals/chip_8052.h"

namespace sim51 {

class UartInputFile {
 public:
  explicit UartInputFile(const std::string& path);
  // False when the file could not be opened or read (a directory).
  bool Ok() const { return ok_; }
  // Holds bytes back for the receive line until a few are waiting there.
  void Feed(sim::Chip8052& chip);

 private:
  void ReadPiece();

  std::ifstream file_;
  std::vector<std::uint8_t> piece_;
  bool ok_ = true;
  bool atEnd_ = false;
};

}  // namespace sim51
