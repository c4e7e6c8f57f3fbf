#pragma once
// The BIOS key code of a key with its modifiers, as INT 16h would report it.
#include "platform/key_codes.h"
#include "platform/key_press.h"

namespace platform {

// kNoKey when the PC keyboard has no code for the combination (Ctrl-1, ...).
keys::KeyCode BiosKeyCode(const KeyPress& press);

}  // namespace platform
