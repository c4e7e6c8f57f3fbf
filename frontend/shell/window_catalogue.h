#pragma once
// The shell's table of the debugger's windows: how each standard window is
// made and refreshed, the listing window, and the stream types of all of
// them.
#include <array>
#include <functional>
#include <string>

#include "ui/geometry.h"

namespace ui {
class TDeskTop;
class TStreamRegistry;
class TWindow;
}  // namespace ui

namespace frontend {

// The eight standard windows, in the order a first start creates them.
enum class TStandardWindow { Watches, Rom, InRam, Sfr, AuxRam, Cpu, Trace, Perform };
inline constexpr std::array<TStandardWindow, 8> kStandardWindows = {
    TStandardWindow::Watches, TStandardWindow::Rom, TStandardWindow::InRam,
    TStandardWindow::Sfr,     TStandardWindow::AuxRam, TStandardWindow::Cpu,
    TStandardWindow::Trace,   TStandardWindow::Perform};

struct TStandardWindowMaker {
  // A new window at its own place, not yet inserted; the shell hides it,
  // inserts it into the desktop and stores it in its global reference.
  std::function<ui::TWindow*()> create;
  // Re-reads data that the window does not follow by broadcasts (trace,
  // counters) before the View command shows it; may be empty.
  std::function<void(ui::TWindow&)> beforeShow;
};

const TStandardWindowMaker& StandardWindowMaker(TStandardWindow which);
// The global reference of the window (RomWindow, CpuWindow, ...).
ui::TWindow*& StandardWindowRef(TStandardWindow which);

// The framework's view types, then the debugger's own (desktop_type_ids.h).
void RegisterDesktopStreamTypes(ui::TStreamRegistry& registry);

// A listing window at the bounds for the listing file, not yet inserted.
ui::TWindow* NewListingWindow(const ui::TRect& bounds, const std::string& fileName);

// The Peripherals window of the desktop: the one restored or opened before,
// or a new one inserted now. Unlike the standard windows it is made only
// when the user first asks for it, so a desktop without it stays as it was.
ui::TWindow* PeripheralsWindowOn(ui::TDeskTop& desktop);
// The Serial window of the desktop: the one restored or opened before, or a
// new one inserted now. Unlike the standard windows it is made only when the
// user first asks for it, so a desktop without it stays as it was.
ui::TWindow* SerialWindowOn(ui::TDeskTop& desktop);

}  // namespace frontend
