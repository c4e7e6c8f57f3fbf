/*
 * Runs the directory search against real files in a temporary directory. The tests cover which
 * entries are listed and in what order, an empty directory name, and the error returned when the
 * directory does not exist.
 */
#include "platform/files/file_search.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/files/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(FileSearchTest, ListsMatchingRegularFilesInNameOrder) {
  platform_test::TempDirectory dir;
  for (const char* name : {"C.OBJ", "a.obj", "B.Obj", "D.LIB", "E.OBJX",
                           ".HIDDEN.OBJ", "README"}) {
    dir.WriteFile(name, "");
  }
  // These three entries match *.OBJ by name, so their type decides: the directory and the link
  // without a target are left out, while the link to a regular file is listed under its own name.
  fs::create_directory(dir.Path() / "DIR.OBJ");
  fs::create_symlink("C.OBJ", dir.Path() / "LINKED.OBJ");
  fs::create_symlink("GONE.OBJ", dir.Path() / "DANGLING.OBJ");

  const auto objects = platform::FindFiles(dir.Path().string(), "*.OBJ");
  EXPECT_FALSE(objects.error);
  EXPECT_EQ(objects.names, (Names{"a.obj", "B.Obj", "C.OBJ", "LINKED.OBJ"}));
  EXPECT_EQ(platform::FindFiles(dir.Path().string(), "*.lib").names,
            Names{"D.LIB"});
  EXPECT_EQ(platform::FindFiles(dir.Path().string(), "*.ABS").names, Names{});
}

TEST(FileSearchTest, SearchesTheCurrentDirectoryForAnEmptyName) {
  platform_test::TempDirectory dir;
  dir.WriteFile("M.LST", "");
  // The current directory belongs to the whole process, so it is put back before the expectation
  // runs and before the temporary directory is removed.
  const auto previous = fs::current_path();
  fs::current_path(dir.Path());
  const auto found = platform::FindFiles("", "*.LST");
  fs::current_path(previous);
  EXPECT_EQ(found.names, Names{"M.LST"});
}

TEST(FileSearchTest, ReportsADirectoryThatCannotBeRead) {
  platform_test::TempDirectory dir;
  const auto found = platform::FindFiles(dir / "MISSING", "*.OBJ");
  // A missing directory gives an error, which sets it apart from a search that finds nothing, as
  // with *.ABS above.
  EXPECT_EQ(found.error.value(), ENOENT);
  EXPECT_TRUE(found.names.empty());
}

}  // namespace
