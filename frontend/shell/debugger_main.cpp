#include "frontend/shell/debugger_main.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "platform/files/executable_path.h"
#include "platform/terminal.h"
#include "platform/termination_request.h"

using namespace frontend;

namespace frontend {

TDebugAppSettings DebuggerSettings(int argc, char** argv, int programArgument) {
  TDebugAppSettings settings;
  if (const char* icd = std::getenv("ICD")) settings.icdVariable = icd;
  // An installed program's help file lies below the prefix it was installed
  // in: share/ beside bin/.
  if (const std::filesystem::path program = platform::ExecutablePath(); !program.empty())
    settings.installedHelpDirectory = (program.parent_path() / HELP_DIRECTORY_FROM_PROGRAMS).lexically_normal().string();
  if (argc > 1) settings.portArgument = argv[1];
  if (argc > programArgument) settings.programFile = argv[programArgument];
  return settings;
}

int RunDebugger(TDebugAppSettings settings) {
  std::optional<TStartupEnd> end;
  // SIGTERM and SIGHUP end the session as Alt-X does, desktop saved.
  platform::WatchTerminationRequests();
  try {
    platform::Terminal terminal;
    platform::Console console = terminal.Console();
    try {
      TDebugApp app(console, std::move(settings));
      app.Run();
    } catch (const TStartupEnd& startupEnd) {
      end = startupEnd;
    }
  } catch (const std::runtime_error& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return EXIT_FAILURE;
  }
  // The terminal is restored by now, so the report lands on a clean line.
  if (end) {
    std::fprintf(end->toStandardError ? stderr : stdout, "%s\n", end->message.c_str());
    return end->exitCode;
  }
  // Ended by a signal's request, as a shell reports a signal's end.
  if (const int signal = platform::TerminationRequest()) return 128 + signal;
  return EXIT_SUCCESS;
}

}  // namespace frontend
