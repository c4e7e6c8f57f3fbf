#pragma once
// How the ICD engine reaches its line and what it does when the line fails,
// set by the program before it creates the target.
//
// The line fails in two ways, both of which close it: the ICD does not answer
// within answerTimeout (NoAnswerText), or the serial device cannot be opened
// (BadPortText). The engine reports the failure to the onFatal handler with
// its text, UTF-8 with the message-box conventions: 03h centres the rest of
// the line, 0Dh breaks it, and a reason, empty or one line of what the
// system refused (the device and its error) for standard error. What
// follows is the program's business: icddbg's
// handler shows the message box and ends the program with exit code 0; tests
// throw from theirs, and the engine's objects unwind cleanly. The engine
// never ends the program itself: without a handler, or when the handler
// returns, it throws LineFailure.
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "icd/byte_channel.h"

namespace icd {

inline constexpr std::string_view kNoAnswerText =
    "\x03Нет ответа от внутрисхемной насадки.\r\x03См. руководство по ICD.";
inline constexpr std::string_view kBadPortText =
    "\x03Неверный номер СОМа\r\x03или он неисправен, неподключен и т.д.";

// A failed line that no handler took over.
class LineFailure : public std::runtime_error {
 public:
  explicit LineFailure(std::string_view utf8Message) : std::runtime_error(std::string(utf8Message)) {}
};

using FatalLinkHandler =
    std::function<void(std::string_view utf8Message, std::string_view reason)>;
// The line for the program's first command-line argument; null when it
// cannot be opened.
using ChannelOpener = std::function<std::unique_ptr<ByteChannel>(const std::string& portArgument)>;

struct IcdSettings {
  // How long the engine waits for each answer byte before it gives up on
  // the ICD. Two seconds are some two thousand byte times at 9600 baud.
  std::chrono::milliseconds answerTimeout{2000};
  FatalLinkHandler onFatal;   // empty: LineFailure is thrown
  ChannelOpener openChannel;  // empty: the serial line (serial_channel.h)
};

// The settings of this program's engine.
IcdSettings& Settings();

}  // namespace icd
