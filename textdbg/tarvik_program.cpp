/*
 * Runs the program from arguments to exit code. Exits arrive as a thrown Termination, which finish
 * turns into a restored screen, a message and an exit code.
 */
#include "textdbg/tarvik_program.h"

#include <memory>
#include <new>

#include "platform/files/file_writer.h"
#include "textdbg/startup.h"
#include "textdbg/termination.h"

namespace textdbg {

int ReportOutcome(const std::string& reportFile, const std::string& message, int exitCode,
                  OutcomeStreams streams) {
  if (reportFile.empty()) {
    streams.standardOutput << message << '\n';
    return exitCode;
  }
  platform::FileWriter report(reportFile);
  // A failed Close counts as a failed report, just like a failed Write.
  if (report.Write(message + "\n") && report.Close()) return exitCode;
  streams.errorOutput << "tarvik51: cannot write the report file " << reportFile << ": "
                      << report.Error().message() << '\n';
  streams.standardOutput << message << '\n';
  // A lost report turns 0 into 1, while an exit code of 2 stays 2.
  return exitCode != 0 ? exitCode : 1;
}

int RunTarvik51(const std::vector<std::string>& arguments, platform::InputSource& input,
                TarvikScreen& screen, OutcomeStreams streams,
                const std::function<void(TarvikSession&)>& mainLoop) {
  // Declared outside the try block so that finish can read it. It is still empty when the command
  // line is rejected, which sends that message to standard output.
  std::string reportFile;
  const auto finish = [&](const Termination& termination) {
    screen.Restore();
    return ReportOutcome(reportFile, termination.Message(), termination.ExitCode(), streams);
  };
  try {
    const auto commandLine = ParseCommandLine(arguments);
    if (!commandLine) Terminate(1, kUsageMessage);
    reportFile = commandLine->reportFile;
    auto session = std::make_unique<TarvikSession>(input, screen);
    session->commandLine = *commandLine;
    screen.Attach(*session);
    StartUp(*session);
    mainLoop(*session);
    // A main loop that simply returns ends like the quit command.
    Terminate(0, " OK ");
  } catch (const Termination& termination) {
    // Unwinding has already destroyed the session here, so Restore must not use it.
    return finish(termination);
  } catch (const std::bad_alloc&) {
    return finish(Termination(1, "Not enough memory."));
  }
}

}  // namespace textdbg
