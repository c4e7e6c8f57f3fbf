#pragma once
// The serial line to the in-circuit debugger: COM1 or COM2, raw bytes, a
// receive ring, a transmit wait with a bound. It knows nothing of the ICD's
// protocol.
//
// COM1 and COM2 name devices: /dev/ttyS0 and /dev/ttyS1 unless the
// environment variables ICD_COM1 and ICD_COM2 name others (a USB adapter, a
// pseudo-terminal). While the line is open the device runs at the settings
// asked for (icddbg: 9600 baud, 8 data bits, no parity, 2 stop bits), raw,
// without flow control, with DTR on and RTS off; its previous settings come
// back when the line closes, when the program exits without closing it, and
// on a fatal signal (line_restorer.h).
//
// Receiving. The kernel's driver is the interrupt handler here: it takes the
// bytes off the wire while the program works and keeps them in the
// terminal's input buffer (4 KB, twice the largest answer of the ICD).
// GetByte and WaitForInput move what has arrived from there into the
// 1025-position ring without waiting, only as much as the ring has room for,
// so in this one thread the filler writes the ring's head and GetByte its
// tail, and nothing is lost while the kernel's buffer holds the rest. A
// reader thread would add locking or atomics and a shutdown for nothing.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/serial/receive_ring.h"

namespace platform {

struct SavedLineState;

// The device of COM1 or COM2 (port 2 gives COM2's, any other port COM1's).
std::string ComDevicePath(int port);

class SerialLine {
 public:
  // How long PutByte waits for the transmit buffer to take a byte: far
  // longer than a byte takes at 9600 baud; a line that takes none for this
  // long is stuck.
  static constexpr std::chrono::milliseconds kTransmitWait{1000};

  SerialLine();
  ~SerialLine();
  SerialLine(const SerialLine&) = delete;
  SerialLine& operator=(const SerialLine&) = delete;

  // Port 2 is COM2 when ICD_COM2 names its device or /dev/ttyS1 exists,
  // anything else COM1. True when the device is open, set up and taken
  // exclusively (an advisory lock and the terminal's exclusive mode); false
  // when it cannot be opened, is not a terminal device or is held by another
  // program, with OpenFailure saying why. An open line is closed first.
  bool OpenLine(int port, unsigned baud, char parity, unsigned dataBits, unsigned stopBits);
  // Restores the device's previous settings and closes it; nothing when the
  // line is not open.
  void CloseLine();
  // The oldest received byte; false at once when none is waiting.
  bool GetByte(std::uint8_t& byte);
  // False when the device took no byte within kTransmitWait.
  bool PutByte(std::uint8_t byte);
  // Waits up to limit for a received byte; true when one is waiting. A
  // signal may end the wait early.
  bool WaitForInput(std::chrono::milliseconds limit);

  bool LineOpen() const { return fd_ >= 0; }
  int PortNo() const { return portNo_; }
  // Why the last OpenLine failed: the device and the reason, in a line.
  const std::string& OpenFailure() const { return openFailure_; }
  const std::string& DevicePath() const { return devicePath_; }

 private:
  void FillRing();
  // Closes fd (when open), keeps the reason, and returns false.
  bool Refuse(int fd, std::string reason);

  int fd_ = -1;
  int portNo_ = 1;
  std::string devicePath_;
  std::string openFailure_;
  std::unique_ptr<SavedLineState> saved_;  // the device's settings before OpenLine
  ReceiveRing ring_;
};

}  // namespace platform
