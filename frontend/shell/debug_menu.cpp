#include "frontend/shell/debug_menu.h"

#include "frontend/shared_by_windows/command_codes.h"
#include "platform/key_codes.h"

namespace frontend {

namespace keys = platform::keys;
using ui::MenuItem;
using ui::MenuSeparator;

namespace {

ui::TMenu FilesMenu() {
  return ui::TMenu{}
      .Add(MenuItem("Open .LST", cmOpenModule, keys::F(3), 12, "F3"))
      .Add(MenuSeparator())
      .Add(MenuItem("Exit", ui::cmQuit, keys::Alt('X'), 13, "Alt-X"));
}

ui::TMenu ViewMenu() {
  return ui::TMenu{}
      .Add(MenuItem("~R~OM", cmViewRom, keys::Alt('R'), 32, "Alt-R"))
      .Add(MenuItem("~I~nRAM", cmViewInRam, keys::Alt('I'), 33, "Alt-I"))
      .Add(MenuItem("~S~FRs", cmViewSfr, keys::Alt('S'), 34, "Alt-S"))
      .Add(MenuItem("~A~uxRAM", cmViewAuxRam, keys::Alt('A'), 35, "Alt-A"))
      .Add(MenuSeparator())
      .Add(MenuItem("~C~PU", cmViewCpu, keys::Alt('C'), 36, "Alt-C"))
      .Add(MenuSeparator())
      .Add(MenuItem("Watches", cmViewWatches, keys::kNoKey, 37))
      .Add(MenuSeparator())
      .Add(MenuItem("Trace Buffer", cmViewTrace, keys::kNoKey, ui::hcNoContext))
      .Add(MenuSeparator())
      .Add(MenuItem("Perform Analyser", cmViewPerform, keys::kNoKey, ui::hcNoContext))
      .Add(MenuSeparator())
      .Add(MenuItem("Peripherals", cmViewPeripherals, keys::kNoKey, ui::hcNoContext))
      .Add(MenuItem("Serial", cmViewSerial, keys::kNoKey, ui::hcNoContext));
}

// Items beyond the original menus come after a separator at the end of
// their menu, so that every original item keeps its place; the moves back
// in a recorded run follow them without one more, so that the box still
// fits between the menu line and the bottom of 25 rows.
// Clear Listing and Search Text share Ctrl-F9; the first enabled item with
// a key wins, so the key clears the listing and Search Text is reached
// through the menu only.
ui::TMenu DebugCommandsMenu(bool history) {
  ui::TMenu menu = ui::TMenu{}
      .Add(MenuItem("Refresh", cmRefresh, keys::F(9), 24, "F9"))
      .Add(MenuItem("Clear Listing", cmClearListing, keys::CtrlF(9), 15, "Ctrl_F9"))
      .Add(MenuItem("Toggle Break", cmToggleBreak, keys::CtrlF(8), 16, "Ctrl_F8"))
      .Add(MenuSeparator())
      .Add(MenuItem("Run till cursor", cmRunToCursor, keys::F(4), 17, "F4"))
      .Add(MenuItem("Run non-Stop", cmRunNonStop, keys::CtrlF(4), 17, "Ctrl-F4"))
      .Add(MenuItem("Step", cmStep, keys::F(8), 18, "F8"))
      .Add(MenuItem("RunRefresh", cmRunRefresh, keys::AltF(4), 20, "Alt_F4"))
      .Add(MenuItem("Animate", cmAnimate, keys::AltF(8), 19, "Alt_F8"))
      .Add(MenuSeparator())
      .Add(MenuItem("Reset CPU", cmResetCpu, keys::CtrlF(1), 21, "Ctrl_F1"))
      .Add(MenuItem("Reset CLK", cmResetClock, keys::CtrlF(6), 14, "Ctrl_F6"))
      .Add(MenuItem("Reset Break", cmResetBreak, keys::CtrlF(2), 22, "Ctrl_F2"))
      .Add(MenuSeparator())
      .Add(MenuItem("Search Start", cmSearchStart, keys::CtrlF(3), 23, "Ctrl_F3"))
      .Add(MenuItem("Search Text", cmSearchText, keys::CtrlF(9), 25, "Ctrl_F9"))
      .Add(MenuSeparator())
      .Add(MenuItem("Step over", cmStepOver, keys::F(7), 18, "F7"))
      .Add(MenuItem("Step out", cmStepOut, keys::kNoKey, 18));
  if (history)
    menu.Add(MenuItem("Step back", cmStepBack, keys::ShiftF(8), ui::hcNoContext, "Shift-F8"))
        .Add(MenuItem("Run back", cmRunBack, keys::ShiftF(4), ui::hcNoContext, "Shift-F4"))
        .Add(MenuItem("Step out back", cmStepOutBack, keys::ShiftF(7), ui::hcNoContext, "Shift-F7"));
  return menu;
}

ui::TMenu WatchMenu() {
  return ui::TMenu{}
      .Add(MenuItem("Add Watch", cmAddWatch, keys::CtrlF(7), 28, "Ctrl_F7"))
      .Add(MenuItem("Delete Watch", cmDeleteWatch, keys::kDel, 29, "Del"))
      .Add(MenuItem("Delete All", cmDeleteAllWatches, keys::kCtrlDel, 30, "Ctrl_Del"));
}

ui::TMenu WindowsMenu() {
  return ui::TMenu{}
      .Add(MenuItem("Resize/move", ui::cmResize, keys::CtrlF(5), 39, "Ctrl-F5"))
      .Add(MenuItem("Zoom", ui::cmZoom, keys::F(5), 40, "F5"))
      .Add(MenuItem("Next", ui::cmNext, keys::F(6), 41, "F6"))
      .Add(MenuItem("Close", ui::cmClose, keys::AltF(3), 42, "Alt-F3"));
}

}  // namespace

ui::TMenu DebugMenu(bool history) {
  return ui::TMenu{}
      .Add(ui::SubMenu("~F~iles", 11, FilesMenu()))
      .Add(ui::SubMenu("~V~iew", 31, ViewMenu()))
      .Add(ui::SubMenu("~D~ebug", 26, DebugCommandsMenu(history)))
      .Add(ui::SubMenu("~W~atch", 27, WatchMenu()))
      .Add(ui::SubMenu("Wind~o~ws", 38, WindowsMenu()));
}

}  // namespace frontend
