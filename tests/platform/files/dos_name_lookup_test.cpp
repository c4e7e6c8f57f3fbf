#include "platform/files/dos_name_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/files/temp_directory.h"

namespace {

using platform::ResolveDosName;

TEST(DosNameLookupTest, FindsTheStoredNameWithoutRegardToCase) {
  platform_test::TempDirectory dir;
  dir.WriteFile("PROGRAM.HEX", "");
  std::filesystem::create_directory(dir.Path() / "Work");
  dir.WriteFile("Work/Program.Map", "");

  EXPECT_EQ(ResolveDosName(dir / "program.hex"), dir / "PROGRAM.HEX");
  EXPECT_EQ(ResolveDosName(dir / "PROGRAM.HEX"), dir / "PROGRAM.HEX");
  EXPECT_EQ(ResolveDosName(dir / "Work/PROGRAM.MAP"), dir / "Work/Program.Map");
  EXPECT_EQ(ResolveDosName(dir / "work"), dir / "Work");
  // Only the last component is looked up; the directories are as written.
  EXPECT_EQ(ResolveDosName(dir / "WORK/PROGRAM.MAP"), dir / "WORK/PROGRAM.MAP");
  EXPECT_EQ(ResolveDosName(dir / "missing.lst"), dir / "missing.lst");
  EXPECT_EQ(ResolveDosName(dir / "nodir/x.lst"), dir / "nodir/x.lst");
}

TEST(DosNameLookupTest, PrefersTheExactNameThenNameOrder) {
  platform_test::TempDirectory dir;
  for (const char* name : {"program.hex", "Program.hex", "PROGRAM.HEX"}) {
    dir.WriteFile(name, "");
  }
  EXPECT_EQ(ResolveDosName(dir / "program.hex"), dir / "program.hex");
  EXPECT_EQ(ResolveDosName(dir / "Program.hex"), dir / "Program.hex");
  EXPECT_EQ(ResolveDosName(dir / "PROGRAM.hex"), dir / "PROGRAM.HEX");
}

TEST(DosNameLookupTest, LooksInTheCurrentDirectoryForABareName) {
  platform_test::TempDirectory dir;
  dir.WriteFile("TARVIK.SAV", "");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  const std::string resolved = ResolveDosName("tarvik.sav");
  std::filesystem::current_path(previous);
  EXPECT_EQ(resolved, "TARVIK.SAV");
}

}  // namespace
