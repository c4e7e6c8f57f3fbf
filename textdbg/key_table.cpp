#include "textdbg/key_table.h"

namespace textdbg {
namespace {

namespace keys = platform::keys;

struct KeyBinding {
  keys::KeyCode code;
  KeyCommand command;
};

const KeyBinding kKeyTable[] = {
    {keys::F(1), kcHelp},
    {keys::F(5), kcHelp},
    {keys::F(2), kcEdit},
    {keys::F(3), kcSetStart},
    {keys::F(4), kcGoTo},
    {keys::F(6), kcSetBreak},
    {keys::F(7), kcAutoBreak},
    {keys::F(8), kcStep},
    {keys::F(9), kcType},
    {keys::F(10), kcQuit},
    {keys::kHome, kcFirstVariable},
    {keys::kEnd, kcLastVariable},
    {keys::kLeft, kcLeft},
    {keys::kRight, kcRight},
    {keys::kUp, kcUp},
    {keys::kDown, kcDown},
    {keys::kPgUp, kcPageUp},
    {keys::kPgDn, kcPageDown},
    {keys::kCtrlHome, kcTop},
    {keys::kCtrlEnd, kcBottom},
    {keys::ShiftF(3), kcAddWatch},
    {keys::ShiftF(5), kcDeleteWatch},
    {keys::ShiftF(6), kcResetWatches},
    {keys::ShiftF(1), kcShiftHelp},
    {keys::ShiftF(2), kcShiftEdit},
    {keys::AltF(1), kcResourcesHelp},
    {keys::AltF(2), kcEditMemory},
    {keys::AltF(3), kcShowInRam},
    {keys::AltF(4), kcShowAuxRam},
    {keys::AltF(5), kcShowCode},
    {keys::AltF(6), kcShowSfr},
    {keys::AltF(9), kcView},
    {keys::CtrlF(1), kcControlHelp},
    {keys::CtrlF(2), kcResetCpu},
    {keys::CtrlF(3), kcResetClock},
    {keys::CtrlF(5), kcBreakOff},
    {keys::CtrlF(6), kcFindBreak},
    {keys::CtrlF(9), kcBreakTime},
    {keys::CtrlF(10), kcFindStart},
};

}  // namespace

KeyCommand CommandOfKey(keys::KeyCode code) {
  for (const KeyBinding& binding : kKeyTable)
    if (binding.code == code) return binding.command;
  const std::uint8_t ch = keys::CharCode(code);
  return ch >= 0x20 && ch != 0x7F ? kcCharacter : kcNone;
}

}  // namespace textdbg
