// The run planner's tests on the simulator.
#include "tests/core/run/planner_target.h"

namespace planner_test {

std::unique_ptr<TTarget> MakePlannerTarget() { return std::make_unique<TTarget>(TargetHost{}); }
bool OnTheIcd() { return false; }

}  // namespace planner_test
