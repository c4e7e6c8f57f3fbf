#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/key_codes.h"
#include "tests/ui/app_fixture.h"
#include "tests/ui/streams/stream_test_support.h"
#include "ui/file_dialog.h"
#include "ui/help/help_file_writer.h"
#include "ui/help_viewer.h"
#include "ui/help_window.h"
#include "ui/input_line.h"
#include "ui/message_box.h"

namespace ui::test {
namespace {

namespace keys = platform::keys;
namespace fs = std::filesystem;

using BoxesTest = AppFixture;

TEST_F(BoxesTest, MessageBoxCentresMarkedLinesBreaksAtCrAndEndsWithOK) {
  session.WhenIdle([&] {
    const auto [x1, y1] = session.Find("First line.");
    const auto [x2, y2] = session.Find("Second");
    const auto [xt, yt] = session.Find("Confirm");
    ASSERT_GE(y1, 0) << session.ScreenText();
    EXPECT_EQ(y2, y1 + 1);
    EXPECT_GT(yt, -1);
    const std::string row = session.Row(y1);
    const auto left = row.find('\xBA');
    const auto right = row.rfind('\xBA');
    const int before = x1 - static_cast<int>(left);
    const int after = static_cast<int>(right) - (x1 + 11) + 1;
    EXPECT_LE(std::abs(before - after), 1) << "centred between the frame sides";
    EXPECT_EQ(x2 - static_cast<int>(left), 3) << "an unmarked line starts at the left margin";
    session.Key(keys::kEnter);
  });
  EXPECT_EQ(MessageBox("\x03" "First line.\rSecond", mfConfirmation | mfOKButton), cmOK);
  session.Key(keys::kEsc);
  EXPECT_EQ(MessageBox("Error text", mfError | mfOKButton), cmCancel);
}

struct FileDialogTest : AppFixture {
  fs::path dir = fs::temp_directory_path() / ("ui_file_dialog_" + std::to_string(::getpid()) +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  FileDialogTest() {
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    for (const char* name : {"MAIN.LST", "util.lst", "notes.txt", "sub/DEEP.LST"}) std::ofstream(dir / name) << "x";
  }
  ~FileDialogTest() override { fs::remove_all(dir); }
};

TEST_F(FileDialogTest, ListsMatchingFilesCaseBlindAndReturnsTheChosenName) {
  auto* dialog = new TFileDialog("*.LST", "Open Module", "~N~ame", fdOpenButton, 100);
  dialog->SetDirectory(dir.string());
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("Open Module"));
    EXPECT_TRUE(session.ScreenContains("MAIN.LST"));
    EXPECT_TRUE(session.ScreenContains("util.lst"));
    EXPECT_TRUE(session.ScreenContains("sub/"));
    EXPECT_FALSE(session.ScreenContains("notes.txt"));
    session.Text("util.LST");
    session.Key(keys::kEnter);
  });
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmFileOpen);
  EXPECT_EQ(dialog->FileName(), (dir / "util.lst").string()) << "spelled as the directory has it";
  delete dialog;
}

TEST_F(FileDialogTest, TypingADirectoryMovesThereAndCancelEndsWithCancel) {
  auto* dialog = new TFileDialog("*.LST", "Open", "~N~ame", fdOpenButton, 100);
  dialog->SetDirectory(dir.string());
  session.Text("SUB");
  session.Key(keys::kEnter);
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("DEEP.LST")) << session.ScreenText();
    EXPECT_FALSE(session.ScreenContains("MAIN.LST"));
    session.Key(keys::kEsc);
  });
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmCancel);
  EXPECT_EQ(fs::path(dialog->Directory()), dir / "sub");
  delete dialog;
}

TEST_F(FileDialogTest, EnterOnAFileInTheListChoosesIt) {
  auto* dialog = new TFileDialog("*.LST", "Open", "~N~ame", fdOpenButton, 100);
  dialog->SetDirectory(dir.string());
  session.Key(keys::kTab);  // history button is skipped: the list
  session.Key(keys::kRight);  // a column further: past the end, the last file
  session.WhenIdle([&] { session.Key(keys::kEnter); });
  const TCommand result = TApplication::DeskTop->ExecView(dialog);
  EXPECT_EQ(result, cmFileOpen);
  EXPECT_EQ(fs::path(dialog->FileName()).parent_path(), dir);
  delete dialog;
}

TEST_F(FileDialogTest, OfferedFilesFollowTheDirectorysWhileItShowsItsStart) {
  auto* dialog = new TFileDialog("*.LST", "Open Module", "~N~ame", fdOpenButton, 100);
  dialog->SetDirectory(dir.string());
  dialog->OfferFiles({"../src/boot.c", "MAIN.LST"});
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("../src/boot.c"));
    EXPECT_EQ(session.ScreenText().find("MAIN.LST"), session.ScreenText().rfind("MAIN.LST")) << "listed once";
    session.Key(keys::kTab);
    session.Key(keys::kEnd);
    session.Key(keys::kEnter);
  });
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmFileOpen);
  EXPECT_EQ(fs::path(dialog->FileName()), dir.parent_path() / "src" / "boot.c");
  delete dialog;
  // Elsewhere the paths would lead astray: not offered there.
  dialog = new TFileDialog("*.LST", "Open Module", "~N~ame", fdOpenButton, 100);
  dialog->SetDirectory(dir.string());
  dialog->OfferFiles({"../src/boot.c"});
  dialog->SetDirectory((dir / "sub").string());
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("DEEP.LST"));
    EXPECT_FALSE(session.ScreenContains("boot.c"));
    session.Key(keys::kEsc);
  });
  EXPECT_EQ(TApplication::DeskTop->ExecView(dialog), cmCancel);
  delete dialog;
}

std::unique_ptr<THelpFile> SmallHelpFile() {
  THelpFileWriter writer;
  THelpTopic first{"Listing", {"The listing window.", "See also Watches here."}, {{1, 9, 7, 43}}};
  THelpTopic second{"Watches", {"The Watches window."}, {}};
  writer.AddTopic({9}, first);
  writer.AddTopic({43}, second);
  static TStreamRegistry none;
  streamtest::Bytes bytes = streamtest::WrittenBytes(none, [&](TOutStream& out) { writer.Write(out); });
  return std::make_unique<THelpFile>(streamtest::ReadingStream(none, std::move(bytes)));
}

TEST_F(BoxesTest, HelpWindowShowsTheContextsTopicAndFollowsCrossReferences) {
  auto file = SmallHelpFile();
  ASSERT_TRUE(file->Ok());
  auto* window = new THelpWindow(std::move(file), 9);
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("The listing window."));
    const auto [x, y] = session.Find("Watches");
    EXPECT_EQ(session.AttributeAt(x, y), window->Viewer()->MapColor(3)) << "the selected reference";
    session.Key(keys::kEnter);
  });
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("The Watches window."));
    session.Key(keys::kBackspace);
  });
  session.WhenIdle([&] {
    EXPECT_TRUE(session.ScreenContains("The listing window."));
    session.Key(keys::kEsc);
  });
  EXPECT_EQ(TApplication::DeskTop->ExecView(window), cmClose);
  delete window;
}

}  // namespace
}  // namespace ui::test
