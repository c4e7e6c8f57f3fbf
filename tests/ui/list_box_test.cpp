#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "ui/collections/string_collection.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/list_box.h"
#include "ui/scroll_bar.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;

struct ListBoxTest : AppFixture {
  TStringList items;
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 10), "L");
  TInputLine* line = new TInputLine(TRect(2, 1, 20, 2), 10);
  TScrollBar* bar = new TScrollBar(TRect(22, 2, 23, 7));
  TListBox* box = new TListBox(TRect(2, 2, 22, 7), 1, bar);
  ListBoxTest() {
    for (int i = 0; i < 20; ++i) items.Insert(std::make_unique<std::string>("item " + std::to_string(i)));
    dialog->Insert(line);
    dialog->Insert(bar);
    dialog->Insert(box);
    box->NewList(&items);
    TApplication::DeskTop->Insert(dialog);
  }
};

TEST_F(ListBoxTest, KeysMoveTheFocusAndScrollTheTopItem) {
  session.Key(keys::kTab);
  session.RunUntilIdle();
  ASSERT_TRUE(box->GetState(sfFocused));
  struct Step {
    keys::KeyCode key;
    int focused;
    int top;
  };
  const Step steps[] = {
      {keys::kDown, 1, 0},      {keys::kPgDn, 5, 1},  {keys::kCtrlPgDn, 19, 15},
      {keys::kUp, 18, 15},      {keys::kPgUp, 14, 14}, {keys::kCtrlPgUp, 0, 0},
      {keys::kUp, 0, 0},
  };
  for (const Step& s : steps) {
    session.Key(s.key);
    session.RunUntilIdle();
    EXPECT_EQ(box->Focused, s.focused) << "key " << std::hex << s.key;
    EXPECT_EQ(box->TopItem, s.top) << "key " << std::hex << s.key;
    EXPECT_EQ(bar->Value, s.focused) << "scroll bar follows";
  }
}

TEST_F(ListBoxTest, ShowsItemsOneColumnInAndFocusedRowInFocusColour) {
  session.Key(keys::kTab);
  session.Key(keys::kDown);
  session.RunUntilIdle();
  const TPoint row0 = box->MakeGlobal({0, 0});
  EXPECT_EQ(session.Row(row0.Y).substr(static_cast<std::size_t>(row0.X), 8), " item 0 ");
  EXPECT_EQ(session.AttributeAt(row0.X + 1, row0.Y + 1), box->MapColor(3));
  EXPECT_EQ(session.AttributeAt(row0.X + 1, row0.Y), box->MapColor(1));
}

TEST_F(ListBoxTest, MouseClickFocusesBoxAndItemAndScrollBarMovesFocus) {
  const TPoint at = box->MakeGlobal({3, 2});
  session.Click(at.X, at.Y);
  session.RunUntilIdle();
  EXPECT_TRUE(box->GetState(sfFocused));
  EXPECT_EQ(box->Focused, 2);
  const TPoint down = bar->MakeGlobal({0, bar->Size.Y - 1});
  session.Click(down.X, down.Y);
  session.RunUntilIdle();
  EXPECT_EQ(box->Focused, 3);
}

TEST_F(ListBoxTest, DataRecordGivesListAndSelection) {
  box->FocusItem(4);
  TListBoxRec rec{};
  box->GetData(&rec);
  EXPECT_EQ(rec.List, &items);
  EXPECT_EQ(rec.Selection, 4);
}

}  // namespace
}  // namespace ui::test
