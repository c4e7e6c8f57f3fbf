/*
 * Keeps one pointer to the speaker in use; installing null puts the silent one back, so the
 * pointer is never null.
 */
#include "platform/speaker.h"

namespace platform {
namespace {

class SilentSpeaker final : public Speaker {
 public:
  void Tone(int, int) override {}
};

SilentSpeaker silent;
Speaker* installed = &silent;

}  // namespace

Speaker& CurrentSpeaker() { return *installed; }

Speaker* InstallSpeaker(Speaker* speaker) {
  Speaker* previous = installed;
  installed = speaker ? speaker : &silent;
  return previous;
}

}  // namespace platform
