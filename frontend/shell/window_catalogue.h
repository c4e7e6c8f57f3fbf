#pragma once
// What the shell knows of the windows this build contains.
//
// Each window type provides itself from its own source file, at static
// initialisation, through the Provide... functions below: the shell never
// names a window class. A window whose code is not (yet) in the build is
// simply absent: start-up does not create it and its View command does
// nothing. The window sources are compiled into the shell's object library
// (debugger_front_end), so their providers always run.
//
//   // in frontend/watches/watch_window.cpp
//   const bool kWatchesProvided = ProvideStandardWindow(
//       TStandardWindow::Watches, {[] { return new TWatchWindow; }});
//   const bool kWatchTypesProvided = ProvideStreamTypes(RegisterWatchTypes);
#include <array>
#include <functional>
#include <string>

#include "ui/geometry.h"

namespace ui {
class TStreamRegistry;
class TWindow;
}  // namespace ui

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

// False when the window was already provided.
bool ProvideStandardWindow(TStandardWindow which, TStandardWindowMaker maker);
// nullptr while no code provides the window.
const TStandardWindowMaker* FindStandardWindowMaker(TStandardWindow which);
// The global reference of the window (RomWindow, CpuWindow, ...).
ui::TWindow*& StandardWindowRef(TStandardWindow which);

// Stream types: each window type registers its own types 100-600.
using TStreamTypeRegistrar = void (*)(ui::TStreamRegistry&);
bool ProvideStreamTypes(TStreamTypeRegistrar registrar);
// The framework's view types, then every provided type of the program.
void RegisterDesktopStreamTypes(ui::TStreamRegistry& registry);

// Listing windows: bounds and the listing's file name.
using TListingWindowMaker = std::function<ui::TWindow*(const ui::TRect&, const std::string&)>;
bool ProvideListingWindow(TListingWindowMaker maker);
const TListingWindowMaker* FindListingWindowMaker();
