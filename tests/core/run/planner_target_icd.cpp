// The run planner's tests on the ICD engine against the ICD emulator,
// which serves for the whole test program.
#include <cstdlib>

#include "icd/icd_settings.h"
#include "platform/scripted_input.h"
#include "tests/core/run/planner_target.h"
#include "tests/icd/running_emulator.h"

namespace planner_test {

std::unique_ptr<TTarget> MakePlannerTarget() {
  static icd::test::RunningEmulator emulator{icdemu::EmulatorOptions{}};
  static platform::ScriptedInput keys;
  icd::Settings() = icd::IcdSettings{};
  setenv("ICD_COM1", emulator.DevicePath().c_str(), 1);
  return std::make_unique<TTarget>(TargetHost{.keys = &keys, .portArgument = "COM1"});
}

bool OnTheIcd() { return true; }

}  // namespace planner_test
