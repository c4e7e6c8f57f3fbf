#pragma once
// The contents of one OMF-51 record read front to back: bytes, words (low
// byte first), names (a length byte, then that many characters) and Keil's
// type indices. Reading past the end gives zeros and marks the reading
// failed; Ok() says whether everything read was there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace keil {

class RecordBytes {
 public:
  explicit RecordBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::uint8_t Byte();
  std::uint16_t Word();
  std::string Name();
  // One byte; the escape byte 1Fh is followed by the index as a word.
  std::uint16_t TypeIndex();
  void Skip(std::size_t count);

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace keil
