#include <cstring>

#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "ui/button.h"
#include "ui/cluster.h"
#include "ui/dialog.h"
#include "ui/input_line.h"
#include "ui/history.h"
#include "ui/label.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;

struct DialogTest : AppFixture {
  TDialog* dialog = new TDialog(TRect(0, 0, 40, 12), "Test");
  TInputLine* line = new TInputLine(TRect(2, 2, 20, 3), 10);
  TCheckBoxes* boxes = new TCheckBoxes(TRect(2, 4, 30, 5), {"~A~lpha", "~B~eta"});
  TButton* ok = new TButton(TRect(2, 8, 12, 10), "O~K~", cmOK, bfDefault);
  DialogTest() {
    dialog->Insert(line);
    dialog->Insert(new TLabel(TRect(22, 2, 30, 3), "~N~ame", line));
    dialog->Insert(boxes);
    dialog->Insert(ok);
    dialog->Insert(new TButton(TRect(14, 8, 24, 10), "Cancel", cmCancel, bfNormal));
  }
  ~DialogTest() override { delete dialog; }
};

TEST_F(DialogTest, EnterAnywhereEndsWithTheDefaultButtonsCommand) {
  session.Text("abc");
  session.Key(keys::kTab);
  session.Key(keys::kEnter);
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmOK);
  EXPECT_EQ(line->Text(), "abc");
  EXPECT_EQ(dialog->Owner, nullptr) << "the modal run takes the dialog out again";
}

TEST_F(DialogTest, EscAndTheCancelButtonEndWithCancel) {
  session.Key(keys::kEsc);
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmCancel);
  session.WhenIdle([&] {
    const TPoint cancel = dialog->MakeGlobal({16, 8});
    session.Click(cancel.X, cancel.Y);
  });
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmCancel);
}

TEST_F(DialogTest, HiddenDefaultButtonIsReachedByEnter) {
  ok->Hide();
  session.Key(keys::kEnter);
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmOK);
}

TEST_F(DialogTest, FocusedButtonTakesOverEnterFromTheDefault) {
  session.Key(keys::kTab);
  session.Key(keys::kTab);
  session.Key(keys::kTab);  // onto Cancel
  session.Key(keys::kEnter);
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmCancel);
}

TEST_F(DialogTest, HotKeysFocusLabelledControlsAndToggleCheckBoxes) {
  session.Key(keys::Alt('B'));
  session.Key(keys::Alt('N'));
  session.Text("x");
  session.Key(keys::kEnter);
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmOK);
  EXPECT_EQ(boxes->Value, 0x0002);
  EXPECT_EQ(line->Text(), "x");
}

TEST_F(DialogTest, DataRecordRoundTripsInInsertionOrder) {
#pragma pack(push, 1)
  struct Record {
    unsigned char name[11];
    std::uint16_t flags;
  } in{}, out{};
#pragma pack(pop)
  ASSERT_EQ(dialog->DataSize(), sizeof(Record));
  in.name[0] = 3;
  std::memcpy(in.name + 1, "xyz", 3);
  in.flags = 1;
  dialog->SetData(&in);
  EXPECT_EQ(line->Text(), "xyz");
  EXPECT_EQ(boxes->Value, 1);

  session.Text("q");  // replaces the selected text
  session.Key(keys::kEnter);
  ASSERT_EQ(TApplication::DeskTop->ExecView(dialog), cmOK);
  dialog->GetData(&out);
  EXPECT_EQ(out.name[0], 1);
  EXPECT_EQ(out.name[1], 'q');
  const std::uint16_t flags = out.flags;
  EXPECT_EQ(flags, 1);
}

TEST_F(DialogTest, HistoryRecordsTextsOnLeavingTheLineAndDownPicksAnOlderOne) {
  dialog->Insert(new THistory(TRect(20, 2, 23, 3), line, 7));
  TApplication::DeskTop->Insert(dialog);
  for (const char* text : {"first", "second"}) {
    line->Select();
    line->SetText(text);
    boxes->Select();  // leaving the line records its text
  }
  EXPECT_EQ(app.History().Entries(7), (std::vector<std::string>{"second", "first"}));
  line->Select();
  line->SetText("");
  session.Key(keys::kDown);
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("second"));
    session.Key(keys::kDown);
    session.Key(keys::kEnter);
  });
  session.RunUntilIdle();
  EXPECT_EQ(line->Text(), "first");
  TApplication::DeskTop->Remove(dialog);
}

}  // namespace
}  // namespace ui::test
