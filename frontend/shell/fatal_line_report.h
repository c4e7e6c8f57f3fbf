#pragma once
// The shell's end for a target whose line has failed (icddbg: the ICD does
// not answer, or the serial port cannot be opened). Install it as the ICD
// engine's fatal handler: icd::Settings().onFatal = ShowFatalLineAndExit.
#include <string_view>

namespace frontend {

// Shows the UTF-8 message (03h centres a line, 0Dh breaks it) in an error
// box when the screen is up, then ends the program with exit code 0; the
// terminal is restored on the way out. The reason, when there is one, goes
// to standard error once the terminal is back.
[[noreturn]] void ShowFatalLineAndExit(std::string_view utf8Message, std::string_view reason = {});

}  // namespace frontend
