// tarvik51 from its command line to its report: names, the module check,
// the hex file, and each failure's message and exit code.
#include "textdbg/tarvik_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "mcs51/upper_case.h"
#include "platform/scripted_input.h"
#include "textdbg/command_line.h"
#include "textdbg/hex_loader.h"
#include "textdbg/module_link_check.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(DeriveFileNames, ExtensionsAreReplacedOrAddedAndTheListingNameUpperCased) {
  struct Case {
    const char* problem;
    const char* module;
    const char* listing;
    const char* map;
    const char* hex;
  };
  const Case cases[] = {
      {"prog", "main", "MAIN.LST", "prog.MAP", "prog.HEX"},
      {"prog.abs", "main.plm", "MAIN.LST", "prog.MAP", "prog.HEX"},
      {"v1.2/prog", "src.d/main", "SRC.D/MAIN.LST", "v1.2/prog.MAP", "v1.2/prog.HEX"},
  };
  for (const Case& row : cases) {
    const FileNames names = DeriveFileNames({row.problem, row.module, "r"});
    EXPECT_EQ(names.listing, row.listing);
    EXPECT_EQ(names.map, row.map);
    EXPECT_EQ(names.hex, row.hex);
  }
  EXPECT_EQ(DeriveFileNames({"p", "src.d/main", "r"}).listingPath, "src.d/MAIN.LST");
}

TEST(ParseCommandLine, TakesThreeArgumentsCutToTheirCapacity) {
  EXPECT_FALSE(ParseCommandLine({"PROG", "MAIN"}));
  const auto line = ParseCommandLine({std::string(50, 'p'), "MAIN", std::string(120, 'r'), "x"});
  ASSERT_TRUE(line);
  EXPECT_EQ(line->problemName.size(), 40u);
  EXPECT_EQ(line->reportFile.size(), 96u);
}

TEST(IsModuleLinked, KeyIsLookedForAmongTheInputModulesUpToTheFirstLibrary) {
  const TextLines map = {"RL51 MAIN.OBJ, X.LIB", "INPUT MODULES INCLUDED", "  OTHER.OBJ(OTHER)",
                         "  main.obj(MAIN)",     "  PLM51.LIB(?PLM51)",    "  LATE.OBJ(LATE)"};
  EXPECT_EQ(ModuleKey("SRC/MAIN.LST"), "MAIN.");
  EXPECT_TRUE(IsModuleLinked(map, "MAIN.LST"));
  EXPECT_FALSE(IsModuleLinked(map, "LATE.LST"));
  EXPECT_FALSE(IsModuleLinked(map, "X.LST"));
  EXPECT_FALSE(IsModuleLinked({"  MAIN.OBJ(MAIN)"}, "MAIN.LST"));
}

TEST(LoadHexLines, LoadsDataRecordsUntilACountOfZero) {
  std::vector<std::uint8_t> code(kCodeSpaceSize, 0xFF);
  std::vector<std::uint8_t> flags(kCodeSpaceSize, afUnloaded);
  // A wrong checksum and record type 02 are loaded as data; the address wraps.
  LoadHexLines({":02FFFF0012345600", ":0100100299AA", ":00000001FF", ":0100200077FF"}, code, flags);
  EXPECT_EQ(code[0xFFFF], 0x12);
  EXPECT_EQ(code[0x0000], 0x34);
  EXPECT_EQ(flags[0x0000], 0x00);
  EXPECT_EQ(code[0x0010], 0x99);
  EXPECT_EQ(code[0x0020], 0xFF);
  EXPECT_EQ(flags[0x0020], afUnloaded);
}

TEST(LoadHexLines, FirstRecordWithCountZeroLoadsNothing) {
  std::vector<std::uint8_t> code(kCodeSpaceSize, 0xFF);
  std::vector<std::uint8_t> flags(kCodeSpaceSize, afUnloaded);
  LoadHexLines({":00000001FF", ":0100000000FF"}, code, flags);
  EXPECT_EQ(code[0x0000], 0xFF);
  EXPECT_EQ(flags[0x0000], afUnloaded);
}

// A directory with copies of the fixture files, removed afterwards.
class ProgramDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    directory_ = fs::temp_directory_path() / ("tarvik51-" + std::to_string(seed()));
    fs::create_directories(directory_);
    for (const char* name : {"SAMPLE.LST", "DEMO.MAP", "DEMO.HEX"})
      fs::copy_file(fs::path("tests/fixtures/textdbg") / name, directory_ / name);
  }
  void TearDown() override { fs::remove_all(directory_); }

  std::string Path(const std::string& name) const { return (directory_ / name).string(); }

  // Runs tarvik51 on the directory's files; the exit code.
  int Run(const std::vector<std::string>& arguments) {
    platform::ScriptedInput input;
    NullTarvikScreen screen;
    return RunTarvik51(arguments, input, screen, {standardOutput_, errorOutput_},
                       [](TarvikSession&) {});
  }
  int RunDemo() { return Run({Path("demo"), Path("sample"), Path("report.txt")}); }

  std::string Report() const {
    std::ifstream file(Path("report.txt"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  void ReplaceInFile(const std::string& name, const std::string& from, const std::string& to) {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    content.replace(content.find(from), from.size(), to);
    std::ofstream(Path(name), std::ios::binary) << content;
  }

  fs::path directory_;
  std::ostringstream standardOutput_;
  std::ostringstream errorOutput_;
};

TEST_F(ProgramDirectory, TwoArgumentsPrintTheUsageOnStandardOutput) {
  EXPECT_EQ(Run({"PROG", "MAIN"}), 1);
  EXPECT_EQ(standardOutput_.str(),
            "Invalid command line! Usage: tarvik51 <problemName> <moduleName> <reportFile>\n");
}

TEST_F(ProgramDirectory, StartUpThatSucceedsEndsWithOk) {
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(Report(), " OK \n");
  EXPECT_EQ(standardOutput_.str(), "");
  EXPECT_EQ(errorOutput_.str(), "");
}

// The outcome still reaches standard output, and the caller learns from
// the exit code and the error output that the report is missing.
TEST_F(ProgramDirectory, ReportFileThatCannotBeWrittenIsAFailure) {
  struct Case {
    const char* report;
    const char* reason;
  };
  fs::create_directory(Path("a directory"));
  const std::string directory = Path("a directory");
  const Case cases[] = {{directory.c_str(), "Is a directory"},
                        {"/dev/full", "No space left on device"}};
  for (const Case& row : cases) {
    standardOutput_.str("");
    errorOutput_.str("");
    EXPECT_EQ(Run({Path("demo"), Path("sample"), row.report}), 1) << row.report;
    EXPECT_EQ(standardOutput_.str(), " OK \n");
    EXPECT_EQ(errorOutput_.str(), std::string("tarvik51: cannot write the report file ") +
                                      row.report + ": " + row.reason + "\n");
  }
  fs::remove(Path("DEMO.HEX"));
  errorOutput_.str("");
  EXPECT_EQ(Run({Path("demo"), Path("sample"), "/dev/full"}), 1) << "a failure keeps its code";
  EXPECT_THAT(errorOutput_.str(), HasSubstr("/dev/full"));
}

TEST_F(ProgramDirectory, EmptyReportFileNameSendsTheMessageToStandardOutput) {
  fs::remove(Path("DEMO.HEX"));
  EXPECT_EQ(Run({Path("demo"), Path("sample"), ""}), 1);
  EXPECT_EQ(standardOutput_.str(), "Open file error on " + Path("demo") + ".HEX\n");
}

TEST_F(ProgramDirectory, MissingMap) {
  fs::remove(Path("DEMO.MAP"));
  EXPECT_EQ(RunDemo(), 1);
  EXPECT_EQ(Report(), "Open error on " + Path("demo") + ".MAP\n");
}

TEST_F(ProgramDirectory, ModuleNotLinked) {
  ReplaceInFile("DEMO.MAP", "  SAMPLE.OBJ(SAMPLE)", "  OTHER2.OBJ(OTHER2)");
  EXPECT_EQ(RunDemo(), 1);
  EXPECT_EQ(Report(), "The file \"" + mcs51::UpperCase(Path("sample")) + ".LST\"- was not linked to !\n");
  EXPECT_THAT(Report(), HasSubstr("TARVIK51-"));
}

TEST_F(ProgramDirectory, MissingHex) {
  fs::remove(Path("DEMO.HEX"));
  EXPECT_EQ(RunDemo(), 1);
  EXPECT_EQ(Report(), "Open file error on " + Path("demo") + ".HEX\n");
}

TEST_F(ProgramDirectory, BadHexDigit) {
  ReplaceInFile("DEMO.HEX", ":1E00200085300B", ":1E0020008530G0");
  EXPECT_EQ(RunDemo(), 1);
  EXPECT_EQ(Report(), "Invalid Hex format.\n");
}

TEST_F(ProgramDirectory, MissingListing) {
  fs::remove(Path("SAMPLE.LST"));
  EXPECT_EQ(RunDemo(), 1);
  EXPECT_EQ(Report(), "Open Error of Listing file\n");
}

TEST_F(ProgramDirectory, ReportFileIsOverwrittenWithOneLine) {
  std::ofstream(Path("report.txt")) << "old line 1\nold line 2\n";
  EXPECT_EQ(RunDemo(), 0);
  EXPECT_EQ(Report(), " OK \n");
}

}  // namespace
}  // namespace textdbg
