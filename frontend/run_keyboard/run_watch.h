#pragma once
// TRunWatch: the front end's look at the keyboard while the target runs.
// The engine calls it (TargetHost::runWatch) where it would look for Esc
// itself; it reads every waiting event, answers true on Esc (the run ends),
// hands other keys to whoever takes them (the Serial window's receive line)
// and drops the rest, as the engine would. Every kShowIntervalMs of a run
// it lets the views that follow a run show what it produced. At every look
// it lets the screen follow the terminal: a resize is not among the waiting
// events (the engines' own looks must leave it for the event loop).
//
// With no hooks set it behaves as the engine's own look: Esc ends the run,
// everything else is dropped.
#include <cstdint>
#include <functional>

#include "platform/input_event.h"

namespace platform {
class Clock;
class InputSource;
}  // namespace platform

namespace frontend {

class TRunWatch {
 public:
  static constexpr std::uint64_t kShowIntervalMs = 50;

  TRunWatch(platform::InputSource& input, platform::Clock& clock);

  // The engine's call: true when the run is to end as by Esc.
  bool operator()();

  // Each key pressed during the run but Esc; empty: the keys are dropped.
  std::function<void(const platform::InputEvent& key)> takeKey;
  // Called at most once per kShowIntervalMs while the run goes on.
  std::function<void()> showProgress;
  // Called at every look that does not end the run: lays the screen out
  // again and draws it at once if the terminal's size changed.
  std::function<void()> followTerminal;

 private:
  void ShowWhenDue();
  void FollowTerminal();

  platform::InputSource& input_;
  platform::Clock& clock_;
  std::uint64_t lastShowMs_ = 0;
};

}  // namespace frontend
