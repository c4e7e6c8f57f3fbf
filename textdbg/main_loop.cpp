/*
 * Runs the debugger's endless command loop: Run draws the first screen, then waits for input,
 * turns it into a KeyCommand, executes it and redraws the status line and key bar. WaitForInput
 * returns a wheel or motion command directly; a key or button press it puts back and returns
 * nothing, and Run then polls that event and passes it to CommandOf. During the wait it also
 * follows the shift state, so that a held modifier shows its menu.
 */
#include "textdbg/main_loop.h"

namespace textdbg {
namespace {

// Mouse motion, in the driver's units, that makes one step.
constexpr int kMotionThreshold = 50;
constexpr int kMenuBoxWidth = 20;
constexpr int kMenuBoxRow = 8;
constexpr char kMenuBoxText[] = "  See bottom bar..  ";

}  // namespace

// context_ takes keys_ and commands_ takes context_, so the members must stay declared in that
// order, in which they are initialised.
MainLoop::MainLoop(TarvikSession& session, TarvikDisplay& screen, platform::InputSource& input,
                   platform::Clock& clock)
    : keys_(input, clock, [&screen] { screen.Present(); }),
      context_{session, screen, keys_},
      commands_(context_) {}

void MainLoop::Run() {
  context_.screen.HideCursor();
  context_.screen.DrawListing(context_.view().TopLine);
  commands_.Zoom().ShowCurrent();
  context_.screen.DrawStatusLine();
  for (;;) {
    const std::optional<KeyCommand> motion = WaitForInput();
    KeyCommand command = kcNone;
    if (motion) {
      command = *motion;
    } else if (const auto event = keys_.Poll()) {
      command = CommandOf(*event);
    }
    commands_.Execute(command);
    context_.screen.DrawStatusLine();
    context_.screen.DrawKeyBar(KeyBar::Default);
  }
}

KeyCommand MainLoop::CommandOf(const platform::InputEvent& event) {
  if (event.kind == platform::EventKind::Key) return CommandOfKey(event.keyCode);
  switch (event.mouse.buttons) {
    case platform::kLeftButton:
      return kcGoTo;
    case platform::kRightButton:
      return kcEdit;
    default:
      return kcNone;
  }
}

// Called on every pass of the wait: the key bar is redrawn each time, the box or memory page only
// when changed is set. On release menuShown_ lets the window be redrawn once; other modifier
// combinations leave the screen as it is.
void MainLoop::ShowModifierMenu(std::uint8_t state, bool changed) {
  TarvikDisplay& screen = context_.screen;
  switch (state) {
    case platform::kAltShift:
      screen.DrawKeyBar(KeyBar::Alt);
      if (changed) commands_.Pages().ShowMemoryPage();
      menuShown_ = true;
      return;
    case platform::kLeftShift:
      screen.DrawKeyBar(KeyBar::Shift);
      if (changed) screen.DrawBox(kMenuBoxWidth, kMenuBoxRow, "Watches Menu", kMenuBoxText);
      menuShown_ = true;
      return;
    case platform::kCtrlShift:
      screen.DrawKeyBar(KeyBar::Ctrl);
      if (changed) screen.DrawBox(kMenuBoxWidth, kMenuBoxRow, "Control Menu", kMenuBoxText);
      menuShown_ = true;
      return;
    case 0:
      if (!menuShown_) return;
      menuShown_ = false;
      screen.DrawKeyBar(KeyBar::Default);
      commands_.RedrawWindow();
      screen.DrawStatusLine();
      return;
    default:
      return;
  }
}

std::optional<KeyCommand> MainLoop::TakeMouseMotion(const platform::MouseEvent& mouse) {
  motion_.Observe(mouse);
  const platform::MotionCounter::Motion moved = motion_.Take();
  motionX_ += moved.x;
  motionY_ += moved.y;
  const auto beyond = [](int count) {
    return count < -kMotionThreshold || count > kMotionThreshold;
  };
  // Small moves add up across calls: 30 and then 25 make 55 and give one step, while exactly 50
  // gives none.
  if (!beyond(motionX_) && !beyond(motionY_)) return std::nullopt;
  KeyCommand command;
  // Vertical motion wins when both sums pass the threshold, and both are then cleared.
  if (beyond(motionY_))
    command = motionY_ > 0 ? kcDown : kcUp;
  else
    command = motionX_ > 0 ? kcRight : kcLeft;
  motionX_ = motionY_ = 0;
  return command;
}

std::optional<KeyCommand> MainLoop::WaitForInput() {
  bool firstPass = true;
  for (;;) {
    const std::uint8_t state = keys_.ShiftState() & 0x0F;
    // The first pass counts as a change, because the command just executed may have drawn over the
    // menu of a modifier still held.
    ShowModifierMenu(state, firstPass || state != lastShiftState_);
    lastShiftState_ = state;
    firstPass = false;
    while (const auto event = keys_.Poll()) {
      if (event->kind == platform::EventKind::Key) {
        keys_.PutBack(*event);
        return std::nullopt;
      }
      if (event->kind != platform::EventKind::Mouse) continue;
      const platform::MouseEvent& mouse = event->mouse;
      if (mouse.action == platform::MouseAction::WheelUp) return kcUp;
      if (mouse.action == platform::MouseAction::WheelDown) return kcDown;
      if (mouse.action == platform::MouseAction::Down) {
        motion_.Observe(mouse);
        keys_.PutBack(*event);
        return std::nullopt;
      }
      if (const auto command = TakeMouseMotion(mouse)) return command;
    }
    keys_.Idle();
  }
}

}  // namespace textdbg
