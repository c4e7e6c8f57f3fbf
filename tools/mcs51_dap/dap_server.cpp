#include "tools/mcs51_dap/dap_server.h"

#include <cstdio>
#include <memory>
#include <string>

#include "dap/protocol/message_reader.h"
#include "dap/protocol/message_writer.h"
#include "dap/protocol/request_dispatcher.h"
#include "dap/session/debug_session.h"
#include "platform/connection/byte_connection.h"
#include "platform/connection/program_handover.h"
#include "platform/standard_options.h"
#include "tools/mcs51_dap/dap_options.h"

namespace mcs51_dap {
namespace {

constexpr int kExitUsage = 2;
constexpr char kIcdProgram[] = "mcs51-dap-icd";

int Fail(const char* programName, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", programName, message.c_str());
  return kExitUsage;
}

void AnnouncePort(std::uint16_t port) {
  std::fprintf(stderr, "mcs51-dap: listening on 127.0.0.1:%u\n", port);
}

std::unique_ptr<platform::ByteConnection> Connect(const Options& options, std::string& error) {
  if (options.handedOver)
    return std::make_unique<platform::ByteConnection>(options.handedOver->input,
                                                      options.handedOver->output, true);
  if (options.port) return platform::AcceptOnLoopback(*options.port, error, AnnouncePort);
  return std::make_unique<platform::ByteConnection>(0, 1, false);
}

// The ICD's build of this program takes the process over, connection and
// launch request with it.
std::string HandOverToIcd(const platform::ByteConnection& connection, dap::MessageWriter& writer,
                          const dap::Request& launch) {
  const std::string path = platform::PackageProgram(kIcdProgram, PACKAGE_NAME);
  if (path.empty()) return std::string(kIcdProgram) + " is not installed";
  const nlohmann::json request = {{"seq", launch.seq},
                            {"type", "request"},
                            {"command", launch.command},
                            {"arguments", launch.arguments}};
  // A device path reaches the ICD engine as COM1 with ICD_COM1 naming it,
  // as icddbg is pointed at one (the session takes such a port for COM1).
  std::vector<std::string> settings;
  const std::string port = launch.arguments.value("port", "COM1");
  if (port != "COM1" && port != "COM2") settings.push_back("ICD_COM1=" + port);
  return platform::ReplaceProcess(
      path,
      {"--connection", std::to_string(connection.Input()) + "," + std::to_string(connection.Output()),
       "--launch", request.dump(), "--next-seq", std::to_string(writer.NextSeq())},
      settings);
}

}  // namespace

int Serve(dap::TargetKind engine, const char* programName, int argc, char** argv) {
  if (const auto answered = platform::AnswerStandardOption(argc, argv, programName, kHelp)) return *answered;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const auto parsed = ParseOptions(arguments);
  if (const auto* error = std::get_if<UsageError>(&parsed)) return Fail(programName, error->message);
  const Options& options = std::get<Options>(parsed);

  std::string error;
  const auto connection = Connect(options, error);
  if (!connection) return Fail(programName, error);
  dap::MessageWriter writer([&connection](std::string_view frame) { connection->Write(frame); },
                            options.handedOver ? options.handedOver->nextSeq : 1);
  dap::RequestDispatcher dispatcher(writer);
  dap::SessionOptions sessionOptions{.engine = engine};
  if (engine == dap::TargetKind::kSimulator)
    sessionOptions.handOver = [&connection, &writer](const dap::Request& launch) {
      return HandOverToIcd(*connection, writer, launch);
    };
  dap::DebugSession session(writer, dispatcher, sessionOptions);
  dap::MessageReader reader(dispatcher, writer);
  if (options.handedOver) reader.Feed(dap::FrameMessage(options.handedOver->launch));

  char buffer[4096];
  while (!session.Ended()) {
    const std::size_t got = connection->Read(buffer, sizeof buffer);
    if (got == 0) break;
    reader.Feed(std::string_view(buffer, got));
  }
  reader.End();
  return 0;
}

}  // namespace mcs51_dap
