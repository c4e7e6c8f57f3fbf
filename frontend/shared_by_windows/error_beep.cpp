#include "frontend/shared_by_windows/error_beep.h"

#include "platform/speaker.h"

namespace frontend {

void Beep() {
  platform::Speaker& speaker = platform::CurrentSpeaker();
  speaker.Tone(750, 180);
  speaker.Tone(1500, 120);
}

}  // namespace frontend
