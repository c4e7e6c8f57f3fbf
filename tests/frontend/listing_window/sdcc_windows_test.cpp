// Listing windows on the SDCC example as SDCC builds it, in the running
// debugger started on blink.ihx: the kinds of file F3 opens (the linker's
// listing, the assembler's, a C source, a file of none of them), the C
// window's lines, C-line steps and the windows following each other.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "core/program/line_index.h"
#include "frontend/listing_window/listing_texts.h"
#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/program_owner.h"
#include "frontend/shell/debug_app.h"
#include "mcs51/hex_text.h"
#include "tests/frontend/sdcc/sdcc_build.h"
#include "tests/frontend/shell/debugger_session.h"
#include "ui/desktop.h"

using namespace core;
using namespace frontend;

namespace {

namespace fs = std::filesystem;

// Counts the opens of each file in a directory from now on.
class OpenCounter {
 public:
  explicit OpenCounter(const fs::path& dir) : fd_(inotify_init1(IN_NONBLOCK)) {
    inotify_add_watch(fd_, dir.c_str(), IN_OPEN);
  }
  ~OpenCounter() { close(fd_); }
  OpenCounter(const OpenCounter&) = delete;
  OpenCounter& operator=(const OpenCounter&) = delete;

  std::map<std::string, int> Opens() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) ++opens_[event->name];
        at += sizeof(inotify_event) + event->len;
      }
    }
    return opens_;
  }

 private:
  int fd_;
  std::map<std::string, int> opens_;
};

class SdccWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SdccBuildPresent("small")) GTEST_SKIP() << "SDCC did not build the example";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(SdccBuildDirectory("small"))) files.push_back(entry.path());
    run.emplace("sdcc_windows", files);
    run->settings.programFile = "blink.ihx";
    run->WorkInDirectory();
    run->answerBoxes = false;
    run->Start();
    ASSERT_FALSE(ReadDebugRecords("blink.cdb", records_));
  }

  TListingWindow* Open(const std::string& name) {
    ListingFileName = name;
    ui::TView* before = ui::TApplication::DeskTop->Current;
    run->app->OpenListing(ui::TRect(0, 0, 65, 18));
    run->session->RunUntilIdle();
    ui::TView* now = ui::TApplication::DeskTop->Current;
    return now == before ? nullptr : dynamic_cast<TListingWindow*>(now);
  }

  void Command(ui::TCommand command) {
    ui::TEvent event = ui::TEvent::Command(command);
    run->app->HandleEvent(event);
    run->session->RunUntilIdle();
  }

  std::string MainStart() {
    for (const TCFunction& function : records_.Functions)
      if (function.Name == "main") return mcs51::HexWordText(function.Start.value_or(0));
    return {};
  }

  static std::string CursorText(const TListingView& view) {
    return view.ListingLines[static_cast<std::size_t>(view.CursorLine())].Text;
  }

  static std::optional<int> LineWith(const TListingView& view, const std::string& fragment) {
    for (std::size_t n = 0; n < view.ListingLines.size(); ++n)
      if (view.ListingLines[n].Text.find(fragment) != std::string::npos) return static_cast<int>(n);
    return std::nullopt;
  }

  std::optional<DebuggerSession> run;
  TDebugRecords records_;
};

TEST_F(SdccWindows, TheLinkersListingOpensWithItsCodeLines) {
  TListingWindow* rst = Open("blink.rst");
  ASSERT_NE(rst, nullptr);
  EXPECT_EQ(rst->Viewer->Kind, TListingKind::Sdcc);
  EXPECT_TRUE(rst->Viewer->FindAddress(MainStart()));
  EXPECT_EQ(ProgramMapFile, "blink.map");
}

TEST_F(SdccWindows, OpenModuleOffersTheCSourcesFirst) {
  bool offered = false;
  run->session->WhenIdle([&] {
    offered = run->session->ScreenContains("*.c") && run->session->ScreenContains("blink.c");
    run->session->Key(platform::keys::kEsc);
  });
  run->Keys({platform::keys::F(3)});
  EXPECT_TRUE(offered);
}

TEST_F(SdccWindows, TheAssemblersListingSaysItNeedsTheLinkers) {
  TListingWindow* lst = Open("blink.lst");
  ASSERT_NE(lst, nullptr);
  EXPECT_EQ(lst->Viewer->Kind, TListingKind::NeedsRelocated);
  EXPECT_FALSE(lst->Viewer->HasLines());
  EXPECT_TRUE(run->session->ScreenContains(ListingMessage(TListingMessage::NeedsRelocated).substr(0, 40)));
}

TEST_F(SdccWindows, AFileOfNoListingFormatIsRefusedWithABox) {
  run->answerBoxes = true;
  EXPECT_EQ(Open("blink.map"), nullptr);
  EXPECT_TRUE(run->BoxShowed(ListingMessage(TListingMessage::NotAListing).substr(1, 30)));
}

TEST_F(SdccWindows, TheCSourceOpensWithTheRecordsAddresses) {
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(c, nullptr);
  TListingView& view = *c->Viewer;
  EXPECT_EQ(view.Kind, TListingKind::CSource);
  const std::optional<int> main = LineWith(view, "void main(void)");
  ASSERT_TRUE(main);
  EXPECT_EQ(view.ListingLines[static_cast<std::size_t>(*main)].Text.substr(0, 4), MainStart());
  EXPECT_FALSE(view.ListingLines[0].IsCode());  // the opening comment
  EXPECT_FALSE(view.ListingLines[0].Operands);
}

TEST_F(SdccWindows, TheCursorLineOfACWindowShowsTheWholeLine) {
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(c, nullptr);
  const std::optional<int> loop = LineWith(*c->Viewer, "for (n = 0; n < count; n++)");
  ASSERT_TRUE(loop);
  c->Viewer->ScrollTo(0, *loop);
  run->session->RunUntilIdle();
  ASSERT_EQ(c->Viewer->CursorLine(), *loop);
  EXPECT_TRUE(run->session->ScreenContains("for (n = 0; n < count; n++)"));
}

TEST_F(SdccWindows, StepsInTheCWindowMoveTheListingWindowToo) {
  TListingWindow* rst = Open("blink.rst");
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(rst, nullptr);
  ASSERT_NE(c, nullptr);
  Command(cmStep);
  EXPECT_EQ(StartText, MainStart());
  const TListingView& listing = *rst->Viewer;
  EXPECT_EQ(listing.ListingLines[static_cast<std::size_t>(listing.CursorLine())].Text.substr(0, 4), MainStart());
  EXPECT_EQ(c->Viewer->ListingLines[static_cast<std::size_t>(c->Viewer->CursorLine())].Text.substr(0, 4),
            MainStart());
  // Step over in the C window stays in main.
  Command(cmStepOver);
  Command(cmStepOver);
  Command(cmStepOver);
  Command(cmStepOver);
  const std::uint16_t pc = mcs51::HexWord(StartText);
  const TCFunction* function = FunctionAt(records_, pc);
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->Name, "main");
}

// A window opens its file, the program's debug records and its map once
// each, whichever of them it shows; also a C file the records do not name
// (refused with a box).
TEST_F(SdccWindows, AWindowOpensEachOfItsFilesOnce) {
  fs::copy_file(run->dir / "blink.c", run->dir / "copy.c");
  run->answerBoxes = true;
  for (const char* name : {"blink.rst", "blink.c", "copy.c"}) {
    OpenCounter counter(run->dir);
    Open(name);
    const std::map<std::string, int> opens = counter.Opens();
    EXPECT_EQ(opens.count(name), 1u) << name;
    for (const auto& [file, times] : opens) EXPECT_EQ(times, 1) << name << " opened " << file;
  }
}

// A FIFO in place of the debug records or the map would keep an open
// waiting for a writer: the window opens without them, the map's box says
// it cannot be opened.
TEST_F(SdccWindows, RecordsAndMapThatAreNoRegularFilesAreLeftOut) {
  for (const char* name : {"blink.cdb", "blink.map"}) {
    fs::remove(run->dir / name);
    ASSERT_EQ(::mkfifo((run->dir / name).c_str(), 0600), 0);
  }
  run->answerBoxes = true;
  TListingWindow* rst = Open("blink.rst");
  ASSERT_NE(rst, nullptr);
  EXPECT_TRUE(rst->Viewer->HasLines());
  EXPECT_TRUE(run->BoxShowed("blink.map"));
}

TEST_F(SdccWindows, TheWindowsOfOneProgramReadOneModelOfIt) {
  TListingWindow* rst = Open("blink.rst");
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(rst, nullptr);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->Viewer->Program, nullptr);
  EXPECT_EQ(rst->Viewer->Program, c->Viewer->Program);
  EXPECT_EQ(c->Viewer->Program, RunningProgram()->ProgramRecords());
}

TEST_F(SdccWindows, EnteringAFunctionShowsItsFirstStatementNotItsHeader) {
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(c, nullptr);
  Command(cmStep);
  ASSERT_EQ(StartText, MainStart());
  // main's header and its first statement begin code at the same address.
  EXPECT_NE(CursorText(*c->Viewer).find("total = 0"), std::string::npos) << CursorText(*c->Viewer);
  EXPECT_EQ(c->Viewer->FindAddress(MainStart()), LineWith(*c->Viewer, "total = 0"));
}

// The increment part of the for line begins code the line's address text
// does not give: the C window still shows the line, and stays the window
// the steps are made in.
TEST_F(SdccWindows, ACStepEndingInALinesLaterPartStaysACStep) {
  ASSERT_NE(Open("blink.rst"), nullptr);
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(c, nullptr);
  const core::TLineIndex index(records_);
  const std::optional<int> forLine = LineWith(*c->Viewer, "for (n = 0");
  ASSERT_TRUE(forLine);
  const std::vector<std::uint16_t> parts = index.AddressesOf("blink.c", *forLine + 1);
  ASSERT_GE(parts.size(), 2u);
  const std::string increment = mcs51::HexWordText(parts[1]);
  for (int n = 0; n < 20 && StartText != increment; ++n) Command(cmStep);
  ASSERT_EQ(StartText, increment);
  EXPECT_EQ(ui::TApplication::DeskTop->Current, c);
  EXPECT_EQ(c->Viewer->CursorLine(), *forLine);
  Command(cmStep);
  EXPECT_TRUE(index.LineStarts().Contains(mcs51::HexWord(StartText))) << StartText;
  EXPECT_EQ(ui::TApplication::DeskTop->Current, c);
}

// F1 in a C window is help on the C window's keys, which its status line
// shows too; an SDCC listing keeps the listing's.
TEST_F(SdccWindows, TheCWindowHasItsOwnHelpAndStatusLine) {
  TListingWindow* rst = Open("blink.rst");
  ASSERT_NE(rst, nullptr);
  EXPECT_EQ(run->app->GetHelpCtx(), hcListing);
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(c, nullptr);
  for (ui::TCommand command : {ui::TCommand{0}, cmStep}) {
    if (command != 0) Command(command);
    EXPECT_EQ(run->app->GetHelpCtx(), hcCSourceWindow) << command;
    EXPECT_TRUE(run->session->ScreenContains("F7 Over")) << command;
  }
  run->answerBoxes = true;
  run->answerKey = platform::keys::kEsc;
  run->Keys({platform::keys::F(1)});
  EXPECT_TRUE(run->BoxShowed("step: run to the next C line"));
  EXPECT_TRUE(run->BoxShowed("step over"));
}

TEST_F(SdccWindows, StepOutOfAFunctionReachesTheCallersNextLine) {
  TListingWindow* c = Open("blink.c");
  ASSERT_NE(c, nullptr);
  const core::TLineIndex index(records_);
  const std::optional<int> sum = LineWith(*c->Viewer, "sum = 0");
  ASSERT_TRUE(sum);
  const std::string inWait = mcs51::HexWordText(index.AddressesOf("blink.c", *sum + 1).front());
  for (int n = 0; n < 10 && StartText != inWait; ++n) Command(cmStep);
  ASSERT_EQ(StartText, inWait);
  Command(cmStepOut);
  EXPECT_EQ(c->Viewer->CursorLine(), LineWith(*c->Viewer, "led = !led"));
  EXPECT_EQ(ui::TApplication::DeskTop->Current, c);
}

TEST_F(SdccWindows, StepOutOutsideEveryCallSaysThereIsNoCaller) {
  run->answerBoxes = true;
  ASSERT_NE(Open("blink.c"), nullptr);
  Command(cmStep);  // to main, which nothing called
  Command(cmStepOut);
  EXPECT_TRUE(run->BoxShowed(ListingMessage(TListingMessage::NoCaller).substr(1, 16)));
  EXPECT_EQ(StartText, MainStart());
}

}  // namespace
