// Watches on the C variables of a program with debug records: names typed
// into Add Watch or picked from its lists, the locals it offers, and what
// the Watches window shows of them from stop to stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/watches/add_watch_dialog.h"
#include "frontend/watches/c_watch_choice.h"
#include "frontend/watches/c_watch_program.h"
#include "frontend/watches/c_watch_symbols.h"
#include "frontend/watches/watch_item.h"
#include "frontend/watches/watch_list.h"
#include "frontend/watches/watch_window.h"
#include "platform/key_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/program_owner.h"
#include "target/target.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/testing/headless_session.h"

using namespace frontend;

namespace {

namespace keys = platform::keys;

constexpr int kFirstRowOnScreen = 25 - 1 - 6 + 1;

core::TDebugRecords Records(const std::vector<std::string>& lines) {
  core::TDebugRecordReader reader;
  for (const std::string& line : lines) reader.TakeLine(line);
  return std::move(reader.Result());
}

// main from 100h, average (reentrant, frame pointer at 28h) from 62h, isr
// (bank 3) from 200h.
const std::vector<std::string> kRecordLines = {
    "F:G$average$0_0$0({2}DF,SI:S),C,0,2,0,0,0",
    "F:G$main$0_0$0({2}DF,SV:S),C,0,0,0,0,0",
    "F:G$isr$0_0$0({2}DF,SV:S),C,0,0,1,1,3",
    "T:Ffw$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0)({1}S:S$max$0_0$0({2}SI:S),Z,0,0)"
    "({3}S:S$state$0_0$0({1}SC:U),Z,0,0)]",
    "S:G$big$0_0$0({4}SL:S),E,0,0",
    "S:G$st$0_0$0({4}STlimits:S),E,0,0",
    "S:G$samples$0_0$0({8}DA4d,SI:U),F,0,0",
    "S:G$P1$0_0$0({1}SC:U),I,0,0",
    "S:Lfw.average$count$1_0$1({1}SC:U),R,0,0,[r7]",
    "S:Lfw.average$sum$1_0$2({2}SI:S),B,1,1",
    "S:Lfw.average$sloc0$0_1$0({2}SI:U),B,1,3",
    "S:Lfw.isr$q$1_0$6({1}SC:U),R,0,0,[r7]",
    "L:G$big$0_0$0:8",
    "L:G$st$0_0$0:D",
    "L:G$samples$0_0$0:1",
    "L:G$P1$0_0$0:90",
    "L:G$average$0$0:62",
    "L:XG$average$0$0:A8",
    "L:G$main$0$0:100",
    "L:XG$main$0$0:1FF",
    "L:G$isr$0$0:200",
    "L:XG$isr$0$0:220",
    "L:C$fw.c$1$0_0$1:100",
};

// An application that owns a program model, as the debuggers do.
struct TOwningApplication : ui::TApplication, TProgramOwner {
  TOwningApplication(platform::Console& console, std::string recordsFile)
      : ui::TApplication(console), model(std::move(recordsFile)) {}
  core::TProgramModel& Program() override { return model; }
  core::TProgramModel model;
};

struct CWatchesTest : ::testing::Test {
  std::filesystem::path sources = std::filesystem::temp_directory_path() / ("c_watches_test." + std::to_string(getpid()));
  ui::THeadlessSession session;
  TOwningApplication app{session.console, (sources / "fw.cdb").string()};
  TTarget target{TargetHost{}};
  TWatchWindow* window = new TWatchWindow;
  std::shared_ptr<core::TProgramRecords> records = std::make_shared<core::TProgramRecords>();
  core::TMapSymbolSets symbols;

  CWatchesTest() {
    session.Attach(app);
    TargetPtr = &target;
    records->File = sources / "fw.cdb";
    records->Records = Records(kRecordLines);
    WatchWindow = window;
    window->Hide();
    ui::TApplication::DeskTop->Insert(window);
    // The enumeration comes from the program's C source beside its records.
    std::filesystem::create_directories(sources);
    std::ofstream(sources / "fw.c") << "enum mode { IDLE, RUNNING = 3, STOPPED };\n"
                                       "struct limits { unsigned char min; int max; enum mode state; };\n";
    symbols.DataSymbols.Insert("D:0008H   big");
    symbols.DataSymbols.Insert("D:000DH   st");
    symbols.SfrSymbols.Insert("D:0090H   P1");
    symbols.DataSymbols.Insert("D:0028H   _bp");
    Poke(0x08, {0x60, 0x79, 0xFE, 0xFF});  // big = -100000
    Poke(0x0D, {3, 0xFE, 0xFF, 4});        // st
    target.WriteSfr(0x5A, 0x90);
    target.WriteInRam(2, 0x07);            // r7 of bank 0
    target.WriteInRam(9, 0x1F);            // r7 of bank 3
    const std::uint8_t prologue[] = {0xC0, 0x28, 0x85, 0x81, 0x28};  // push _bp; mov _bp,sp
    for (std::uint16_t i = 0; i < sizeof prologue; ++i) target.WriteCode(prologue[i], static_cast<std::uint16_t>(0x62 + i));
    StartText = "0120";
  }
  ~CWatchesTest() override {
    TargetPtr = nullptr;
    WatchWindow = nullptr;
    std::filesystem::remove_all(sources);
  }
  void Poke(std::uint16_t address, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) target.WriteInRam(byte, address++);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& watch : window->List->Items) names.push_back(watch->Name);
    return names;
  }
  std::string ScreenRow(int row) {
    window->List->DrawView();
    std::string text = session.Row(kFirstRowOnScreen + row).substr(1, 78);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  std::vector<std::string> Entries(const core::TSymbolSet& set) {
    std::vector<std::string> entries;
    for (const std::string& entry : set) entries.push_back(entry);
    return entries;
  }
};

TEST_F(CWatchesTest, TypedNamesResolveAsTheListsEntriesDo) {
  session.Text("big");
  session.Key(keys::Alt('A'));
  session.Text("_big");
  session.Key(keys::Alt('B'));
  session.Text("st.max");
  session.Key(keys::Alt('R'));
  session.Text(" samples[2] ");
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols, records);
  EXPECT_EQ(Names(), (std::vector<std::string>{"big", "_big", "st.max", "samples[2]"}));
  EXPECT_EQ(ScreenRow(0), "D:0008H   big= -100000");
  EXPECT_EQ(ScreenRow(1), "D:0008H   _big= -100000");
  EXPECT_EQ(ScreenRow(2), "D:000EH   st.max= -2");
  EXPECT_EQ(ScreenRow(3), "X:0005H   samples[2]= 0");
}

TEST_F(CWatchesTest, ANameThatIsNoVariableIsRefused) {
  session.Text("BIG");
  session.Key(keys::Alt('S'));
  session.Text("P1");
  session.Key(keys::kEnter);
  session.Key(keys::kEnter);  // the box that says why
  ExecuteAddWatchDialog(symbols, records);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(ScreenRow(0), "D:0090H   P1= 90 'Z'");
  const TWatchChoice refused = ChooseWatch("BIG", 1, wfByteHex, ProgramVariablesOf(*records), symbols, target);
  EXPECT_EQ(refused.Watch, nullptr);
  EXPECT_EQ(refused.Refusal, "BIG is not a variable of the program");
}

TEST_F(CWatchesTest, AStructShowsItsMembersAndAnEnumItsName) {
  session.Key(keys::Alt('I'));
  session.Key(keys::kDown);
  session.Key(keys::kDown);
  session.Key(keys::kEnter);
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols, records);
  EXPECT_EQ(Names(), (std::vector<std::string>{"st"}));
  EXPECT_EQ(window->List->Items.At(0)->Format, wfCExpression);
  EXPECT_EQ(ScreenRow(0), "D:000DH   st= {min = 3, max = -2, state = STOPPED}");
}

TEST_F(CWatchesTest, AddressesSfrEntriesAndMapSymbolsKeepTheDialogsCountAndFormat) {
  const auto program = ProgramVariablesOf(*records);
  struct Case {
    const char* text;
    const char* name;
    std::uint16_t format;
  };
  const Case cases[] = {
      {"D:0008H   big", "big", wfCExpression},
      {"D:0090H   P1", "D:0090H   P1", wfWordDec},
      {"X:0100H", "X:0100H", wfWordDec},
      {"D:0008H   _big", "D:0008H   _big", wfWordDec},
      {"_bp", "D:0028H   _bp", wfWordDec},
  };
  for (const Case& c : cases) {
    const TWatchChoice choice = ChooseWatch(c.text, 3, wfWordDec, program, symbols, target);
    ASSERT_NE(choice.Watch, nullptr) << c.text;
    EXPECT_EQ(choice.Watch->Name, c.name);
    EXPECT_EQ(choice.Watch->Format, c.format) << c.text;
  }
}

TEST_F(CWatchesTest, StackLocalsFollowTheFrameOfTheFunctionAtTheStop) {
  // At average's first instruction the frame is not set yet: it will be SP + 1.
  StartText = "0062";
  target.WriteSfr(0x40, 0x81);
  const auto program = ProgramVariablesOf(*records);
  const core::TMapSymbolSets offered = WatchSymbolsNow(symbols, *program, target);
  EXPECT_EQ(Entries(offered.DataSymbols),
            (std::vector<std::string>{"D:0007H   count", "D:0008H   big", "D:000DH   st", "D:0028H   _bp", "I:0042H   sum"}))
      << "the compiler's temporary sloc0 is no variable";
  session.Text("sum");
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols, records);
  Poke(0x42, {5, 0});
  EXPECT_EQ(ScreenRow(0), "I:0042H   sum= 5");
  // Later in average the frame is _bp's (28h): 50h, sum at 51h.
  StartText = "0070";
  target.WriteInRam(0x50, 0x28);
  Poke(0x51, {0x34, 0x12});
  EXPECT_EQ(ScreenRow(0), "I:0051H   sum= 4660");
  StartText = "0120";
  EXPECT_EQ(ScreenRow(0), "          sum= <not in scope: a local of average>");
}

TEST_F(CWatchesTest, RegisterLocalsAreMarkedAndUntrustedOutsideTheirFunctionOrBank) {
  StartText = "0070";
  session.Text("count");
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols, records);
  EXPECT_EQ(ScreenRow(0), "D:0007H   count= 2 [r7]");
  target.WriteSfr(0x18, 0xD0);  // bank 3 selected
  EXPECT_EQ(ScreenRow(0), "D:0007H   count= <in r7 of bank 0, bank 3 selected>");
  StartText = "0120";
  EXPECT_EQ(ScreenRow(0), "          count= <not in scope: a local of average>");
  StartText = "0210";
  ui::TView::Message(window, ui::evCommand, cmNewWatch, new TWatchItem("q", 1, wfCExpression));
  EXPECT_EQ(ScreenRow(1), "D:001FH   q= 9 [r7]");
}

TEST_F(CWatchesTest, WatchesRestoredWithTheDesktopReadTheProgramsRecordsFile) {
  std::ofstream cdb(sources / "fw.cdb");
  for (const std::string& line : kRecordLines) cdb << line << '\n';
  cdb.close();
  ui::TView::Message(window, ui::evCommand, cmNewWatch, new TWatchItem("st.state", 1, wfCExpression));
  EXPECT_EQ(ScreenRow(0), "D:0010H   st.state= STOPPED");
}

TEST_F(CWatchesTest, WithoutRecordsTypedTextsStayAddressesAsBefore) {
  session.Text("big");
  session.Key(keys::kEnter);
  ExecuteAddWatchDialog(symbols);
  EXPECT_EQ(Names(), (std::vector<std::string>{"big"}));
  EXPECT_EQ(window->List->Items.At(0)->Format, wfByteHex);
}

}  // namespace
