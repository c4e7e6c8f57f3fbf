// mcs51-dap-icd: the Debug Adapter Protocol server on the ICD engine, which
// mcs51-dap hands a session to when its launch asks for the ICD.
#include "tools/mcs51_dap/dap_server.h"

int main(int argc, char** argv) {
  return mcs51_dap::Serve(dap::TargetKind::kIcd, "mcs51-dap-icd", argc, argv);
}
