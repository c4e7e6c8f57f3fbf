#pragma once
// Where an output stream's bytes go: a file, or memory for a caller that
// writes a new file and then replaces the old one.
#include <cstdint>
#include <span>

namespace ui {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes; false on failure (then SystemError() tells which).
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  // Pushes written bytes to their destination (for a file: closes it).
  virtual bool Finish() = 0;
  // Called instead of Finish when the stream failed: a sink that can drop
  // what it was given (and keep an older file) does so.
  virtual void Abandon() {}
  virtual int SystemError() const = 0;
  // The failure was that the destination could not be created or replaced,
  // not that the bytes could not be written.
  virtual bool DestinationRefused() const { return false; }
};

}  // namespace ui
