#pragma once
// How the ICD engine reaches its line and what it does when the line fails,
// set by the program before it creates the target.
//
// The engine has two fatal ends, both of which close the line and end the
// program with exit code 0: the ICD does not answer within answerTimeout
// (NoAnswerText), or the serial device cannot be opened (BadPortText). The
// texts are UTF-8 with the message-box conventions: 03h centres the rest of
// the line, 0Dh breaks it. Showing them is the user interface's business: the
// application shell installs an onFatal handler that shows the message box,
// shuts the screen down and exits with code 0. The default handler writes
// the text to standard error and exits with code 0. With the message comes
// a reason, empty or one line of what the system refused (the device and
// the error), which goes to standard error. A handler must not
// return; tests throw from it instead, and the engine's objects unwind
// cleanly. Should one return, the engine exits with code 0 itself.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "icd/byte_channel.h"

namespace icd {

inline constexpr std::string_view kNoAnswerText =
    "\x03Нет ответа от внутрисхемной насадки.\r\x03См. руководство по ICD.";
inline constexpr std::string_view kBadPortText =
    "\x03Неверный номер СОМа\r\x03или он неисправен, неподключен и т.д.";

using FatalLinkHandler =
    std::function<void(std::string_view utf8Message, std::string_view reason)>;
// The line for the program's first command-line argument; null when it
// cannot be opened.
using ChannelOpener = std::function<std::unique_ptr<ByteChannel>(const std::string& portArgument)>;

struct IcdSettings {
  // How long the engine waits for each answer byte before it gives up on
  // the ICD. Two seconds are some two thousand byte times at 9600 baud.
  std::chrono::milliseconds answerTimeout{2000};
  FatalLinkHandler onFatal;   // empty: the default handler
  ChannelOpener openChannel;  // empty: the serial line (serial_channel.h)
};

// The settings of this program's engine.
IcdSettings& Settings();

// Writes the text and the reason to standard error as plain lines and exits
// with code 0.
[[noreturn]] void ReportToStandardError(std::string_view utf8Message, std::string_view reason = {});

}  // namespace icd
