#pragma once
// The "Serial" window: a terminal on the chip's serial line. It shows what
// the chip transmits (TSerialView) and, while it is the active window,
// queues the keys typed into it for the chip's receive line (serial_key.h);
// the command keys keep their meaning. During a run the shell hands it the
// keys typed meanwhile (TakeRunKey) and lets it show new output alone
// (ShowNewOutput). Closing hides it. Without a serial line (the plain
// simulator, the ICD) it says so and takes no keys.
//
// Made only when the user first asks for it, so a desktop without it stays
// as it was; stored with its bounds, not its text.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/input_event.h"
#include "ui/window.h"

namespace ui {
class TGroup;
}

namespace frontend {

class TSerialView;

// The line the window is a terminal on.
struct TSerialLine {
  bool on = false;
  // The pseudo-terminal the line is on, for the title; empty: this window
  // is the line's only terminal.
  std::string ptyPath;
  // The bytes the chip transmitted since the last call.
  std::function<std::vector<std::uint8_t>()> takeOutput;
  // Where typed keys go; unset: straight to the chip's receive queue.
  std::function<void(std::span<const std::uint8_t> bytes)> queueInput;
};

class TSerialWindow : public ui::TWindow {
 public:
  TSerialWindow();
  explicit TSerialWindow(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(ui::TOutStream& out) const override;

  void HandleEvent(ui::TEvent& event) override;

  void Connect(TSerialLine line);
  // Fetches what the chip sent since the last look; true when there was some.
  bool TakeOutput();
  // A key typed while a run goes on: queued for the receive line when the
  // window is open and the key is one of the line's. True when it was.
  bool TakeRunKey(const platform::InputEvent& key);
  // Fetches new output and, when there was some, draws this window alone
  // and presents it: the other windows are not refreshed during a run.
  void ShowNewOutput();

  bool Open() const { return GetState(ui::sfVisible); }

  TSerialView* View = nullptr;

 private:
  bool QueueKey(std::uint16_t keyCode);

  TSerialLine line_;
};

// "Serial", and the pseudo-terminal's path after it when the line is on one.
std::string SerialWindowTitle(const TSerialLine& line);

// The Serial window among group's subviews, or nullptr.
TSerialWindow* FindSerialWindow(const ui::TGroup& group);

}  // namespace frontend
