#pragma once
// Where an input stream's bytes come from: a file or memory.
#include <cstddef>
#include <cstdint>
#include <span>

namespace ui {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to buffer.size() bytes and returns how many; 0 at the end or on
  // failure (then SystemError() tells which).
  virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
  // Moves to an absolute position; false when the position lies past the end
  // or the source cannot seek.
  virtual bool Seek(std::uint64_t position) = 0;
  virtual std::uint64_t Size() const = 0;
  // The system's code of the last failure, 0 when none.
  virtual int SystemError() const = 0;
};

}  // namespace ui
