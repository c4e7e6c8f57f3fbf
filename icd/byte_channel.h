#pragma once
// What the ICD protocol needs of a line: bytes out, bytes in without
// waiting, and a wait for input that does not spin. The serial line is the
// one the program uses; tests and the fuzz target put their own behind it.
#include <chrono>
#include <cstdint>

namespace icd {

class ByteChannel {
 public:
  virtual ~ByteChannel() = default;
  // False when the byte could not be sent; the protocol does not look, the
  // missing answer shows up as its time-out.
  virtual bool PutByte(std::uint8_t byte) = 0;
  // The oldest received byte; false at once when none is waiting.
  virtual bool GetByte(std::uint8_t& byte) = 0;
  // Waits up to limit for a byte; true when one is waiting.
  virtual bool WaitForInput(std::chrono::milliseconds limit) = 0;
  // Releases the line (the serial device gets its settings back).
  virtual void Close() = 0;
};

}  // namespace icd
