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

// Where the outcome goes besides the report file.
struct OutcomeStreams {
  std::ostream& standardOutput;
  std::ostream& errorOutput;
};

// Reads the arguments (after the program name), starts up and hands the
// session to the main loop. Every way out goes through Terminate: the screen
// is restored, the message becomes the report file's only line (standard
// output when there is no report file name) and its exit code is returned.
int RunTarvik51(const std::vector<std::string>& arguments, platform::InputSource& input,
                TarvikScreen& screen, OutcomeStreams streams,
                const std::function<void(TarvikSession&)>& mainLoop);

// The message as the report file's one line, or on standard output when the
// report file name is empty. A report file that cannot be written is
// reported on the error output, and the message goes to standard output
// instead. The exit code to end with: exitCode, or 1 instead of 0 when the
// report was not written.
int ReportOutcome(const std::string& reportFile, const std::string& message, int exitCode,
                  OutcomeStreams streams);

}  // namespace textdbg
