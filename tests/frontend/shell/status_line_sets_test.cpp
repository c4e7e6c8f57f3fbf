// The status line's sets by help context, and the menu bar's keys.
#include <gtest/gtest.h>

#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shell/debug_menu.h"
#include "frontend/shell/debug_status_line.h"
#include "platform/cp866.h"
#include "platform/key_codes.h"
#include "ui/menu_bar.h"

using namespace frontend;

namespace keys = platform::keys;

namespace {

// The first set whose range holds context, as "text=key>command" items
// joined by '|'.
std::string ItemsFor(std::uint16_t context) {
  for (const ui::TStatusDef& def : DebugStatusDefs()) {
    if (context < def.Min || context > def.Max) continue;
    std::string items;
    for (const ui::TStatusItem& item : def.Items) {
      if (!items.empty()) items += "|";
      char code[16];
      std::snprintf(code, sizeof code, "=%04X>%u", item.KeyCode, item.Command);
      items += platform::Cp866ToUtf8(item.Text) + code;
    }
    return items;
  }
  return "";
}

struct SetRow {
  std::uint16_t context;
  const char* items;
};

constexpr const char* kExitHelp = "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9";

}  // namespace

TEST(StatusLineSets, EachHelpContextShowsItsSet) {
  const std::string exitHelp = kExitHelp;
  const SetRow rows[] = {
      {44, "~=========== Идет загрузка программы ===========~=0000>0"},
      {9, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|   ~Tab~ Edit=0000>0|~F2~ Start=3C00>10105|"
          "~F4~ Run=3E00>10106|~F8~ Step=4200>10107|~F9~ Refresh=4300>10119"},
      {104, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|~F2~ Start=3C00>10105|~F4~ Run=3E00>10106|"
            "~F8~ Step=4200>10107|~F7~ Over=4100>10218|~F9~ Refresh=4300>10119"},
      {49, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|   ~Tab~ Edit=0000>0|~F2~ Offset=3C00>10122|"
           "~F9~ Refresh=4300>10119|~Alt-F3~ Close=6A00>4"},
      {48, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|~Enter~ Accept=1C0D>10101|"
           "~F9~ Refresh=4300>10119|~Alt-F3~ Close=6A00>4"},
      {10, "~F1~ Help =3B00>9|       ~Enter~ Accept=0000>0|~Esc~ Cancel=0000>0"},
      {45, "~==== Прогон в Реальном Времени ====~  Для останова- <Esc>.=011B>11"},
      {47, "~Прогон, Приостановка у курсора с обновлением окон.~  Для останова- <Esc>.=011B>11"},
      {50, "~Исполнение по Шагам.~ Для останова- <Esc>.=011B>11"},
      // The Watches set's help label has no trailing blank.
      {43, "~Alt-X~ Exit =2D00>1|~F1~ Help=3B00>9|~Del~ Delete=5300>111|"
           "~Ctrl-Del~ Clear_All=0600>10205"},
      {46, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|       ~Enter~ Accept=0000>0|~Esc~ Cancel=0000>0"},
      {11, kExitHelp},
      {26, kExitHelp},
      {42, kExitHelp},
      {100, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|       ~Ctrl-F9~ Clear Trace=6600>10213"},
      {101, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|       ~Ctrl-F9~ Clear Perform=6600>10215"},
      {102, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|~Alt-F3~ Close=6A00>4"},
      {103, "~Alt-X~ Exit =2D00>1|~F1~ Help =3B00>9|~F9~ Refresh=4300>10119|~Alt-F3~ Close=6A00>4"},
      {0, ""},
      {51, ""},
      {99, ""},
  };
  for (const SetRow& row : rows) EXPECT_EQ(ItemsFor(row.context), row.items) << "context " << row.context;
  EXPECT_EQ(DebugStatusDefs().size(), 16u);
}

// A user who walks a menu by its positions finds every original item where
// it always was; items added since come after them ("" a separator).
TEST(MenuBar, EveryOriginalItemKeepsItsPlace) {
  struct Row {
    std::string submenu;
    std::vector<std::string> original;
    std::vector<std::string> added;
  };
  const Row rows[] = {
      {"~F~iles", {"Open .LST", "", "Exit"}, {}},
      {"~V~iew",
       {"~R~OM", "~I~nRAM", "~S~FRs", "~A~uxRAM", "", "~C~PU", "", "Watches", "", "Trace Buffer", "",
        "Perform Analyser"},
       {"", "Peripherals", "Serial"}},
      {"~D~ebug",
       {"Refresh", "Clear Listing", "Toggle Break", "", "Run till cursor", "Run non-Stop", "Step", "RunRefresh",
        "Animate", "", "Reset CPU", "Reset CLK", "Reset Break", "", "Search Start", "Search Text"},
       {"", "Step over", "Step out"}},
      {"~W~atch", {"Add Watch", "Delete Watch", "Delete All"}, {}},
      {"Wind~o~ws", {"Resize/move", "Zoom", "Next", "Close"}, {}},
  };
  const ui::TMenu menu = DebugMenu();
  ASSERT_EQ(menu.Items.size(), std::size(rows));
  for (std::size_t n = 0; n < std::size(rows); ++n) {
    const Row& row = rows[n];
    EXPECT_EQ(menu.Items[n].Name, row.submenu);
    ASSERT_NE(menu.Items[n].SubMenu, nullptr) << row.submenu;
    std::vector<std::string> names;
    for (const ui::TMenuItem& item : menu.Items[n].SubMenu->Items) names.push_back(item.Name);
    std::vector<std::string> expected = row.original;
    expected.insert(expected.end(), row.added.begin(), row.added.end());
    EXPECT_EQ(names, expected) << row.submenu;
  }
}

// With a recorded run the Debug menu ends in the moves back, on keys no
// other item has; without one the menu bar does not know those keys.
TEST(MenuBar, TheMovesBackEndTheDebugMenuOnlyWhenTheRunIsRecorded) {
  const ui::TMenu plain = DebugMenu();
  const ui::TMenu recorded = DebugMenu(true);
  ASSERT_EQ(recorded.Items.size(), plain.Items.size());
  for (std::size_t n = 0; n < plain.Items.size(); ++n) {
    std::vector<std::string> names;
    for (const ui::TMenuItem& item : plain.Items[n].SubMenu->Items) names.push_back(item.Name);
    if (plain.Items[n].Name == "~D~ebug") names.insert(names.end(), {"Step back", "Run back", "Step out back"});
    std::vector<std::string> recordedNames;
    for (const ui::TMenuItem& item : recorded.Items[n].SubMenu->Items) recordedNames.push_back(item.Name);
    EXPECT_EQ(recordedNames, names) << plain.Items[n].Name;
  }
  ui::TMenuBar plainBar(ui::TRect(0, 0, 80, 1), DebugMenu());
  ui::TMenuBar recordedBar(ui::TRect(0, 0, 80, 1), DebugMenu(true));
  const std::pair<keys::KeyCode, ui::TCommand> rows[] = {
      {keys::ShiftF(8), cmStepBack}, {keys::ShiftF(4), cmRunBack}, {keys::ShiftF(7), cmStepOutBack},
      {keys::F(8), cmStep},          {keys::CtrlF(9), cmClearListing},
  };
  for (const auto& [key, command] : rows) {
    EXPECT_EQ(recordedBar.CommandForKey(key), command) << "key " << std::hex << key;
    if (command >= cmStepBack && command <= cmStepOutBack) {
      EXPECT_EQ(plainBar.CommandForKey(key), 0) << "key " << std::hex << key;
    }
  }
}

TEST(MenuKeys, KeysGiveTheirCommands) {
  ui::TMenuBar bar(ui::TRect(0, 0, 80, 1), DebugMenu());
  const std::pair<keys::KeyCode, ui::TCommand> rows[] = {
      {keys::CtrlF(9), cmClearListing},  // not Search Text, which has the same key
      {keys::F(3), cmOpenModule},        {keys::Alt('X'), ui::cmQuit},
      {keys::Alt('R'), cmViewRom},       {keys::Alt('I'), cmViewInRam},
      {keys::Alt('S'), cmViewSfr},       {keys::Alt('A'), cmViewAuxRam},
      {keys::Alt('C'), cmViewCpu},       {keys::F(9), cmRefresh},
      {keys::CtrlF(8), cmToggleBreak},   {keys::F(4), cmRunToCursor},
      {keys::CtrlF(4), cmRunNonStop},    {keys::F(8), cmStep},
      {keys::AltF(4), cmRunRefresh},     {keys::AltF(8), cmAnimate},
      {keys::CtrlF(1), cmResetCpu},      {keys::CtrlF(6), cmResetClock},
      {keys::CtrlF(2), cmResetBreak},    {keys::CtrlF(3), cmSearchStart},
      {keys::CtrlF(7), cmAddWatch},      {keys::kDel, cmDeleteWatch},
      {keys::kCtrlDel, cmDeleteAllWatches}, {keys::CtrlF(5), ui::cmResize},
      {keys::F(5), ui::cmZoom},          {keys::F(6), ui::cmNext},
      {keys::AltF(3), ui::cmClose},
  };
  for (const auto& [key, command] : rows)
    EXPECT_EQ(bar.CommandForKey(key), command) << "key " << std::hex << key;
}
