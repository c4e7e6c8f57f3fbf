// The debug adapter's answers as an editor waits for them, on the simulator
// and the SDCC example: from the launch request to the stopped event at
// main (reading the program and its debug records, the run to main), and
// from a next request to its stopped event (one C-line step of main).
// The program: MCS51_DAP_BENCH_PROGRAM, or the example the tests build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "dap/protocol/content_length_framing.h"
#include "dap/protocol/message_reader.h"
#include "dap/protocol/message_writer.h"
#include "dap/protocol/request_dispatcher.h"
#include "dap/session/debug_session.h"

namespace {

std::string ProgramPath() {
  if (const char* path = std::getenv("MCS51_DAP_BENCH_PROGRAM")) return path;
  return SDCC_EXAMPLE_PROGRAM;
}

// A session fed requests in-process, counting the stopped events it sends.
class BenchSession {
 public:
  BenchSession() { reader_.Feed(Request("initialize", "{}")); }

  void Send(const std::string& command, const std::string& arguments) { reader_.Feed(Request(command, arguments)); }

  // Waits for the stopped event after the `count`-th.
  void WaitForStop(int count) {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [&] { return stops_ > count; });
  }
  int Stops() {
    const std::lock_guard lock(mutex_);
    return stops_;
  }

 private:
  std::string Request(const std::string& command, const std::string& arguments) {
    return dap::FrameMessage(R"({"seq":)" + std::to_string(++seq_) + R"(,"type":"request","command":")" + command +
                             R"(","arguments":)" + arguments + "}");
  }
  void Sent(std::string_view frame) {
    if (frame.find(R"("event":"stopped")") == std::string_view::npos) return;
    const std::lock_guard lock(mutex_);
    ++stops_;
    stopped_.notify_all();
  }

  int seq_ = 0;
  std::mutex mutex_;
  std::condition_variable stopped_;
  int stops_ = 0;
  dap::MessageWriter writer_{[this](std::string_view frame) { Sent(frame); }};
  dap::RequestDispatcher dispatcher_{writer_};
  dap::DebugSession session_{writer_, dispatcher_, {}};
  dap::MessageReader reader_{dispatcher_, writer_};
};

std::string LaunchArguments() { return R"({"program":")" + ProgramPath() + R"(","peripherals":true})"; }

void BM_LaunchToStopAtMain(benchmark::State& state) {
  if (!std::filesystem::exists(ProgramPath())) return state.SkipWithError("no SDCC example built");
  for (auto _ : state) {
    BenchSession session;
    const auto start = std::chrono::steady_clock::now();
    session.Send("launch", LaunchArguments());
    session.Send("configurationDone", "{}");
    session.WaitForStop(0);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_LaunchToStopAtMain)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NextToStop(benchmark::State& state) {
  if (!std::filesystem::exists(ProgramPath())) return state.SkipWithError("no SDCC example built");
  BenchSession session;
  session.Send("launch", LaunchArguments());
  session.Send("configurationDone", "{}");
  session.WaitForStop(0);
  for (auto _ : state) {
    const int stops = session.Stops();
    const auto start = std::chrono::steady_clock::now();
    session.Send("next", R"({"threadId":1})");
    session.WaitForStop(stops);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
BENCHMARK(BM_NextToStop)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
