#pragma once
// tarvik51 from its command line to its exit code.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input_source.h"
#include "textdbg/tarvik_screen.h"
#include "textdbg/tarvik_session.h"

namespace textdbg {

// Reads the arguments (after the program name), starts up and hands the
// session to the main loop. Every way out goes through Terminate: the screen
// is restored, the message becomes the report file's only line (standard
// output when there is no report file name) and its exit code is returned.
int RunTarvik51(const std::vector<std::string>& arguments, platform::InputSource& input,
                TarvikScreen& screen, std::ostream& standardOutput,
                const std::function<void(TarvikSession&)>& mainLoop);

// The message as the report file's one line, or on standard output when
// the report file name is empty or the file cannot be written.
void ReportOutcome(const std::string& reportFile, const std::string& message,
                   std::ostream& standardOutput);

}  // namespace textdbg
