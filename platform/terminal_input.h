#pragma once
// Keyboard and mouse of the terminal: bytes read from the terminal, decoded
// into BIOS keys and mouse events; window size changes become Resize events.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/input_decoder.h"
#include "platform/input_source.h"

namespace platform {

class TerminalInput final : public InputSource {
 public:
  // Reads fd (the terminal); resizes are announced through the self-pipe
  // whose read end is wakeFd (see Terminal).
  TerminalInput(int fd, int wakeFd, Clock& clock);

  // Cheap: looks at the terminal at most once a millisecond. A key or mouse
  // event only; a resize waits for a Read.
  bool EventWaiting() override;
  std::optional<InputEvent> Read(int timeoutMs) override;
  std::uint8_t ShiftState() override;

  // Called with the new size before the Resize event is delivered.
  void OnResize(std::function<void(int width, int height)> handler) {
    onResize_ = std::move(handler);
  }
  // Called once, when the terminal has answered the kitty protocol's query.
  void OnKittyReported(std::function<void()> handler) { onKitty_ = std::move(handler); }
  InputDecoder& Decoder() { return decoder_; }
  // Reads what the terminal sends, for at most limitMs, until it has
  // answered the query of its device attributes; the keys read meanwhile
  // are dropped. The program calls it on its way out, so that no late
  // answer is left for the shell to read as typed text.
  void AwaitAttributesAnswer(int limitMs);

 private:
  // Takes what the terminal sent within waitMs (0: only what is there).
  void Pump(int waitMs);
  void TakeResize();
  std::optional<InputEvent> TakeEvent();

  int fd_;
  int wakeFd_;
  Clock& clock_;
  InputDecoder decoder_;
  std::function<void(int, int)> onResize_;
  std::function<void()> onKitty_;
  bool kittyAnnounced_ = false;
  bool resizePending_ = false;
  bool hungUp_ = false;
  std::uint64_t lastLookMs_ = 0;
};

}  // namespace platform
