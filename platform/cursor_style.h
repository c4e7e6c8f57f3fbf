#pragma once
// The shape of the text cursor (block or underline, as the PC's), set apart
// from its visibility: cnorm shows the cursor, DECSCUSR shapes it. Needs the
// curses terminal description that Terminal loads.
#include <string>

#include "platform/display.h"

namespace platform {

// What sets the shape: the terminal description's Ss, else DECSCUSR itself
// where the terminal is one that takes it; empty where neither is known.
std::string CursorStyleText(CursorShape shape);
// What puts back the terminal's own shape (Se, else DECSCUSR 0 where the
// shape was set); empty where the shape is never set.
std::string CursorStyleResetText();

}  // namespace platform
