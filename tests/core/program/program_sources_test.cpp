// The C sources a program was built from: where its modules' listings say
// the compiler found them, and those beside its records.
#include "core/program/program_sources.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace core;

namespace {

namespace fs = std::filesystem;

struct ProgramSourcesTest : ::testing::Test {
  fs::path top = fs::temp_directory_path() / ("program_sources_test." + std::to_string(getpid()));
  fs::path before = fs::current_path();
  ProgramSourcesTest() {
    fs::create_directories(top / "src" / "build");
    std::ofstream(top / "src" / "fw.c") << "void main(void) {}\n";
    std::ofstream(top / "src" / "build" / "util.c") << "int util;\n";
    // As SDCC lists a module it compiled from ../fw.c.
    std::ofstream(top / "src" / "build" / "fw.rst")
        << "                                      1 ;--------------------------------------------------------\n"
           "                                    430 ;\t../fw.c:17: enum mode now = RUNNING;\n";
    fs::current_path(top);
  }
  ~ProgramSourcesTest() override {
    fs::current_path(before);
    fs::remove_all(top);
  }
};

TEST_F(ProgramSourcesTest, WhereverTheyLieAsPathsFromHere) {
  const fs::path file = top / "src" / "build" / "fw.cdb";
  TDebugRecords records;
  records.Modules = {"fw", "util", "gone"};
  records.Lines = {{"fw.c", 17, 0x5F}, {"util.c", 1, 0x80}, {"util.c", 2, 0x82}, {"gone.c", 1, 0x90}};
  EXPECT_EQ(ProgramSources(file, records), (std::vector<std::string>{"src/fw.c", "src/build/util.c"}));
  fs::current_path(top / "src" / "build");
  EXPECT_EQ(ProgramSources(file, records), (std::vector<std::string>{"../fw.c", "util.c"}));
}

}  // namespace
