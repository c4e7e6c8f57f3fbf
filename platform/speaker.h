#pragma once
// The PC speaker. Tones become the terminal bell; tests install a recorder.
namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // A tone of frequency hz lasting milliseconds; may return before it ends.
  virtual void Tone(int hz, int milliseconds) = 0;
};

// The machine has one speaker. The default one is silent until a program
// installs its terminal's; InstallSpeaker returns the previous one.
Speaker& CurrentSpeaker();
Speaker* InstallSpeaker(Speaker* speaker);

}  // namespace platform
