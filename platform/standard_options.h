#pragma once
// --help and --version, which every program of the package answers before it
// does anything else: before the terminal is taken or a device is opened.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// "simdbg (mcs51-debug-suite) 1.0.0": the program, the package and its
// version as the build names them.
std::string VersionLine(std::string_view program);

// When the first argument is --help or --version, writes the help text or
// the version line on standard output and returns the exit code: 0, or 1
// with a line on standard error when the output could not be written.
// Otherwise returns nothing and the program goes on.
std::optional<int> AnswerStandardOption(int argc, const char* const* argv, std::string_view program,
                                        std::string_view help);

// Writes the text on standard output: 0 when it got there, else 1 with a
// line on standard error.
int PrintStandardAnswer(std::string_view program, std::string_view text);

}  // namespace platform
