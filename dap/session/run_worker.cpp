/*
 * Runs one job at a time on a joined thread; as Start and Wait join it, neither may be called from
 * run or report.
 */
#include "dap/session/run_worker.h"

namespace dap {

RunWorker::~RunWorker() {
  Pause();
  Wait();
}

void RunWorker::Start(std::function<void()> run, std::function<void()> report) {
  Wait();
  pause_.store(false);
  running_.store(true);
  thread_ = std::thread([this, run = std::move(run), report = std::move(report)] {
    run();
    running_.store(false);
    report();
  });
}

void RunWorker::Wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace dap
