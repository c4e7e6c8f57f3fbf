// The Watches window: appending, focus, deleting with its beeps, drawing,
// and the Add Watch dialog that fills it.
#include "frontend/watches/watch_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/program/symbols/map_symbol_sets.h"
#include "frontend/pick_list/pick_button.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/watches/add_watch_dialog.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_list.h"
#include "platform/key_codes.h"
#include "tests/frontend/shared_by_windows/data_window_fixture.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/label.h"

using namespace frontend;

namespace {

namespace keys = platform::keys;

// The window's interior starts one cell in; the desktop one row down.
constexpr int kFirstRowOnScreen = 25 - 1 - 6 + 1;

struct WatchWindowTest : DataWindowTest {
  TWatchWindow* window = new TWatchWindow;
  WatchWindowTest() {
    WatchWindow = window;
    window->Hide();
    ui::TApplication::DeskTop->Insert(window);
  }
  void Add(const std::string& name, std::uint8_t count = 1, std::uint16_t format = wfByteHex) {
    auto* watch = new TWatchItem(name, count, format);
    ASSERT_NE(ui::TView::Message(window, ui::evCommand, cmNewWatch, watch), nullptr);
  }
  void Command(ui::TCommand command) {
    ui::TView::Message(window, ui::evCommand, command, nullptr);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& watch : window->List->Items) names.push_back(watch->Name);
    return names;
  }
  std::string ScreenRow(int row) { return session.Row(kFirstRowOnScreen + row).substr(1, 78); }
};

TEST_F(WatchWindowTest, NewWindowCoversTheDesktopsBottomSixRows) {
  EXPECT_EQ(window->GetBounds(), ui::TRect(0, 17, 80, 23));
  EXPECT_EQ(window->Title, "Watches");
  EXPECT_EQ(window->Number, ui::wnNoNumber);
  EXPECT_EQ(window->List->GetBounds(), ui::TRect(1, 1, 79, 5));
  EXPECT_EQ(window->List->GrowMode, ui::gfGrowHiX | ui::gfGrowHiY);
  ASSERT_NE(window->List->VScrollBar, nullptr);
  EXPECT_EQ(window->List->HelpCtx, hcWatchWindow);
}

TEST_F(WatchWindowTest, AWatchShowsTheHiddenWindowAndBecomesTheFocusedOne) {
  target.WriteInRam(0x2A, 0x30);
  Add("I:0030H   A");
  EXPECT_TRUE(window->GetState(ui::sfVisible));
  Add("I:0031H   B");
  Add("I:0032H   C");
  EXPECT_EQ(Names(), (std::vector<std::string>{"I:0030H   A", "I:0031H   B", "I:0032H   C"}));
  EXPECT_EQ(window->List->FocusedIndex(), 2);
  EXPECT_EQ(window->List->Limit.Y, 3 + 4 - 1);
  EXPECT_EQ(ScreenRow(0).substr(0, 16), "I:0030H   A= 2A ");
  EXPECT_EQ(session.AttributeAt(1, kFirstRowOnScreen), 0x17);
  EXPECT_EQ(session.AttributeAt(78, kFirstRowOnScreen + 2), 0x1F) << "the focused row, to its end";
  EXPECT_EQ(ScreenRow(3), std::string(78, ' '));
}

TEST_F(WatchWindowTest, RowsFollowTheFocusAndAClickFocusesTheRow) {
  for (int i = 0; i < 6; ++i) Add("X:000" + std::to_string(i) + "H");
  EXPECT_EQ(ScreenRow(3).substr(0, 9), "X:0005H= ") << "the newest watch on the last row";
  EXPECT_EQ(window->List->TopLine, 2);
  window->Select();
  session.Click(10, kFirstRowOnScreen + 1);
  session.RunUntilIdle();
  EXPECT_EQ(window->List->FocusedIndex(), 3);
  session.Key(keys::kCtrlPgUp);
  session.RunUntilIdle();
  EXPECT_EQ(window->List->FocusedIndex(), 0);
  EXPECT_EQ(window->List->TopLine, 0);
  EXPECT_EQ(ScreenRow(0).substr(0, 9), "X:0000H= ");
}

TEST_F(WatchWindowTest, DeleteRemovesTheFocusedWatchAndBeepsOnAnEmptyRow) {
  Add("I:0030H   A");
  Add("I:0031H   B");
  Add("I:0032H   C");
  Command(cmDeleteWatch);
  EXPECT_EQ(Names(), (std::vector<std::string>{"I:0030H   A", "I:0031H   B"}));
  EXPECT_EQ(Beeps(), 0);
  Command(cmDeleteWatch);
  EXPECT_EQ(Beeps(), 1) << "the limits stay, so the focus rests on the empty row";
  EXPECT_EQ(Names().size(), 2u);
  Command(cmDeleteAllWatches);
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(ScreenRow(0), std::string(78, ' '));
  Command(cmDeleteWatch);
  EXPECT_EQ(Beeps(), 2);
  Add("I:0033H   D");
  Command(cmDeleteWatch);
  EXPECT_EQ(Beeps(), 2);
  EXPECT_TRUE(Names().empty());
}

TEST_F(WatchWindowTest, RefreshBroadcastsReReadTheTarget) {
  Add("X:0100H   W", 1, wfWordDec);
  EXPECT_EQ(ScreenRow(0).substr(0, 19), "X:0100H   W= 00000 ");
  target.WriteAux(0xFF, 0x100);
  target.WriteAux(0xFF, 0x101);
  ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmUpdateViews, nullptr);
  EXPECT_EQ(ScreenRow(0).substr(0, 19), "X:0100H   W= 000-1 ");
}

TEST_F(WatchWindowTest, CloseOnlyHidesTheWindow) {
  Add("I:0030H");
  Command(ui::cmClose);
  EXPECT_FALSE(window->GetState(ui::sfVisible));
  EXPECT_EQ(window->Owner, ui::TApplication::DeskTop);
  EXPECT_EQ(Names().size(), 1u);
}

// The Add Watch dialog.

std::string Describe(ui::TView* view) {
  if (auto* label = dynamic_cast<ui::TLabel*>(view)) return "label " + label->Text;
  if (auto* button = dynamic_cast<ui::TButton*>(view)) return "button " + button->Title;
  if (auto* radios = dynamic_cast<ui::TRadioButtons*>(view))
    return "radios " + radios->Strings.front();
  if (dynamic_cast<TPickButton*>(view) != nullptr) return "pick ";
  if (auto* line = dynamic_cast<ui::TInputLine*>(view))
    return "line " + std::to_string(line->MaxLen);
  return "frame ";
}

TEST_F(WatchWindowTest, AddWatchDialogHasItsControlsInTabAndRecordOrder) {
  std::unique_ptr<ui::TDialog> dialog(NewAddWatchDialog());
  EXPECT_EQ(dialog->Size, (ui::TPoint{52, 13}));
  EXPECT_EQ(dialog->Title, "Add Watch");
  EXPECT_EQ(dialog->Palette, ui::dpCyanDialog);
  EXPECT_EQ(dialog->HelpCtx, hcAddWatch);
  const std::vector<std::pair<std::string, ui::TRect>> expected = {
      {"frame ", {0, 0, 52, 13}},
      {"line 26", {3, 2, 31, 3}},
      {"pick ", {31, 2, 34, 3}},
      {"label ~I~nRAM", {2, 1, 8, 2}},
      {"line 26", {3, 4, 31, 5}},
      {"pick ", {31, 4, 34, 5}},
      {"label ~S~FR", {2, 3, 6, 4}},
      {"line 26", {3, 6, 31, 7}},
      {"pick ", {31, 6, 34, 7}},
      {"label ~A~uxiliary RAM", {2, 5, 16, 6}},
      {"line 26", {3, 8, 31, 9}},
      {"pick ", {31, 8, 34, 9}},
      {"label ~B~it", {2, 7, 6, 8}},
      {"line 26", {3, 10, 31, 11}},
      {"pick ", {31, 10, 34, 11}},
      {"label SF~R~ Bit", {2, 9, 10, 10}},
      {"radios Byte HEX", {35, 2, 49, 9}},
      {"label ~F~ormat", {40, 1, 47, 2}},
      {"button O~K~", {39, 11, 49, 13}},
      {"line 2", {44, 10, 48, 11}},
      {"label ~C~ount=", {37, 10, 44, 11}},
  };
  ASSERT_EQ(dialog->Subviews().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ui::TView* view = dialog->Subviews()[i];
    EXPECT_EQ(Describe(view), expected[i].first) << "control " << i;
    EXPECT_EQ(view->GetBounds(), expected[i].second) << "control " << i;
  }
  EXPECT_FALSE(dialog->Subviews()[18]->GetState(ui::sfVisible)) << "the OK button is hidden";
  EXPECT_EQ(dialog->DataSize(), sizeof(TAddWatchRecord));
  EXPECT_EQ(dynamic_cast<ui::TRadioButtons*>(dialog->Subviews()[16])->Strings,
            (std::vector<std::string>{"Byte HEX", "Byte DEC", "Word HEX", "Word DEC", "Long HEX",
                                      "Long DEC", "ASCII"}));
}

TEST(WatchCountText, IsASignedNumberOrOne) {
  const std::pair<const char*, int> cases[] = {{"01", 1}, {"0", 0},  {"12", 12}, {"-1", 255},
                                               {"+5", 5}, {" 7", 7}, {"ab", 1},  {"", 1},
                                               {"1a", 1}, {"-", 1}};
  for (const auto& [text, count] : cases) EXPECT_EQ(WatchCount(text), count) << '"' << text << '"';
}

struct AddWatchTest : WatchWindowTest {
  core::TMapSymbolSets symbols;
  AddWatchTest() {
    symbols.DataSymbols.Insert("D:0030H   COUNT");
    symbols.BitSymbols.Insert("B:0020H.3 FLAG");
    symbols.BitSymbols.Insert("B:0021H.0 READY");
    symbols.SfrSymbols.Insert("D:0090H   P1");
  }
};

TEST_F(AddWatchTest, RecordStartsEmptyWithTheFiveListsByteHexAndCountOne) {
  const TWatchPickLists pickLists(symbols);
  const TAddWatchRecord record = InitialAddWatchRecord(pickLists);
  const ui::TStringCollection* lists[5] = {&pickLists.InRam, &pickLists.Sfr, &pickLists.Auxiliary,
                                           &pickLists.Bit, &pickLists.SfrBit};
  const core::TSymbolSet* sets[5] = {&symbols.DataSymbols, &symbols.SfrSymbols, &symbols.XdataSymbols,
                                     &symbols.BitSymbols, &symbols.SfrBitSymbols};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record.Fields[i].Text[0], 0);
    const ui::TStringCollection* list = record.Fields[i].List;  // a packed field, copied out
    EXPECT_EQ(list, lists[i]);
    ASSERT_EQ(list->Count(), sets[i]->Count());
    for (int n = 0; n < list->Count(); ++n) EXPECT_EQ(*list->At(n), *sets[i]->At(n));
  }
  const std::uint16_t format = record.Format;
  EXPECT_EQ(format, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.Count), 3),
            "\x02"
            "01");
}

TEST_F(AddWatchTest, OkAppendsOneWatchPerFilledLineInFieldOrder) {
  session.Text("I:0030H   A");
  session.Key(keys::kTab);
  session.Key(keys::kTab);
  session.Text("X:0100H   B");
  session.Key(keys::Alt('R'));
  session.Text("B:0090H.1 C");
  session.Key(keys::Alt('F'));
  session.Key(keys::kDown);
  session.Key(keys::kDown);
  session.Key(keys::kDown);
  session.Key(keys::Alt('C'));
  session.Text("3");
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols);
  ASSERT_EQ(Names(), (std::vector<std::string>{"I:0030H   A", "X:0100H   B", "B:0090H.1 C"}));
  for (const auto& watch : window->List->Items) {
    EXPECT_EQ(watch->Count, 3);
    EXPECT_EQ(watch->Format, wfWordDec);
  }
  EXPECT_EQ(window->List->FocusedIndex(), 2);
}

TEST_F(AddWatchTest, ThePickListsAreTheListingsSymbolSets) {
  session.Key(keys::Alt('B'));
  session.Key(keys::kDown);
  session.Text("b:0021");
  session.Key(keys::kEnter);
  session.Key(keys::Alt('S'));
  session.Key(keys::kDown);
  session.Key(keys::kEnter);
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols);
  EXPECT_EQ(Names(), (std::vector<std::string>{"D:0090H   P1", "B:0021H.0 READY"}));
  EXPECT_EQ(window->List->Items.At(0)->Count, 1);
  EXPECT_EQ(window->List->Items.At(0)->Format, wfByteHex);
}

TEST_F(AddWatchTest, CancelAddsNothing) {
  session.Text("I:0030H");
  session.Key(keys::kEsc);
  ExecuteAddWatchDialog(symbols);
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(window->GetState(ui::sfVisible));
}

}  // namespace
