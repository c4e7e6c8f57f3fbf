// mcs51-dap-icd: the Debug Adapter Protocol server on the ICD engine, which
// mcs51-dap hands a session to when its launch asks for the ICD.
#include "icd/icd_settings.h"
#include "tools/mcs51_dap/dap_server.h"

int main(int argc, char** argv) {
  // A failed line is the session's to report: the engine then answers a run
  // with the stop "no answer from the ICD", and a launch whose port cannot
  // be opened with the engine's message.
  icd::Settings().onFatal = [](std::string_view, std::string_view) {};
  return mcs51_dap::Serve(dap::TargetKind::kIcd, "mcs51-dap-icd", argc, argv);
}
