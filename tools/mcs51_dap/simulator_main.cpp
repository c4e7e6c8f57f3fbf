// mcs51-dap: the Debug Adapter Protocol server on the simulator engine; a
// launch for the ICD hands the session to mcs51-dap-icd.
#include "tools/mcs51_dap/dap_server.h"

int main(int argc, char** argv) {
  return mcs51_dap::Serve(dap::TargetKind::kSimulator, "mcs51-dap", argc, argv);
}
