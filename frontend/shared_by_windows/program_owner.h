#pragma once
// The program model of the debugger that runs, for the windows that show
// the program: the application owns it and says so by being a
// TProgramOwner; a window finds it through the running application.
#include "core/program/program_model.h"

namespace frontend {

class TProgramOwner {
 public:
  virtual core::TProgramModel& Program() = 0;

 protected:
  ~TProgramOwner() = default;
};

// The running application's program model; null where no application
// that owns one runs.
core::TProgramModel* RunningProgram();

}  // namespace frontend
