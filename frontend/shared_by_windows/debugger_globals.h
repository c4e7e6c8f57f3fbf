#pragma once
// The globals of the debugger shell, one of each for the whole run.
//
// The eight standard windows are created once (at start-up, or when the
// desktop is restored, by each window's loading constructor) and only hidden
// when closed, so these references stay valid from start-up to shutdown. A
// reference is null only while its window does not exist, before start-up.
#include <string>

#include "target/target.h"

namespace ui {
class TWindow;
}

namespace frontend {

class TRunStatusView;

extern TRunStatusView* RunStatusPtr;
extern ui::TWindow* RomWindow;
extern ui::TWindow* InRamWindow;
extern ui::TWindow* SfrWindow;
extern ui::TWindow* AuxRamWindow;
extern ui::TWindow* CpuWindow;
extern ui::TWindow* WatchWindow;
extern ui::TWindow* TraceWindow;
extern ui::TWindow* PerformWindow;

// The Open Module dialog's data: the listing chosen last (at most 79 characters).
extern std::string ListingFileName;
// True while a help window is open.
extern bool HelpInUse;
// The program's link map: "program.map", or FILE.map beside the FILE the
// command line names.
extern std::string ProgramMapFile;
// The program's debug records: FILE.cdb beside the FILE the command line
// names; empty without one.
extern std::string ProgramRecordsFile;

}  // namespace frontend
