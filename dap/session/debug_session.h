#pragma once
// One debugging session of one program, request by request: the adapter's
// side of the Debug Adapter Protocol over the target and the debugging
// core. The requests that only read or change the stopped target are
// refused while it runs; the run itself goes on the run worker's thread,
// which sends the stopped event at its end.
#include <atomic>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/breakpoints/break_point_set.h"
#include "dap/protocol/message_writer.h"
#include "dap/protocol/request_dispatcher.h"
#include "dap/session/breakpoint_book.h"
#include "dap/session/chip_serial_line.h"
#include "dap/session/launch_settings.h"
#include "dap/session/listing_lines.h"
#include "dap/session/program_sources.h"
#include "dap/session/run_worker.h"
#include "dap/session/variable_scope.h"
#include "platform/clock.h"
#include "core/history/cut_notice.h"
#include "target/run_history.h"
#include "target/target.h"

namespace core {
class THistoryMoves;
class TRunPlanner;
}

namespace dap {

struct SessionOptions {
  // The engine this program is linked with.
  TargetKind engine = TargetKind::kSimulator;
  // Given a launch for the other engine: hands the session to the program
  // built with it. Returns only when that cannot be done (with the reason).
  std::function<std::string(const Request& launch)> handOver{};
};

class DebugSession {
 public:
  DebugSession(MessageWriter& writer, RequestDispatcher& dispatcher, SessionOptions options);
  ~DebugSession();
  DebugSession(const DebugSession&) = delete;
  DebugSession& operator=(const DebugSession&) = delete;

  // True once the client disconnected: the program's loop ends.
  bool Ended() const { return ended_.load(); }

 private:
  // Lifecycle (debug_session.cpp).
  void Initialize(const Request& request);
  void Launch(const Request& request);
  void ConfigurationDone(const Request& request);
  void Disconnect(const Request& request);
  void Terminate(const Request& request);
  void Restart(const Request& request);
  void Threads(const Request& request);
  void SerialInput(const Request& request);
  void MakeTarget(const LaunchSettings& settings);
  void LoadProgram(const LaunchSettings& settings);

  // Runs and steps (session_runs.cpp).
  void Continue(const Request& request);
  void Pause(const Request& request);
  void Next(const Request& request);
  void StepIn(const Request& request);
  void StepOut(const Request& request);
  void StepBack(const Request& request);
  void ReverseContinue(const Request& request);
  // A run of the planner on the worker's thread; resumable: one that goes
  // on past a break point that does not stop (a continue, the run to main).
  using Plan = std::function<StopEvent(core::TRunPlanner&)>;
  void StartRun(Plan plan, std::string reason, bool resumable);
  void StartFirstRun();
  void RunOnWorker(const Plan& plan, const std::string& reason, bool resumable);
  // A move back through the simulator's record on the worker's thread.
  using MoveBack = std::function<std::optional<StopEvent>(core::THistoryMoves&)>;
  void StartMoveBack(MoveBack move);
  void ReportStop();
  // Makes the change with the run held: a running program is paused
  // without a stopped event and goes on as a continue after it.
  void WithRunHeld(const std::function<void()>& change);
  // True when the stop at a break point should go on (a hit count not
  // reached, a log point); logs what log points print.
  bool PassesBreakpoints(std::uint16_t address);
  // Once a session, on the console: a move back reached the start of a
  // record that lost its oldest part.
  void TellOfCutHistory();

  // Break points (session_breakpoints.cpp).
  // The core's set from the client's break points, in the order they were
  // set; the ids of those the target cannot hold, with the reason.
  std::map<int, std::string> SyncBreakpoints();
  void AnswerBreakpoints(const Request& request, nlohmann::json answers);
  void SetBreakpoints(const Request& request);
  void SetFunctionBreakpoints(const Request& request);
  void SetInstructionBreakpoints(const Request& request);

  // What the stopped target holds (session_inspection.cpp).
  void StackTrace(const Request& request);
  void Scopes(const Request& request);
  void Variables(const Request& request);
  void SetVariable(const Request& request);
  void Evaluate(const Request& request);
  void ReadMemory(const Request& request);
  void WriteMemory(const Request& request);
  void Disassemble(const Request& request);

  // The PC of a frame of the last stack trace (the top frame's: the PC).
  std::uint16_t FramePc(long long frameId) const;
  // The target of a request that needs it stopped; throws RequestError.
  TTarget& StoppedTarget();
  void ForgetStop();

  MessageWriter& writer_;
  SessionOptions options_;
  std::optional<LaunchSettings> launched_;
  platform::SystemClock clock_;
  RunWorker worker_;
  std::unique_ptr<ChipSerialLine> serial_;
  std::unique_ptr<TTarget> target_;
  RunHistory* history_ = nullptr;  // the simulator's record of the run
  std::optional<core::THistoryCutNotice> historyCut_;
  ProgramSources sources_;
  ListingLines listings_;
  BreakpointBook breakpoints_;
  core::TBreakPointSet coreBreakpoints_;
  VariableHandles handles_;
  std::vector<std::uint16_t> framePcs_;
  std::atomic<bool> ended_{false};
  std::atomic<bool> holding_{false};
  bool heldRun_ = false;  // the run WithRunHeld paused, to go on
  // What the run worker's last run found, for its stopped event.
  std::string stopReason_;
  std::string stopText_;
  std::vector<int> stopBreakpoints_;
};

}  // namespace dap
