#pragma once
// The PC a program runs on: its screen, its keyboard and mouse, and its clock.
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_source.h"

namespace platform {

struct Console {
  Display& display;
  InputSource& input;
  Clock& clock;
};

}  // namespace platform
