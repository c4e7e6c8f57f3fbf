#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/mklink/program_run.h"
#include "tests/platform/files/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using mklink_test::RunProgram;
using Names = std::vector<std::string>;

// A temporary directory with cwd/ in it, the program's working directory;
// the run's output lands beside cwd/.
class Workspace {
 public:
  Workspace() { root_.MakeDirectory("cwd"); }

  void Create(const Names& files, const Names& directories = {}) const {
    for (const auto& name : directories) root_.MakeDirectory("cwd/" + name);
    for (const auto& name : files) root_.WriteFile("cwd/" + name, "");
  }
  fs::path Cwd() const { return root_.Path() / "cwd"; }
  std::string Read(const std::string& name) const {
    return root_.ReadFile("cwd/" + name);
  }
  mklink_test::ProgramRun Run(const Names& arguments) const {
    return RunProgram(MKLINK_PATH, arguments, Cwd());
  }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    root_.WriteFile("cwd/" + name, bytes);
  }

 private:
  platform_test::TempDirectory root_;
};

struct LinkListCase {
  const char* name;
  Names arguments;
  Names files;
  Names directories;
  const char* link_list;  // where LINKLIST is expected
  std::string expected;
};

TEST(MklinkTest, WritesTheLinkListByteForByte) {
  const Names typical = {"A.OBJ", "B.OBJ", "C.LIB", "README", "PROGRAM.ABS"};
  const Names in_work = {"work/A.OBJ", "work/B.OBJ", "work/C.LIB", "Z.OBJ"};
  const LinkListCase cases[] = {
      {"no argument",
       {},
       typical,
       {},
       "LINKLIST",
       "A.OBJ&\r\n,B.OBJ&\r\n,C.LIB&\r\n"
       " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
      {"empty argument",
       {""},
       typical,
       {},
       "LINKLIST",
       "A.OBJ&\r\n,B.OBJ&\r\n,C.LIB&\r\n"
       " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
      {"directory argument",
       {"work"},
       in_work,
       {"work"},
       "work/LINKLIST",
       "work/A.OBJ&\r\n,work/B.OBJ&\r\n,work/C.LIB&\r\n"
       " to work/PROGRAM.ABS map symbols lines print(work/PROGRAM.MAP)\r\n"},
      {"argument ending in a slash",
       {"work/"},
       in_work,
       {"work"},
       "work/LINKLIST",
       "work//A.OBJ&\r\n,work//B.OBJ&\r\n,work//C.LIB&\r\n"
       " to work//PROGRAM.ABS map symbols lines print(work//PROGRAM.MAP)\r\n"},
      {"further arguments ignored",
       {"work", "other", "--help"},
       in_work,
       {"work", "other"},
       "work/LINKLIST",
       "work/A.OBJ&\r\n,work/B.OBJ&\r\n,work/C.LIB&\r\n"
       " to work/PROGRAM.ABS map symbols lines print(work/PROGRAM.MAP)\r\n"},
      {"libraries only",
       {},
       {"Y.LIB", "X.LIB", "M.LST"},
       {},
       "LINKLIST",
       ",X.LIB&\r\n,Y.LIB&\r\n"
       " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
      {"objects only",
       {},
       {"MAIN.OBJ"},
       {},
       "LINKLIST",
       "MAIN.OBJ&\r\n to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
      {"neither kind",
       {},
       {"README", "A.OBJX", "B.LI", ".C.OBJ"},
       {},
       "LINKLIST",
       " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
      {"directories named like modules",
       {},
       {"F.OBJ"},
       {"D.OBJ", "E.LIB"},
       "LINKLIST",
       "F.OBJ&\r\n to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
      {"names of any case, as stored, in name order",
       {},
       {"b.obj", "A.Obj", "C.OBJ", "c.lib", "a.LIB"},
       {},
       "LINKLIST",
       "A.Obj&\r\n,b.obj&\r\n,C.OBJ&\r\n,a.LIB&\r\n,c.lib&\r\n"
       " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace workspace;
    workspace.Create(c.files, c.directories);
    const auto run = workspace.Run(c.arguments);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.standard_error, "");
    EXPECT_EQ(workspace.Read(c.link_list), c.expected);
  }
}

TEST(MklinkTest, TruncatesAnEarlierLinkList) {
  Workspace workspace;
  workspace.WriteFile("LINKLIST", std::string(1000, 'x') + "\r\n");
  workspace.Create({"A.OBJ"});
  EXPECT_EQ(workspace.Run({}).exit_status, 0);
  EXPECT_EQ(
      workspace.Read("LINKLIST"),
      "A.OBJ&\r\n to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n");
}

TEST(MklinkTest, ListsALinkedModuleButNotADanglingLink) {
  Workspace workspace;
  workspace.Create({"REAL.OBJ"});
  fs::create_symlink("REAL.OBJ", workspace.Cwd() / "ALIAS.OBJ");
  fs::create_symlink("GONE.OBJ", workspace.Cwd() / "BROKEN.OBJ");
  EXPECT_EQ(workspace.Run({}).exit_status, 0);
  EXPECT_EQ(workspace.Read("LINKLIST"),
            "ALIAS.OBJ&\r\n,REAL.OBJ&\r\n"
            " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n");
}

TEST(MklinkTest, LeavesOutNamesRl51CannotTakeWithAWarningEach) {
  Workspace workspace;
  workspace.Create({"GOOD.OBJ", "A B.OBJ", "C,D.OBJ", "E&.LIB", "F(1).OBJ",
                    "X\r\n to EVIL.ABS\r\nY.OBJ", "OK.LIB"});
  const auto run = workspace.Run({});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(workspace.Read("LINKLIST"),
            "GOOD.OBJ&\r\n,OK.LIB&\r\n"
            " to PROGRAM.ABS map symbols lines print(PROGRAM.MAP)\r\n");
  const std::string why =
      " left out: RL51 cannot take a blank, comma, &, parenthesis or control character in a "
      "name\n";
  EXPECT_EQ(run.standard_error, "mklink: A B.OBJ" + why + "mklink: C,D.OBJ" + why +
                                    "mklink: F(1).OBJ" + why +
                                    "mklink: X\\x0D\\x0A to EVIL.ABS\\x0D\\x0AY.OBJ" + why +
                                    "mklink: E&.LIB" + why);
}

std::string Reason(int system_error) {
  return std::generic_category().message(system_error);
}

struct FailureCase {
  const char* name;
  Names arguments;
  std::string expected_error;
};

TEST(MklinkTest, SaysWhyTheLinkListCannotBeWritten) {
  std::vector<FailureCase> cases = {
      {"LINKLIST is a directory",
       {},
       "mklink: LINKLIST: " + Reason(EISDIR) + "\n"},
      {"no such directory",
       {"missing"},
       "mklink: missing: " + Reason(ENOENT) + "\n"},
  };
  Workspace workspace;
  workspace.Create({"A.OBJ"}, {"LINKLIST", "full"});
  // A write that fails only when the data reach the device.
  if (fs::exists("/dev/full")) {
    fs::create_symlink("/dev/full", workspace.Cwd() / "full/LINKLIST");
    cases.push_back({"the device is full",
                     {"full"},
                     "mklink: full/LINKLIST: " + Reason(ENOSPC) + "\n"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = workspace.Run(c.arguments);
    EXPECT_NE(run.exit_status, 0);
    EXPECT_NE(run.exit_status, -1);
    EXPECT_EQ(run.standard_error, c.expected_error);
  }
}

TEST(MklinkTest, PrintsItsUsageForHelp) {
  Workspace workspace;
  workspace.Create({"A.OBJ"});
  const auto run = workspace.Run({"--help"});
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.standard_output.rfind("Usage: mklink [directory]\n", 0), 0u);
  EXPECT_EQ(run.standard_error, "");
  EXPECT_FALSE(fs::exists(workspace.Cwd() / "LINKLIST"));
}

}  // namespace
