// sim51: its options, its report lines and its exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <variant>

#include "tests/frontend/listing/fixture_lines.h"
#include "tests/sim/sim_test_target.h"
#include "tools/sim51/sim51_options.h"
#include "tools/sim51/state_report.h"

namespace {

namespace fs = std::filesystem;

std::variant<sim51::Options, sim51::UsageError> Parse(std::vector<std::string_view> arguments) {
  return sim51::ParseOptions(arguments);
}

TEST(Sim51Options, ReadsEveryOption) {
  const auto parsed = Parse({"--until", "7F00", "--break=0x1234", "--max-steps", "500", "--dump",
                             "--xram", "FFF8:20", "--xram", "0010:1", "--trace", "--bench",
                             "prog.hex"});
  ASSERT_TRUE(std::holds_alternative<sim51::Options>(parsed));
  const auto& options = std::get<sim51::Options>(parsed);
  EXPECT_EQ(options.until, 0x7F00);
  EXPECT_EQ(options.breakAt, 0x1234);
  EXPECT_EQ(options.StepLimit(), 500u);
  EXPECT_TRUE(options.dump && options.trace && options.bench);
  ASSERT_EQ(options.xram.size(), 2u);
  EXPECT_EQ(options.xram[0].start, 0xFFF8);
  EXPECT_EQ(options.xram[0].count, 20u);
  EXPECT_EQ(options.hexFile, "prog.hex");
}

TEST(Sim51Options, ReadsTheStopsOfFirmwareTests) {
  const auto parsed = Parse({"--until", "_exitEmu", "--break=main", "--map", "p.map", "--break-read",
                             "X:7654", "--break-write", "d:90", "--break-read=C:0x0200", "--coverage",
                             "run.info", "p.hex"});
  ASSERT_TRUE(std::holds_alternative<sim51::Options>(parsed));
  const auto& options = std::get<sim51::Options>(parsed);
  EXPECT_EQ(options.untilSymbol, "_exitEmu");
  EXPECT_EQ(options.breakSymbol, "main");
  EXPECT_FALSE(options.until || options.breakAt);
  EXPECT_EQ(options.mapFile, "p.map");
  EXPECT_EQ(options.coverageFile, "run.info");
  std::vector<std::string> points;
  for (const DataBreakPoint& point : options.dataBreakPoints.Points())
    points.push_back((point.kind == DataAccessKind::kRead ? "read " : "write ") + point.Text());
  EXPECT_EQ(points, (std::vector<std::string>{"read X:7654", "write D:90", "read C:0200"}));
  EXPECT_EQ(options.StepLimit(), std::numeric_limits<std::uint64_t>::max()) << "a stop by name";
}

TEST(Sim51Options, StepLimitDefaultsToAMillionWithoutAStopPoint) {
  EXPECT_EQ(std::get<sim51::Options>(Parse({"p.hex"})).StepLimit(), 1'000'000u);
  EXPECT_EQ(std::get<sim51::Options>(Parse({"--until", "10h", "p.hex"})).StepLimit(),
            std::numeric_limits<std::uint64_t>::max());
}

TEST(Sim51Options, StepLimitIsUnboundedOnALineAPersonDrives) {
  for (const char* host : {"stdio", "pty"}) {
    SCOPED_TRACE(host);
    const auto parsed = Parse({"--peripherals", "--uart", host, "p.hex"});
    EXPECT_EQ(std::get<sim51::Options>(parsed).StepLimit(), std::numeric_limits<std::uint64_t>::max());
  }
  const auto limited = Parse({"--peripherals", "--uart", "pty", "--max-steps", "50", "p.hex"});
  EXPECT_EQ(std::get<sim51::Options>(limited).StepLimit(), 50u);
  EXPECT_EQ(std::get<sim51::Options>(Parse({"--peripherals", "p.hex"})).StepLimit(), 1'000'000u);
}

TEST(Sim51Options, RejectsWhatItCannotUse) {
  for (const auto& arguments :
       {std::vector<std::string_view>{}, {"--until", "0", "p.hex"}, {"--until", "12345", "p.hex"},
        {"--break", "x-z", "p.hex"}, {"--max-steps", "-1", "p.hex"}, {"--xram", "10", "p.hex"},
        {"--xram", "10:70000", "p.hex"}, {"--until"}, {"--fast", "p.hex"}, {"a.hex", "b.hex"},
        {"--break-read", "7654", "p.hex"}, {"--break-write", "I:100", "p.hex"},
        {"--break-read", "Y:10", "p.hex"}, {"--map", "", "p.hex"}, {"--coverage"}}) {
    std::string joined;
    for (const auto argument : arguments) joined += std::string(argument) + " ";
    EXPECT_TRUE(std::holds_alternative<sim51::UsageError>(Parse(arguments))) << joined;
  }
}

// Help and version come before a run and need no hex file, wherever they
// stand among the other options.
TEST(Sim51Options, HelpAndVersionNeedNoHexFile) {
  struct Case {
    std::vector<std::string_view> arguments;
    bool help;
    bool version;
  };
  for (const auto& c : {Case{{"--help"}, true, false}, Case{{"-h"}, true, false},
                        Case{{"--trace", "-h"}, true, false}, Case{{"--version"}, false, true},
                        Case{{"p.hex", "--version"}, false, true}}) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<sim51::Options>(parsed)) << c.arguments.back();
    EXPECT_EQ(std::get<sim51::Options>(parsed).help, c.help) << c.arguments.back();
    EXPECT_EQ(std::get<sim51::Options>(parsed).version, c.version) << c.arguments.back();
  }
}

TEST(Sim51Report, DumpLinesInTheirOrder) {
  SimTestTarget sim;
  sim.target.WriteInRam(0xAB, 0x1F);
  sim.target.WriteAux(0x5C, 0x0001);
  sim.target.PC = 0x0123;
  CycleCount = 42;
  std::istringstream text(sim51::DumpText(sim.target, 17, {{0xFFFF, 18}}));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 8u + 16 + 8 + 2);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8),
            (std::vector<std::string>{"PC=0123", "A=00", "B=00", "PSW=00", "SP=07", "DPTR=0000",
                                      "CYCLES=42", "STEPS=17"}));
  EXPECT_EQ(lines[9], "IRAM 10: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 AB");
  EXPECT_EQ(lines[24], "SFR 80: FF 07 00 00 00 00 00 60 00 00 00 00 00 00 00 00");
  EXPECT_EQ(lines[32], "XRAM FFFF: 00 00 5C 00 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(lines[33], "XRAM 000F: 00 00");
}

TEST(Sim51Report, TraceLineShowsTheInstructionBytesAndRegistersAfter) {
  SimTestTarget sim;
  sim.Place(0x0100, {0x90, 0x12, 0x34});
  StartText = "0100";
  sim.target.SetPC();
  sim.target.Step();
  EXPECT_EQ(sim51::TraceLine(sim.target, 0x0100),
            "0100: 90 12 34  A=00 PSW=00 SP=07 DPTR=1234\n");
}

class Sim51Program : public testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("PROJECT_BINARY_DIR");
    if (build == nullptr || !fs::exists(fs::path(build) / "bin/sim51")) GTEST_SKIP() << "sim51 not built";
    sim51_ = (fs::path(build) / "bin/sim51").string();
    hex_ = fs::temp_directory_path() /
           ("sim51_test_" + std::to_string(std::random_device{}()) + ".hex");
    // 0000h: INC A; SJMP 0000h
    WriteHex(":03000000048000F9\n:00000001FF\n");
  }
  void TearDown() override { fs::remove(hex_); }

  void WriteHex(const std::string& text) { std::ofstream(hex_, std::ios::binary) << text; }

  int ExitStatus(const std::string& options) {
    const std::string command = "'" + sim51_ + "' " + options + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WEXITSTATUS(status);
  }

  std::string sim51_;
  fs::path hex_;
};

TEST_F(Sim51Program, ExitStatusSaysHowTheRunEnded) {
  EXPECT_EQ(ExitStatus("--until 0001 '" + hex_.string() + "'"), 0);
  EXPECT_EQ(ExitStatus("--until 0001 --break 0001 '" + hex_.string() + "'"), 1);
  EXPECT_EQ(ExitStatus("--max-steps 10 '" + hex_.string() + "'"), 3);
  EXPECT_EQ(ExitStatus("--until 0001 no_such_file.hex"), 2);
  EXPECT_EQ(ExitStatus("--until"), 2);
}

// Each program ends at the step limit: the code that would stop it early
// must neither count as a stop point nor be loaded.
TEST_F(Sim51Program, RunsOnlyToTheStopPointGivenAndOnlyTheCodeTheDebuggerLoads) {
  struct Case {
    const char* what;
    const char* hex;
    const char* options;
  };
  const Case cases[] = {
      // LJMP 6659h; 6659h: SJMP $
      {"no stop point without --until", ":03000000026659A2\n:0266590080FE41\n:00000001FF\n",
       "--max-steps 100"},
      // SJMP $, then after Ctrl-Z a line that would put LJMP 0010h at 0000h
      {"Ctrl-Z ends the file", ":0200000080FE80\n\x1a\n:03000000020010EB\n", "--until 0010 --max-steps 100"},
  };
  for (const Case& row : cases) {
    WriteHex(row.hex);
    EXPECT_EQ(ExitStatus(std::string(row.options) + " '" + hex_.string() + "'"), 3) << row.what;
  }
}

// The fixture stops.c, built by SDCC into stops.ihx with its sdld map
// stops.map, and the example program with its RL51 map.
constexpr const char* kSdccProgram = "tests/fixtures/sim51/stops.ihx";
constexpr const char* kIntelProgram = "examples/PROGRAM.HEX";

std::string FirstLine(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  char line[256] = "";
  if (pipe == nullptr || std::fgets(line, sizeof line, pipe) == nullptr) line[0] = '\0';
  if (pipe != nullptr) pclose(pipe);
  return line;
}

TEST_F(Sim51Program, StopsAtCodeSymbolsOfTheMap) {
  struct Case {
    const char* options;
    const char* pc;
  };
  const Case cases[] = {
      {"--until _finish", "PC=0062\n"},
      {"--until finish", "PC=0062\n"},  // the C name
      {"--until finish --break main", "PC=0069\n"},
      {"--until main --map tests/fixtures/sim51/stops.map", "PC=0069\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstLine("'" + sim51_ + "' --dump " + c.options + " " + kSdccProgram), c.pc) << c.options;
  }
  // Module symbols and public ones of an RL51 map, beside the hex file or named.
  EXPECT_EQ(FirstLine("'" + sim51_ + "' --dump --until MAINLP " + kIntelProgram), "PC=003C\n");
  EXPECT_EQ(FirstLine("'" + sim51_ + "' --dump --until DELAY --map examples/PROGRAM.MAP " + kIntelProgram),
            "PC=006A\n");
  EXPECT_EQ(ExitStatus(std::string("--until FILLBUF --break START ") + kIntelProgram), 1);
}

// A Keil program, as its hex file or its absolute object, stops at the
// public and module symbols of the BL51 map beside it.
TEST_F(Sim51Program, StopsAtSymbolsOfAKeilMapBesideTheProgram) {
  const auto dir = RealDataDir();
  if (!dir) GTEST_SKIP() << "no shared real data";
  const std::string set = *dir + "/keil-bl51-at89c4051/";
  struct Case {
    const char* program;
    const char* options;
    const char* pc;
  };
  const Case cases[] = {
      {"Test_89C4051.hex", "--until delay", "PC=0016\n"},
      {"Test_89C4051", "--until delay", "PC=0016\n"},
      {"Test_89C4051", "--until main", "PC=003A\n"},
      {"Test_89C4051", "--until IDATALOOP", "PC=0006\n"},  // a symbol of the start-up module
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstLine("'" + sim51_ + "' --dump " + c.options + " '" + set + c.program + "'"), c.pc)
        << c.program << " " << c.options;
  }
}

TEST_F(Sim51Program, DataBreakPointEndsTheRunWithTheBreakPointsStatus) {
  const std::string command = "'" + sim51_ + "' --dump --break-write X:0001 " + kSdccProgram;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string dump;
  for (char line[256]; std::fgets(line, sizeof line, pipe) != nullptr;) dump += line;
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 1);
  EXPECT_NE(dump.find("\nEND=WRITE X:0001\n"), std::string::npos) << dump;
  EXPECT_EQ(ExitStatus(std::string("--break-read X:0001 --max-steps 10000 ") + kSdccProgram), 3)
      << "nothing reads it";
}

// Receives three bytes in serial mode 1 at 9600 baud and sends each back
// incremented, then stops at 0021h: "abc" comes back as "bcd".
constexpr const char* kEchoPlusOne =
    ":23000000758920758DFD758BFD759850D28E7F033098FDE599C29804F5993099FDC299DFEF80FEE8\n"
    ":00000001FF\n";

// MOV A,#61h, the UART at 9600 baud from timer 1, then for ever: MOV SBUF,A;
// JNB TI,$; CLR TI; INC A.
constexpr const char* kSendLetters =
    ":1A0000007461758920758DFD758BFD759840D28EF5993099FDC2990480F621\n:00000001FF\n";

class Sim51Peripherals : public Sim51Program {
 protected:
  fs::path Temporary(const std::string& name, const std::string& contents) {
    const fs::path path = hex_.string() + "." + name;
    std::ofstream(path, std::ios::binary) << contents;
    made_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const fs::path& path : made_) fs::remove(path);
    Sim51Program::TearDown();
  }
  std::string Run(const std::string& options, int& status) {
    const fs::path errors = Temporary("err", "");
    const std::string command = "'" + sim51_ + "' " + options + " >/dev/null 2>'" +
                                errors.string() + "'";
    status = WEXITSTATUS(std::system(command.c_str()));
    std::ifstream file(errors);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  // Runs a shell command line in which SIM51 stands for the program and
  // PROGRAM for a hex file that sends "abcd..." in mode 1 at 9600 baud,
  // one byte after the other; gives its standard output.
  std::string Shell(std::string command, int& status) {
    const fs::path program = Temporary("send.hex", kSendLetters);
    const fs::path output = Temporary("stdout", "");
    for (const auto& [name, value] :
         {std::pair<std::string, std::string>{"SIM51", "'" + sim51_ + "'"},
          {"PROGRAM", "'" + program.string() + "'"}}) {
      for (auto at = command.find(name); at != std::string::npos; at = command.find(name))
        command.replace(at, name.size(), value);
    }
    command = "( " + command + " ) >'" + output.string() + "' 2>/dev/null";
    status = WEXITSTATUS(std::system(command.c_str()));
    std::ifstream file(output, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  static std::string Directory() { return fs::temp_directory_path().string(); }
  std::vector<fs::path> made_;
};

// What the chip had not finished sending when the run ended is not written.
TEST_F(Sim51Peripherals, TheOutputFileHoldsTheFramesTheChipFinishedAndNoMore) {
  for (const char* steps : {"1000", "3000", "3333"}) {
    SCOPED_TRACE(steps);
    const fs::path output = Temporary(std::string("out") + steps, "");
    int status = -1;
    Shell("SIM51 --peripherals --uart-out '" + output.string() + "' --max-steps " + steps +
              " PROGRAM",
          status);
    EXPECT_EQ(status, 3);
    std::ifstream file(output, std::ios::binary);
    const std::string sent{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string letters;
    for (std::size_t i = 0; i < sent.size(); ++i) letters += static_cast<char>('a' + i);
    EXPECT_EQ(sent, letters);
  }
}

TEST_F(Sim51Peripherals, AnOutputFileThatCannotTakeTheBytesEndsTheRunWithAnError) {
  const fs::path program = Temporary("send.hex", kSendLetters);
  int status = -1;
  const std::string errors =
      Run("--peripherals --uart-out /dev/full --max-steps 30000 '" + program.string() + "'",
          status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(errors, "sim51: /dev/full: cannot be written\n");
}

TEST_F(Sim51Peripherals, SaysOnceWhenTheChipSendsAtAnotherRateThanTheLine) {
  const fs::path program = Temporary("send.hex", kSendLetters);
  const std::pair<const char*, const char*> cases[] = {
      {"--xtal 12", "sim51: the chip's serial port sends at 10417 bit/s, off from --baud 9600 by "
                    "+8.5%: the host reads garbage\n"},
      {"--baud 4800", "sim51: the chip's serial port sends at 9600 bit/s, off from --baud 4800 by "
                      "+100.0%: the host reads garbage\n"},
      {"", ""},
  };
  for (const auto& [options, note] : cases) {
    SCOPED_TRACE(options);
    int status = -1;
    EXPECT_EQ(Run(std::string("--peripherals --max-steps 50000 ") + options + " '" +
                      program.string() + "'",
                  status),
              note);
  }
}

// Input that ends, or never does: the receive line stays idle at the end,
// takes no more than it can carry, and the run goes on to its step limit.
// (`timeout` ends a run that would not end by itself.)
TEST_F(Sim51Peripherals, InputThatEndsOrNeverEndsLeavesTheRunToItsOwnEnd) {
  const char* cases[] = {
      "timeout 60 SIM51 --peripherals --uart stdio --max-steps 20000 --dump PROGRAM </dev/null",
      "printf ab | timeout 60 SIM51 --peripherals --uart stdio --max-steps 20000 --dump PROGRAM",
      "yes | timeout 60 SIM51 --peripherals --uart stdio --max-steps 2000000 --dump PROGRAM",
      "timeout 60 SIM51 --peripherals --uart-in /dev/zero --max-steps 2000000 --dump PROGRAM",
      ("awk 'BEGIN { for (i = 1; ; ++i) print i * 100, \"P1.0\", i % 2 }' | timeout 60 SIM51 "
       "--peripherals --pins /dev/stdin --max-steps 200000 --dump PROGRAM"),
  };
  for (const char* command : cases) {
    SCOPED_TRACE(command);
    int status = -1;
    const std::string output = Shell(command, status);
    EXPECT_EQ(status, 3);
    EXPECT_NE(output.find("\nSTEPS="), std::string::npos);
  }
}

// The pseudo-terminal's buffer fills after a few kilobytes; what does not
// fit is dropped and the chip runs on at its own pace.
TEST_F(Sim51Peripherals, APseudoTerminalNobodyReadsDoesNotHoldTheChipBack) {
  int status = -1;
  Shell("timeout 60 SIM51 --peripherals --uart pty --max-steps 30000000 PROGRAM", status);
  EXPECT_EQ(status, 3);
}

TEST_F(Sim51Peripherals, EchoesTheUartInputFileIntoTheUartOutputFile) {
  const fs::path program = Temporary("echo.hex", kEchoPlusOne);
  const fs::path input = Temporary("in", "abc");
  const fs::path output = Temporary("out", "");
  int status = -1;
  Run("--peripherals --until 0021 --uart-in '" + input.string() + "' --uart-out '" +
          output.string() + "' '" + program.string() + "'",
      status);
  EXPECT_EQ(status, 0);
  std::ifstream file(output, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
            "bcd");
}

// A run cut in two by a saved state sends what the whole run sends: the
// frame still on the line and the bytes not yet received go with the state.
TEST_F(Sim51Peripherals, ARunGoesOnFromItsSavedState) {
  const fs::path program = Temporary("echo.hex", kEchoPlusOne);
  const fs::path input = Temporary("in", "abc");
  const fs::path state = Temporary("state", "");
  const fs::path before = Temporary("before", "");
  const fs::path after = Temporary("after", "");
  int status = -1;
  Run("--peripherals --max-steps 1400 --uart-in '" + input.string() + "' --uart-out '" + before.string() +
          "' --save-state '" + state.string() + "' '" + program.string() + "'",
      status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(Run("--peripherals --until 0021 --load-state '" + state.string() + "' --uart-out '" + after.string() + "'",
                status),
            "");
  EXPECT_EQ(status, 0);
  const auto contents = [](const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(contents(before), "b") << "the first run stops with c on the line";
  EXPECT_EQ(contents(after), "cd");
}

TEST_F(Sim51Peripherals, RefusesAStateFileItCannotUseInOneLine) {
  const fs::path text = Temporary("text", "not a state\n");
  int status = -1;
  EXPECT_EQ(Run("--load-state '" + text.string() + "'", status),
            "sim51: " + text.string() + ": not a saved simulator state\n");
  EXPECT_EQ(status, 2);
}

TEST_F(Sim51Peripherals, PowerDownEndsTheRunWithItsOwnStatus) {
  const fs::path program = Temporary("pd.hex", ":0500000043870280FEB1\n:00000001FF\n");
  EXPECT_EQ(ExitStatus("--peripherals '" + program.string() + "'"), 4);
  EXPECT_EQ(ExitStatus("'" + program.string() + "'"), 3) << "without peripherals PCON is a byte";
}

TEST_F(Sim51Peripherals, BadInputIsOneLineNamingFileAndLine) {
  const fs::path pins = Temporary("pins", "100 P3.2 0\n200 P3.2 maybe\n");
  const std::string hex = " '" + hex_.string() + "'";
  const std::pair<std::string, std::string> cases[] = {
      {"--peripherals --pins '" + pins.string() + "'" + hex, pins.string() + ":2: "},
      {"--peripherals --pins no_such_pins.txt" + hex, "no_such_pins.txt: "},
      {"--peripherals --uart-in no_such_input.bin" + hex, "no_such_input.bin: "},
      {"--peripherals --pins '" + Directory() + "'" + hex, Directory() + ": cannot be read"},
      {"--peripherals --uart-in '" + Directory() + "'" + hex, Directory() + ": cannot be read"},
      {"--peripherals --pins /dev/zero" + hex, "/dev/zero:1: longer than 255 characters"},
      {"--peripherals --xtal 0" + hex, "--xtal: "},
      {"--baud 4800" + hex, "--baud: needs --peripherals"},
      {std::string("--until no_such_symbol ") + kSdccProgram, "no_such_symbol: no such code symbol"},
      {"--until START --map no_such.map" + hex, "no_such.map: "},
      {"--until START" + hex, ".map: "},
      {"--break-write Q:10" + hex, "--break-write: needs SPACE:ADDR"},
      {" '" + pins.string() + "'", "not an Intel HEX file or an OMF-51 absolute object"},
  };
  for (const auto& [options, expected] : cases) {
    int status = -1;
    const std::string errors = Run(options, status);
    EXPECT_EQ(status, 2) << options;
    EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
  }
}

}  // namespace
