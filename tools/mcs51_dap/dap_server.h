#pragma once
// The whole of mcs51-dap but the engine it is linked with: the command line,
// the connection to the client, and the session's loop from the first
// request to the client's disconnect or the end of its stream.
#include "dap/session/launch_settings.h"

namespace mcs51_dap {

int Serve(dap::TargetKind engine, const char* programName, int argc, char** argv);

}  // namespace mcs51_dap
