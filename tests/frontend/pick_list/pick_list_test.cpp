// The pick button, its window's placement and the list's incremental search.
#include <gtest/gtest.h>

#include "frontend/pick_list/pick_button.h"
#include "frontend/pick_list/pick_list_box.h"
#include "frontend/pick_list/pick_window.h"
#include "platform/key_codes.h"
#include "tests/frontend/shared_by_windows/data_window_fixture.h"
#include "ui/dialog.h"
#include "ui/input_line.h"

using namespace frontend;

namespace {

namespace keys = platform::keys;

struct PlacementCase {
  const char* what;
  ui::TRect link;
  int texts;
  int dialogHeight;
  ui::TRect expected;
};

class PickWindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PickWindowPlacement, FollowsTheRules) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PickWindowBounds(c.link, c.texts, c.dialogHeight), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PickWindowPlacement,
    ::testing::Values(
        PlacementCase{
            "seven texts or more: nine rows under the line", {3, 2, 31, 3}, 20, 13, {2, 3, 33, 12}},
        PlacementCase{"exactly seven", {3, 2, 31, 3}, 7, 13, {2, 3, 33, 12}},
        PlacementCase{
            "fewer texts: two rows more than the texts", {3, 2, 31, 3}, 3, 13, {2, 3, 33, 8}},
        PlacementCase{"an empty list is three rows high", {3, 2, 31, 3}, 0, 13, {2, 3, 33, 6}},
        PlacementCase{"the lowest line's list ends on the last interior row",
                      {3, 10, 31, 11},
                      20,
                      13,
                      {2, 3, 33, 12}},
        PlacementCase{"a list reaching the bottom moves up", {3, 4, 31, 5}, 20, 13, {2, 3, 33, 12}},
        PlacementCase{"never above row 1", {3, 2, 31, 3}, 20, 6, {2, 1, 33, 5}}));

struct PickListTest : DataWindowTest {
  ui::TStringCollection symbols;
  ui::TDialog* dialog = new ui::TDialog(ui::TRect(0, 0, 52, 13), "Add Watch");
  ui::TInputLine* line = new ui::TInputLine(ui::TRect(3, 2, 31, 3), 26);
  TPickButton* button = new TPickButton(ui::TRect(31, 2, 34, 3), line);
  ui::TInputLine* other = new ui::TInputLine(ui::TRect(3, 4, 31, 5), 26);

  PickListTest() {
    for (const char* text :
         {"B:0020H.3 FLAG", "D:0008H   COUNTER", "D:0010H   TOTAL", "D:0011H   total2",
          "X:0100H   BUFFER", "D:0030H   A_NAME_LONGER_THAN_THE_FIELD"})
      symbols.Insert(text);
    dialog->Insert(line);
    dialog->Insert(button);
    dialog->Insert(other);
    button->List = &symbols;
  }
  ~PickListTest() override { delete dialog; }

  // Opens the list with Down, types, picks with Enter, then leaves the dialog.
  std::string Pick(std::string_view typed, std::initializer_list<keys::KeyCode> moreKeys = {}) {
    session.Key(keys::kDown);
    session.Text(typed);
    for (keys::KeyCode key : moreKeys) session.Key(key);
    session.Key(keys::kEnter);
    session.Key(keys::kEsc);
    ui::TApplication::DeskTop->ExecView(dialog);
    return line->Text();
  }
};

TEST_F(PickListTest, TypingAPrefixInAnyCaseFocusesTheFirstTextWithIt) {
  EXPECT_EQ(Pick("d:00"), "D:0008H   COUNTER");
}

TEST_F(PickListTest, EachCharacterLengthensTheSearchAndBackspaceShortensIt) {
  EXPECT_EQ(Pick("d:001"), "D:0010H   TOTAL");
  EXPECT_EQ(Pick("d:001\b"), "D:0008H   COUNTER");
  EXPECT_EQ(Pick("d:001", {keys::kLeft, keys::kLeft}), "D:0008H   COUNTER");
}

TEST_F(PickListTest, ACharacterNoTextContinuesWithIsIgnored) {
  EXPECT_EQ(Pick("dq"), "D:0008H   COUNTER");
  EXPECT_EQ(Pick("d:0011"), "D:0011H   total2");
}

TEST_F(PickListTest, MovingKeysRestartTheSearchAndSpaceDoesNothing) {
  EXPECT_EQ(Pick("x", {keys::kSpace}), "X:0100H   BUFFER");
  EXPECT_EQ(Pick("x", {keys::kHome, keys::CharacterKey('d')}), "D:0008H   COUNTER");
  EXPECT_EQ(Pick("d", {keys::kDown}), "D:0010H   TOTAL");
  EXPECT_EQ(Pick("", {keys::kCtrlPgUp}), "B:0020H.3 FLAG");
  EXPECT_EQ(Pick("b", {keys::kCtrlPgDn}), "X:0100H   BUFFER");
}

TEST_F(PickListTest, PickedTextIsCutToTheLineAndLeftUnselected) {
  EXPECT_EQ(Pick("d:003"), std::string("D:0030H   A_NAME_LONGER_THAN_THE_FIELD").substr(0, 26));
  EXPECT_EQ(line->CurPos, 0);
  EXPECT_EQ(line->SelStart, line->SelEnd);
}

TEST_F(PickListTest, OpensOnTheTextTheLineHoldsAndEscLeavesTheLineAlone) {
  line->SetText("X:0100H   BUFFER");
  EXPECT_EQ(Pick(""), "X:0100H   BUFFER");
  line->SetText("no such symbol");
  session.Key(keys::kDown);
  session.Key(keys::kDown);
  session.Key(keys::kEsc);
  session.Key(keys::kEsc);
  ui::TApplication::DeskTop->ExecView(dialog);
  EXPECT_EQ(line->Text(), "no such symbol");
}

TEST_F(PickListTest, AnEmptyListOffersNothingToPick) {
  ui::TStringCollection empty;
  button->List = &empty;
  line->SetText("kept");
  EXPECT_EQ(Pick("d"), "kept");
  button->List = nullptr;
  EXPECT_EQ(Pick(""), "kept");
}

TEST_F(PickListTest, DownOpensOnlyFromTheLinkedLine) {
  session.Key(keys::kTab);  // to the other line
  session.Key(keys::kDown);
  session.Key(keys::kEsc);
  ui::TApplication::DeskTop->ExecView(dialog);
  EXPECT_EQ(line->Text(), "");
}

TEST_F(PickListTest, AClickOnTheButtonFocusesTheLineAndOpensTheList) {
  session.Key(keys::kTab);
  session.WhenIdle([&] {
    const ui::TPoint at = button->MakeGlobal({1, 0});
    session.Click(at.X, at.Y);
  });
  ui::TPoint windowSize;
  session.WhenIdle([&] {
    auto* window = dynamic_cast<TPickWindow*>(dialog->Current);
    ASSERT_NE(window, nullptr);
    windowSize = window->Size;
    session.Text("x");
    session.Key(keys::kEnter);
    session.Key(keys::kEsc);
  });
  ui::TApplication::DeskTop->ExecView(dialog);
  EXPECT_EQ(line->Text(), "X:0100H   BUFFER");
  EXPECT_EQ(windowSize, (ui::TPoint{31, 8})) << "six texts: eight rows";
}

TEST(PickSearchKey, ComparesThePrefixIgnoringCase) {
  EXPECT_TRUE(MatchesSearchKey("D:0008H", "d:00", 4));
  EXPECT_FALSE(MatchesSearchKey("D:0", "d:00", 4)) << "text shorter than the search";
  EXPECT_FALSE(MatchesSearchKey("D:0008H", "d:0", 4)) << "key shorter than the search";
  EXPECT_FALSE(MatchesSearchKey("D:0108H", "d:00", 4));
}

}  // namespace
