#pragma once
// A pseudo-terminal as a stand-in serial cable: the program under test opens
// the slave side as its serial device, the peer (the ICD emulator, a test's
// scripted ICD) reads and writes the master side.
//
// The peer keeps the slave side open itself and sets it raw, so the master
// never reads end-of-file between two sessions of the program and the
// settings the program restores when it closes the line are raw ones.
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class PseudoTerminal {
 public:
  // Throws std::system_error when the system has no pseudo-terminal left.
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Path of the slave side, to open as the serial device.
  const std::string& SlavePath() const { return slavePath_; }

  // The next byte from the program, waiting at most limit.
  std::optional<std::uint8_t> ReadByte(std::chrono::milliseconds limit);
  // Every byte that arrives until the line stays quiet for quiet.
  std::vector<std::uint8_t> ReadUntilQuiet(std::chrono::milliseconds quiet);
  // Sends bytes to the program; false when the program's side took them not
  // within limit (what it took by then stays sent).
  bool Write(std::span<const std::uint8_t> bytes,
             std::chrono::milliseconds limit = std::chrono::seconds(1));
  bool Write(std::initializer_list<std::uint8_t> bytes) {
    return Write(std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
  }
  // Drops everything the program sent and did not read yet.
  void Discard();
  // The line settings the slave side has now (the program's, while it has
  // the line open exclusively and no one else may open the device).
  termios SlaveSettings() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

}  // namespace platform
