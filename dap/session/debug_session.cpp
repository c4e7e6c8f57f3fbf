/*
 * Carries a debugging session from the client's first request to its last. The constructor gives
 * the dispatcher a handler for each command; Launch then builds the target, loads the program and
 * reads its listings, and ConfigurationDone or Restart starts the run on the worker. The worker
 * uses the same target, so the requests here that reset the CPU or end the session pause it and
 * wait for it first. A request that cannot be met is refused by throwing RequestError.
 */
#include "dap/session/debug_session.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/dos_name_lookup.h"
#include "target/program_file.h"

namespace dap {
namespace {

using nlohmann::json;

// The 8051 runs a single thread of code, so the client is told of one thread with a fixed id.
constexpr int kThreadId = 1;

// Only the simulator keeps a record of the run to go back in.
json Capabilities(TargetKind engine) {
  return {{"supportsConfigurationDoneRequest", true},
          {"supportsStepBack", engine == TargetKind::kSimulator},
          {"supportsFunctionBreakpoints", true},
          {"supportsConditionalBreakpoints", true},
          {"supportsHitConditionalBreakpoints", true},
          {"supportsLogPoints", true},
          {"supportsInstructionBreakpoints", true},
          {"supportsSetVariable", true},
          {"supportsEvaluateForHovers", true},
          {"supportsReadMemoryRequest", true},
          {"supportsWriteMemoryRequest", true},
          {"supportsDisassembleRequest", true},
          {"supportsSteppingGranularity", true},
          {"supportsRestartRequest", true},
          {"supportsTerminateRequest", true}};
}

// Null when the system gives no pseudo-terminal: that does not fail the launch, and
// mcs51/serialInput is still accepted.
std::unique_ptr<platform::PtyHostLine> OpenTerminal() {
  try {
    return std::make_unique<platform::PtyHostLine>(std::chrono::milliseconds(0));
  } catch (const std::system_error&) {
    return nullptr;
  }
}

// A message of the engine as one plain line: its centring marks out, its
// line breaks as spaces.
std::string PlainText(std::string_view message) {
  std::string text;
  for (const char c : message) {
    // The mark is dropped without a trace, while each line break character becomes a space of its
    // own, so CR LF leaves two spaces.
    if (c == '\x03') continue;
    text += c == '\r' || c == '\n' ? ' ' : c;
  }
  return text;
}

// The link map named, else NAME.map beside the program, as SDCC and RL51
// runs here name it.
std::string MapPath(const LaunchSettings& settings) {
  if (settings.map) return *settings.map;
  // For example /work/blink.ihx gives /work/blink.map. Whether that file exists is not checked
  // here, and Launch checks only a map that was named.
  return std::filesystem::path(settings.program).replace_extension(".map").string();
}

}  // namespace

DebugSession::DebugSession(MessageWriter& writer, RequestDispatcher& dispatcher, SessionOptions options)
    : writer_(writer), options_(std::move(options)) {
  const std::pair<const char*, void (DebugSession::*)(const Request&)> handlers[] = {
      {"initialize", &DebugSession::Initialize},
      {"launch", &DebugSession::Launch},
      {"configurationDone", &DebugSession::ConfigurationDone},
      {"disconnect", &DebugSession::Disconnect},
      {"terminate", &DebugSession::Terminate},
      {"restart", &DebugSession::Restart},
      {"threads", &DebugSession::Threads},
      {"mcs51/serialInput", &DebugSession::SerialInput},
      {"continue", &DebugSession::Continue},
      {"pause", &DebugSession::Pause},
      {"next", &DebugSession::Next},
      {"stepIn", &DebugSession::StepIn},
      {"stepOut", &DebugSession::StepOut},
      {"stepBack", &DebugSession::StepBack},
      {"reverseContinue", &DebugSession::ReverseContinue},
      {"stackTrace", &DebugSession::StackTrace},
      {"scopes", &DebugSession::Scopes},
      {"variables", &DebugSession::Variables},
      {"setVariable", &DebugSession::SetVariable},
      {"evaluate", &DebugSession::Evaluate},
      {"readMemory", &DebugSession::ReadMemory},
      {"writeMemory", &DebugSession::WriteMemory},
      {"disassemble", &DebugSession::Disassemble},
  };
  // The lambda copies the member pointer, for the table is gone once the constructor returns. It
  // also keeps this, so no request may be dispatched after the session is destroyed.
  for (const auto& [command, handler] : handlers)
    dispatcher.On(command, [this, handler = handler](const Request& request) { (this->*handler)(request); });
  // The client sets break points while the program runs too.
  const std::pair<const char*, void (DebugSession::*)(const Request&)> whileRunning[] = {
      {"setBreakpoints", &DebugSession::SetBreakpoints},
      {"setFunctionBreakpoints", &DebugSession::SetFunctionBreakpoints},
      {"setInstructionBreakpoints", &DebugSession::SetInstructionBreakpoints},
  };
  for (const auto& [command, handler] : whileRunning)
    dispatcher.On(command, [this, handler = handler](const Request& request) {
      // The inner lambda borrows handler and request by reference, so the change has to be
      // complete when WithRunHeld returns.
      WithRunHeld([&] { (this->*handler)(request); });
    });
}

// The members are destroyed in reverse order, target_ before worker_. Without the wait here the
// target could go away while the worker still runs it.
DebugSession::~DebugSession() {
  worker_.Pause();
  worker_.Wait();
}

void DebugSession::Initialize(const Request& request) { writer_.Respond(request, Capabilities(options_.engine)); }

void DebugSession::Launch(const Request& request) {
  // target_ doubles as the mark of a launched program, so a second launch is refused before
  // anything is touched.
  if (target_) throw RequestError("a program is already launched in this session");
  const LaunchSettings settings = ReadLaunchSettings(request.arguments);
  // The arguments are read before the engines are compared, so a malformed launch is refused here
  // and not handed over. If handOver returns at all, its text is the reason for the refusal.
  if (settings.target != options_.engine) {
    const std::string reason = options_.handOver ? options_.handOver(request) : "not built with that engine";
    throw RequestError("launch: cannot start the debugger of that target: " + reason);
  }
  if (!std::ifstream(settings.program))
    throw RequestError("launch: the program " + settings.program + " cannot be read");
  if (settings.map && !std::ifstream(platform::ResolveDosName(*settings.map)))
    throw RequestError("launch: the link map " + *settings.map + " cannot be read");
  sources_ = ProgramSources(settings.program, settings.cdb);
  MakeTarget(settings);
  LoadProgram(settings);
  launched_ = settings;
  // Sent only once the program is loaded: "initialized" invites the client to send its break
  // points, and these need a target to be set on.
  writer_.Respond(request);
  writer_.Event("initialized");
  if (serial_ && !serial_->TerminalPath().empty())
    writer_.Output("console", "serial line of the chip on " + serial_->TerminalPath() + "\n");
}

void DebugSession::MakeTarget(const LaunchSettings& settings) {
  // A device path rather than COM1 or COM2 is COM1 with ICD_COM1 naming it.
  const bool namedPort = settings.port == "COM1" || settings.port == "COM2";
  // The host points at clock_ and at this session, which is one reason why the session cannot be
  // copied. runWatch lets the target see a pause requested while it runs.
  TargetHost host{.clock = &clock_,
                  .portArgument = namedPort ? settings.port : "COM1",
                  .runWatch = [this] { return worker_.PauseRequested(); }};
  try {
    target_ = std::make_unique<TTarget>(host);
  } catch (const std::exception& failure) {
    throw RequestError("launch: the ICD cannot be reached on " + settings.port + ": " + PlainText(failure.what()));
  }
  // How many code break points fit is known only from the target, so the set is made anew once
  // there is one.
  coreBreakpoints_ = core::TBreakPointSet(target_->Abilities().codeBreakPoints);
  if (settings.chip.on) {
    serial_ = std::make_unique<ChipSerialLine>(writer_, OpenTerminal());
    // The target gets a bare pointer and serial_ keeps the ownership, so the line has to outlive
    // the target; that is why serial_ is declared before target_.
    target_->UsePeripherals(settings.chip.settings, serial_.get());
  }
  if (settings.target == TargetKind::kSimulator) {
    history_ = KeepRunHistory(*target_, settings.historyBytes);
    historyCut_.emplace(settings.historyBytes);
  }
}

void DebugSession::LoadProgram(const LaunchSettings& settings) {
  // On failure the target goes before the serial line it points to. With target_ null again, the
  // client can send a corrected launch in the same session.
  if (const auto error = LoadProgramFile(*target_, settings.program)) {
    history_ = nullptr;
    target_.reset();
    serial_.reset();
    throw RequestError("launch: " + settings.program + ": " + error->message);
  }
  try {
    listings_ = ListingLines(settings.program, settings.listings, MapPath(settings), *target_);
  } catch (const RequestError&) {
    target_.reset();
    serial_.reset();
    throw;
  }
}

void DebugSession::ConfigurationDone(const Request& request) {
  if (!target_) throw RequestError("configurationDone before launch");
  // The answer goes out before the run starts, so a stop that comes at once cannot overtake it.
  writer_.Respond(request);
  StartFirstRun();
}

void DebugSession::Disconnect(const Request& request) {
  worker_.Pause();
  worker_.Wait();
  writer_.Respond(request);
  // Set last, for the program's loop may end as soon as it sees the flag, and the answer must be
  // out by then.
  ended_.store(true);
}

void DebugSession::Terminate(const Request& request) {
  worker_.Pause();
  worker_.Wait();
  writer_.Respond(request);
  // Unlike Disconnect this leaves ended_ false, so the program goes on taking requests until the
  // client disconnects.
  writer_.Event("terminated");
}

void DebugSession::Restart(const Request& request) {
  if (!target_) throw RequestError("restart before launch");
  worker_.Pause();
  worker_.Wait();
  // Only the CPU is reset: the program file is not read again, and the launch settings stay as
  // they were. The worker must be idle by now, for it runs this same target.
  target_->ResetCpu();
  writer_.Respond(request);
  StartFirstRun();
}

void DebugSession::Threads(const Request& request) {
  writer_.Respond(request, {{"threads", json::array({{{"id", kThreadId}, {"name", "8051"}}})}});
}

void DebugSession::SerialInput(const Request& request) {
  const auto text = request.arguments.find("text");
  if (text == request.arguments.end() || !text->is_string())
    throw RequestError("mcs51/serialInput needs a \"text\" string");
  // serial_ exists only when the launch switched the simulated chip on. The request does not go
  // through StoppedTarget, so text can be typed while the program runs.
  if (!serial_)
    throw RequestError("the chip has no serial line: launch the simulator with \"peripherals\": true");
  serial_->Type(text->get<std::string>());
  writer_.Respond(request);
}

TTarget& DebugSession::StoppedTarget() {
  if (!target_) throw RequestError("no program is launched");
  if (worker_.Running()) throw RequestError("the program is running: pause it first");
  return *target_;
}

}  // namespace dap
