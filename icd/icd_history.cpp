// The in-circuit debugger keeps no record of a run to go back in.
#include "target/run_history.h"

RunHistory* KeepRunHistory(TTarget&, std::size_t) { return nullptr; }
