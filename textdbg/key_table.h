#pragma once
// tarvik51's key commands and the table that turns keys into them.
#include <cstdint>

#include "platform/key_codes.h"

namespace textdbg {

enum KeyCommand : int {
  kcNone = 0,       // a key the table does not know
  kcCharacter = 1,  // a printable character
  kcQuit = 4,
  kcGoTo = 5,
  kcFirstVariable = 6,
  kcLastVariable = 7,
  kcLeft = 8,
  kcRight = 9,
  kcUp = 10,
  kcDown = 11,
  kcStep = 12,
  kcEdit = 13,
  kcPageUp = 14,
  kcPageDown = 15,
  kcHelp = 16,
  kcTop = 18,
  kcBottom = 19,
  kcSetStart = 20,
  kcAddWatch = 21,
  kcSetBreak = 22,
  kcType = 23,
  kcDeleteWatch = 26,
  kcResetWatches = 27,
  kcShiftHelp = 28,  // Shift-F1: no action
  kcResourcesHelp = 29,
  kcShowInRam = 30,
  kcShowAuxRam = 31,
  kcShowCode = 32,
  kcView = 33,
  kcShowSfr = 34,
  kcShiftEdit = 35,  // Shift-F2: no action
  kcEditMemory = 36,
  kcAutoBreak = 37,
  kcResetCpu = 38,
  kcResetClock = 39,
  kcBreakOff = 40,
  kcFindBreak = 41,
  kcFindStart = 42,
  kcBreakTime = 43,
  kcControlHelp = 45,
};

KeyCommand CommandOfKey(platform::keys::KeyCode code);

}  // namespace textdbg
