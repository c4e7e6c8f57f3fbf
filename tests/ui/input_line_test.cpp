#include "platform/input_event.h"
#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "ui/dialog.h"
#include "ui/input_line.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;

struct Edit {
  const char* name;
  const char* start;
  bool overwrite;
  std::vector<std::pair<keys::KeyCode, std::uint8_t>> keys;
  const char* expected;
};

const std::uint8_t kNone = 0;
const std::uint8_t kShift = platform::kLeftShift;

std::vector<Edit> Cases() {
  return {
      {"typing replaces the text selected on focus", "hello", false, {{'x', kNone}}, "x"},
      {"Home then typing inserts", "hello", false, {{keys::kHome, kNone}, {'x', kNone}}, "xhello"},
      {"overwrite replaces under the cursor", "hello", true,
       {{keys::kHome, kNone}, {'J', kNone}, {'E', kNone}}, "JEllo"},
      {"overwrite at the end appends", "ab", true, {{keys::kEnd, kNone}, {'c', kNone}}, "abc"},
      {"Backspace and Del", "hello", false,
       {{keys::kEnd, kNone}, {keys::kBackspace, kNone}, {keys::kHome, kNone}, {keys::kDel, kNone}}, "ell"},
      {"arrows move", "hello", false,
       {{keys::kHome, kNone}, {keys::kRight, kNone}, {keys::kRight, kNone}, {'-', kNone}}, "he-llo"},
      {"Shift-arrows select, typing replaces", "hello", false,
       {{keys::kHome, kNone}, {keys::kRight, kShift}, {keys::kRight, kShift}, {'J', kNone}}, "Jllo"},
      {"maximum length refuses more", "12345678", false,
       {{keys::kEnd, kNone}, {'9', kNone}, {'0', kNone}, {'X', kNone}}, "1234567890"},
      {"Ins twice is insert again", "ab", false,
       {{keys::kIns, kNone}, {keys::kIns, kNone}, {keys::kHome, kNone}, {'x', kNone}}, "xab"},
      {"Backspace deletes the selection", "hello", false, {{keys::kBackspace, kNone}}, ""},
  };
}

using InputLineTest = AppFixture;

TEST_F(InputLineTest, EditsInInsertAndOverwriteMode) {
  for (const Edit& edit : Cases()) {
    auto* dialog = new TDialog(TRect(0, 0, 40, 6), "D");
    auto* line = new TInputLine(TRect(2, 2, 20, 3), 10);
    dialog->Insert(line);
    TApplication::DeskTop->Insert(dialog);
    line->SetText(edit.start);
    if (edit.overwrite) {
      session.Key(keys::kIns);
      session.RunUntilIdle();
      ASSERT_TRUE(line->Overwrite()) << edit.name;
      line->SelectAll(true);
    }
    for (auto [key, shift] : edit.keys) session.Key(key, shift);
    session.RunUntilIdle();
    EXPECT_EQ(line->Text(), edit.expected) << edit.name;
    TApplication::DeskTop->Delete(dialog);
  }
}

TEST_F(InputLineTest, InsSentWhileBuildingADialogSetsOverwriteOnEveryLine) {
  auto* dialog = new TDialog(TRect(0, 0, 40, 6), "D");
  auto* first = new TInputLine(TRect(2, 1, 8, 2), 2);
  auto* second = new TInputLine(TRect(2, 3, 8, 4), 2);
  for (TInputLine* line : {first, second}) {
    dialog->Insert(line);
    TEvent ins = TEvent::Key(keys::kIns);
    line->HandleEvent(ins);
    line->SetText("00");
  }
  TApplication::DeskTop->Insert(dialog);
  session.Key(keys::kTab);
  session.Key(keys::kHome);
  session.Text("7");
  session.RunUntilIdle();
  EXPECT_EQ(second->Text(), "70");
  EXPECT_TRUE(first->Overwrite());
}

TEST_F(InputLineTest, LongTextScrollsAndShowsArrowsAndBlockCursorInOverwrite) {
  auto* dialog = new TDialog(TRect(0, 0, 40, 6), "D");
  auto* line = new TInputLine(TRect(2, 2, 12, 3), 40);
  dialog->Insert(line);
  TApplication::DeskTop->Insert(dialog);
  line->SetText("abcdefghijklmnopqrstuvwxyz");
  session.RunUntilIdle();
  const TPoint origin = line->MakeGlobal({0, 0});
  EXPECT_EQ(static_cast<unsigned char>(session.CharAt(origin.X, origin.Y)), 0x11) << "text hidden on the left";
  EXPECT_EQ(session.display.Cursor(), platform::CursorShape::Underline);
  session.Key(keys::kHome);
  session.Key(keys::kIns);
  session.RunUntilIdle();
  EXPECT_EQ(session.CharAt(origin.X + 1, origin.Y), 'a');
  EXPECT_EQ(static_cast<unsigned char>(session.CharAt(origin.X + 9, origin.Y)), 0x10) << "text hidden on the right";
  EXPECT_EQ(session.display.Cursor(), platform::CursorShape::Block);
  EXPECT_EQ(session.display.CursorX(), origin.X + 1);
}

TEST_F(InputLineTest, TextThatFillsTheFieldIsNotScrolled) {
  auto* dialog = new TDialog(TRect(0, 0, 40, 6), "D");
  auto* line = new TInputLine(TRect(2, 2, 6, 3), 2);  // room for exactly two characters
  dialog->Insert(line);
  TApplication::DeskTop->Insert(dialog);
  line->SetText("7F");
  session.RunUntilIdle();
  const TPoint origin = line->MakeGlobal({0, 0});
  EXPECT_EQ(session.CharAt(origin.X, origin.Y), ' ') << "no left arrow";
  EXPECT_EQ(session.CharAt(origin.X + 1, origin.Y), '7');
  EXPECT_EQ(session.CharAt(origin.X + 2, origin.Y), 'F');
}

}  // namespace
}  // namespace ui::test
