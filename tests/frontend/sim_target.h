#pragma once
// The simulator engine as the target of front-end tests.
#include "target/target.h"

struct SimulatorTarget {
  TTarget target{TargetHost{}};
};
