#pragma once
// Runs the target on a thread of its own, so that the session goes on
// reading requests (pause above all) while the program runs. One run at a
// time: the session starts the next only once the last has ended. The run
// ends by itself or when Pause asks it to, through the engine's run watch.
#include <atomic>
#include <functional>
#include <thread>

namespace dap {

class RunWorker {
 public:
  RunWorker() = default;
  RunWorker(const RunWorker&) = delete;
  RunWorker& operator=(const RunWorker&) = delete;
  ~RunWorker();

  // The engine's run watch (TargetHost::runWatch): true once Pause asked.
  bool PauseRequested() const { return pause_.load(); }
  // run on the worker's thread; once it returns, Running() is false and
  // then report runs there too (so a request sent on the report is no
  // longer refused as coming while the program runs).
  void Start(std::function<void()> run, std::function<void()> report);
  void Pause() { pause_.store(true); }
  // Waits until the run and its report are done.
  void Wait();
  bool Running() const { return running_.load(); }

 private:
  std::thread thread_;
  std::atomic<bool> pause_{false};
  std::atomic<bool> running_{false};
};

}  // namespace dap
