#pragma once
// What the debugger's commands work with: the session, its screen and the
// keyboard.
#include "textdbg/screen/key_input.h"
#include "textdbg/screen/tarvik_display.h"
#include "textdbg/tarvik_session.h"

namespace textdbg {

struct DebuggerContext {
  TarvikSession& session;
  TarvikDisplay& screen;
  KeyInput& keys;

  DebuggerView& view() { return session.view; }
  const TStatement& current() { return *session.currentStatement; }
};

// The error beep: 600 Hz for 200 ms on the speaker.
void TarvikBeep();

}  // namespace textdbg
