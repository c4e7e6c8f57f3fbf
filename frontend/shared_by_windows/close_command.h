#pragma once
// The eight standard windows live as long as the program: a close command
// aimed at one of them only hides it.
namespace ui {
struct TEvent;
class TWindow;
}  // namespace ui

namespace frontend {

// True when the event is the close command (Alt-F3, the close icon) for this
// window: addressed to it, or to whichever window is active.
bool IsCloseCommandFor(const ui::TWindow& window, const ui::TEvent& event);

}  // namespace frontend
