#include "textdbg/tarvik_program.h"

#include <memory>
#include <new>

#include "platform/files/file_writer.h"
#include "textdbg/startup.h"
#include "textdbg/termination.h"

namespace textdbg {

void ReportOutcome(const std::string& reportFile, const std::string& message,
                   std::ostream& standardOutput) {
  if (!reportFile.empty()) {
    platform::FileWriter report(reportFile);
    if (report.Write(message + "\n") && report.Close()) return;
  }
  standardOutput << message << '\n';
}

int RunTarvik51(const std::vector<std::string>& arguments, platform::InputSource& input,
                TarvikScreen& screen, std::ostream& standardOutput,
                const std::function<void(TarvikSession&)>& mainLoop) {
  std::string reportFile;
  try {
    const auto commandLine = ParseCommandLine(arguments);
    if (!commandLine) Terminate(1, kUsageMessage);
    reportFile = commandLine->reportFile;
    std::unique_ptr<TarvikSession> session;
    try {
      session = std::make_unique<TarvikSession>(input, screen);
    } catch (const std::bad_alloc&) {
      Terminate(1, "Not enough memory.");
    }
    session->commandLine = *commandLine;
    StartUp(*session);
    mainLoop(*session);
    Terminate(0, " OK ");
  } catch (const Termination& termination) {
    screen.Restore();
    ReportOutcome(reportFile, termination.Message(), standardOutput);
    return termination.ExitCode();
  }
}

}  // namespace textdbg
