#pragma once
// The simulated chip's serial line as the session serves it: what the chip
// sends goes to the client as output events (category "stdout") and to a
// pseudo-terminal; what it receives comes from that pseudo-terminal and
// from the client's mcs51/serialInput requests. Bytes travel as code page
// 866, the chip's character set, and reach the client as UTF-8.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dap/protocol/message_writer.h"
#include "platform/serial/host_line.h"

namespace dap {

class ChipSerialLine final : public platform::HostLine {
 public:
  // terminal: the pseudo-terminal, or null when none could be had.
  ChipSerialLine(MessageWriter& writer, std::unique_ptr<platform::PtyHostLine> terminal);

  // The pseudo-terminal's device, empty without one.
  std::string TerminalPath() const;
  // Text typed by the client, queued for the chip's receive line.
  void Type(std::string_view utf8);

  std::vector<std::uint8_t> ReadWaiting() override;
  void Write(std::span<const std::uint8_t> bytes) override;

 private:
  MessageWriter& writer_;
  std::unique_ptr<platform::PtyHostLine> terminal_;
  std::mutex mutex_;
  std::vector<std::uint8_t> typed_;
};

}  // namespace dap
