#pragma once
// The target the run planner's tests run on: the simulator, or the ICD
// engine against the ICD emulator; each test program links one of them.
#include <memory>

#include "target/target.h"

namespace planner_test {

std::unique_ptr<TTarget> MakePlannerTarget();
// Whether the target is the ICD engine (its call stack is reconstructed).
bool OnTheIcd();

}  // namespace planner_test
