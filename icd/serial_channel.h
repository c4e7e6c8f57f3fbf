#pragma once
// The ICD's serial line as the protocol's channel: COM1 or COM2 chosen by the
// last character of the program's first argument, 9600 baud, no parity,
// 8 data bits, 2 stop bits.
#include <memory>
#include <string>
#include <string_view>

#include "icd/byte_channel.h"
#include "platform/serial/serial_line.h"

namespace icd {

// 2 when the argument's last character is the digit 2 (COM2), else 1.
int PortFromArgument(std::string_view argument);

class SerialChannel final : public ByteChannel {
 public:
  bool Open(int port);
  const std::string& OpenFailure() const { return line_.OpenFailure(); }
  bool PutByte(std::uint8_t byte) override { return line_.PutByte(byte); }
  bool GetByte(std::uint8_t& byte) override { return line_.GetByte(byte); }
  bool WaitForInput(std::chrono::milliseconds limit) override { return line_.WaitForInput(limit); }
  void Close() override { line_.CloseLine(); }

 private:
  platform::SerialLine line_;
};

// Null when the port's device cannot be opened as a serial line; failure
// (when given) then says why.
std::unique_ptr<ByteChannel> OpenSerialChannel(const std::string& portArgument,
                                               std::string* failure = nullptr);

}  // namespace icd
