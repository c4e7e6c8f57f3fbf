#include "frontend/shared_by_windows/debugger_globals.h"

// Declared by the target interface, which the front end sets.
TTarget* TargetPtr = nullptr;

namespace frontend {

TRunStatusView* RunStatusPtr = nullptr;
ui::TWindow* RomWindow = nullptr;
ui::TWindow* InRamWindow = nullptr;
ui::TWindow* SfrWindow = nullptr;
ui::TWindow* AuxRamWindow = nullptr;
ui::TWindow* CpuWindow = nullptr;
ui::TWindow* WatchWindow = nullptr;
ui::TWindow* TraceWindow = nullptr;
ui::TWindow* PerformWindow = nullptr;
std::string ListingFileName;
bool HelpInUse = false;
std::string ProgramMapFile = "program.map";
std::string ProgramRecordsFile;

}  // namespace frontend
