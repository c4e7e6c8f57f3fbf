#include "frontend/shell/debug_status_line.h"

#include "frontend/shared_by_windows/command_codes.h"
#include "platform/cp866.h"
#include "platform/key_codes.h"

namespace frontend {

namespace keys = platform::keys;
using ui::TStatusDef;
using ui::TStatusItem;

namespace {

TStatusItem Exit() { return {"~Alt-X~ Exit ", keys::Alt('X'), ui::cmQuit}; }
TStatusItem Help() { return {"~F1~ Help ", keys::F(1), ui::cmHelp}; }
TStatusItem Refresh() { return {"~F9~ Refresh", keys::F(9), cmRefresh}; }
TStatusItem Close() { return {"~Alt-F3~ Close", keys::AltF(3), ui::cmClose}; }
TStatusItem Label(std::string text) { return {std::move(text), keys::kNoKey, 0}; }
// A run's only item: Esc cancels (the running view polls for it).
TStatusItem EscHint(const char* utf8) {
  return {platform::Utf8ToCp866(utf8), keys::kEsc, ui::cmCancel};
}

}  // namespace

std::vector<TStatusDef> DebugStatusDefs() {
  std::vector<TStatusDef> defs;
  defs.emplace_back(hcLoading, hcLoading,
                    std::vector{Label(platform::Utf8ToCp866(
                        "~=========== Идет загрузка программы ===========~"))});
  defs.emplace_back(hcListing, hcListing,
                    std::vector{Exit(), Help(), Label("   ~Tab~ Edit"),
                                TStatusItem("~F2~ Start", keys::F(2), cmSetStart),
                                TStatusItem("~F4~ Run", keys::F(4), cmRunToCursor),
                                TStatusItem("~F8~ Step", keys::F(8), cmStep), Refresh()});
  defs.emplace_back(hcCSourceWindow, hcCSourceWindow,
                    std::vector{Exit(), Help(), TStatusItem("~F2~ Start", keys::F(2), cmSetStart),
                                TStatusItem("~F4~ Run", keys::F(4), cmRunToCursor),
                                TStatusItem("~F8~ Step", keys::F(8), cmStep),
                                TStatusItem("~F7~ Over", keys::F(7), cmStepOver), Refresh()});
  defs.emplace_back(hcMemoryWindow, hcMemoryWindow,
                    std::vector{Exit(), Help(), Label("   ~Tab~ Edit"),
                                TStatusItem("~F2~ Offset", keys::F(2), cmOffset), Refresh(),
                                Close()});
  defs.emplace_back(hcCpuWindow, hcCpuWindow,
                    std::vector{Exit(), Help(),
                                TStatusItem("~Enter~ Accept", keys::kEnter, cmAccept), Refresh(),
                                Close()});
  defs.emplace_back(hcEditLine, hcEditLine,
                    std::vector{Help(), Label("       ~Enter~ Accept"), Label("~Esc~ Cancel")});
  defs.emplace_back(hcRunning, hcRunning,
                    std::vector{EscHint("~==== Прогон в Реальном Времени ====~  Для останова- <Esc>.")});
  defs.emplace_back(
      hcRunRefresh, hcRunRefresh,
      std::vector{EscHint(
          "~Прогон, Приостановка у курсора с обновлением окон.~  Для останова- <Esc>.")});
  defs.emplace_back(hcStepping, hcStepping,
                    std::vector{EscHint("~Исполнение по Шагам.~ Для останова- <Esc>.")});
  // This set's help label has no trailing blank, unlike the others.
  defs.emplace_back(hcWatchWindow, hcWatchWindow,
                    std::vector{Exit(), TStatusItem("~F1~ Help", keys::F(1), ui::cmHelp),
                                TStatusItem("~Del~ Delete", keys::kDel, cmDeleteWatch),
                                TStatusItem("~Ctrl-Del~ Clear_All", keys::kCtrlDel,
                                            cmDeleteAllWatches)});
  defs.emplace_back(hcAddWatch, hcAddWatch,
                    std::vector{Exit(), Help(), Label("       ~Enter~ Accept"),
                                Label("~Esc~ Cancel")});
  defs.emplace_back(hcMenuFirst, hcMenuLast, std::vector{Exit(), Help()});
  defs.emplace_back(hcTraceWindow, hcTraceWindow,
                    std::vector{Exit(), Help(),
                                TStatusItem("       ~Ctrl-F9~ Clear Trace", keys::CtrlF(9),
                                            cmClearTrace)});
  defs.emplace_back(hcPerformWindow, hcPerformWindow,
                    std::vector{Exit(), Help(),
                                TStatusItem("       ~Ctrl-F9~ Clear Perform", keys::CtrlF(9),
                                            cmClearPerform)});
  defs.emplace_back(hcPeripheralsWindow, hcPeripheralsWindow,
                    std::vector{Exit(), Help(), Refresh(), Close()});
  defs.emplace_back(hcSerialWindow, hcSerialWindow, std::vector{Exit(), Help(), Close()});
  return defs;
}

}  // namespace frontend
