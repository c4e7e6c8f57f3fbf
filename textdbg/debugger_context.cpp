#include "textdbg/debugger_context.h"

#include "platform/speaker.h"

namespace textdbg {

void TarvikBeep() { platform::CurrentSpeaker().Tone(600, 200); }

}  // namespace textdbg
