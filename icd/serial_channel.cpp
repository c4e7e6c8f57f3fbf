/*
 * Opens the serial line for a port argument and hands the channel over only once it is open;
 * otherwise the failure text is copied out before the channel is destroyed.
 */
#include "icd/serial_channel.h"

namespace icd {

int PortFromArgument(std::string_view argument) {
  // The empty check must come before back(), which needs at least one character.
  return !argument.empty() && argument.back() - '0' == 2 ? 2 : 1;
}

bool SerialChannel::Open(int port) { return line_.OpenLine(port, 9600, 'x', 8, 2); }

std::unique_ptr<ByteChannel> OpenSerialChannel(const std::string& portArgument,
                                               std::string* failure) {
  auto channel = std::make_unique<SerialChannel>();
  if (channel->Open(PortFromArgument(portArgument))) return channel;
  if (failure != nullptr) *failure = channel->OpenFailure();
  return nullptr;
}

}  // namespace icd
