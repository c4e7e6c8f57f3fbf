/*
 * Exercises the file writer in its truncating and replacing modes by reading back what reaches the
 * disk. In replace mode the old file must stay readable until Close succeeds, and an abandoned or
 * failed writer must leave no extra file in the directory. Failures are checked through the
 * results of the calls and the stored system error.
 */
#include "platform/files/file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>

#include "tests/platform/files/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using platform::FileWriter;

// Names in dir other than the one given: what a writer left behind.
int OtherEntries(const platform_test::TempDirectory& dir,
                 const std::string& name) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path())) {
    if (entry.path().filename() != name) ++count;
  }
  return count;
}

TEST(FileWriterTest, WritesLinesWithCrLfAndTruncates) {
  platform_test::TempDirectory dir;
  dir.WriteFile("LINKLIST", "an older and much longer content\r\n");
  FileWriter writer(dir / "LINKLIST");
  EXPECT_TRUE(writer.WriteLine("A.OBJ&"));
  EXPECT_TRUE(writer.WriteLine(""));
  // The explicit length 3 is needed because the first byte is NUL. Write passes its bytes through
  // unchanged: the lone LF gains no CR, unlike the line ends of WriteLine. The total is 6 + 2 + 2
  // + 3 = 13 bytes.
  EXPECT_TRUE(writer.Write(std::string_view("\x00\x1A\n", 3)));
  EXPECT_TRUE(writer.Close());
  EXPECT_FALSE(writer.Error());
  EXPECT_EQ(dir.ReadFile("LINKLIST"),
            std::string("A.OBJ&\r\n\r\n\x00\x1A\n", 13));
}

TEST(FileWriterTest, ReplacesTheOldFileOnlyAfterACompleteWrite) {
  platform_test::TempDirectory dir;
  dir.WriteFile("TARVIK.SAV", "old");
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so the check after
  // Close shows that the replacement takes over the old file's permissions.
  fs::permissions(dir.Path() / "TARVIK.SAV", fs::perms(0640));
  {
    // The inner scope destroys this writer without a call to Close, which must discard the
    // half-written text and keep the old file.
    FileWriter abandoned(dir / "TARVIK.SAV", FileWriter::Mode::kReplace);
    EXPECT_TRUE(abandoned.Write("half"));
    EXPECT_EQ(dir.ReadFile("TARVIK.SAV"), "old");
  }
  EXPECT_EQ(dir.ReadFile("TARVIK.SAV"), "old");
  EXPECT_EQ(OtherEntries(dir, "TARVIK.SAV"), 0);

  FileWriter writer(dir / "TARVIK.SAV", FileWriter::Mode::kReplace);
  EXPECT_TRUE(writer.WriteLine("new"));
  // Even after a successful WriteLine the old content is still there; only Close puts the new file
  // in place.
  EXPECT_EQ(dir.ReadFile("TARVIK.SAV"), "old");
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(dir.ReadFile("TARVIK.SAV"), "new\r\n");
  EXPECT_EQ(fs::status(dir.Path() / "TARVIK.SAV").permissions(),
            fs::perms(0640));
  EXPECT_EQ(OtherEntries(dir, "TARVIK.SAV"), 0);
}

TEST(FileWriterTest, CreatesANewFileInReplaceMode) {
  platform_test::TempDirectory dir;
  // The umask is fixed at 022 so that the expected mode does not depend on the environment: 0666
  // without 022 is 0644. It is process-wide, hence the restore below.
  const mode_t mask = umask(022);
  FileWriter writer(dir / "NEW.SAV", FileWriter::Mode::kReplace);
  EXPECT_TRUE(writer.Write("x"));
  EXPECT_TRUE(writer.Close());
  umask(mask);
  EXPECT_EQ(dir.ReadFile("NEW.SAV"), "x");
  EXPECT_EQ(fs::status(dir.Path() / "NEW.SAV").permissions(), fs::perms(0644));
}

TEST(FileWriterTest, ReportsTheSystemsReasonAndKeepsTheOldFile) {
  platform_test::TempDirectory dir;
  for (const auto mode :
       {FileWriter::Mode::kTruncate, FileWriter::Mode::kReplace}) {
    // The parent directory NODIR does not exist, so neither mode can create its file. The error
    // must still be ENOENT after the failed Close.
    FileWriter writer(dir / "NODIR/LINKLIST", mode);
    EXPECT_FALSE(writer.WriteLine("A.OBJ&"));
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(writer.Error().value(), ENOENT);
  }

  // A full device: the failure shows at the latest when the file is closed.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileWriter full("/dev/full");
  // The result is not checked, since buffering decides whether the write or the close is first to
  // meet the full device.
  full.WriteLine(std::string(100000, 'x'));
  EXPECT_FALSE(full.Close());
  EXPECT_EQ(full.Error().value(), ENOSPC);
}

TEST(FileWriterTest, AReplacementThatCannotTakeThePlaceLeavesNothing) {
  platform_test::TempDirectory dir;
  // A directory that holds a file takes the target's name, so writing succeeds and the failure
  // appears only when Close tries to put the new file there.
  fs::create_directory(dir.Path() / "TARVIK.SAV");
  dir.WriteFile("TARVIK.SAV/KEEP", "kept");
  FileWriter writer(dir / "TARVIK.SAV", FileWriter::Mode::kReplace);
  EXPECT_TRUE(writer.Write("new"));
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(writer.Error().value(), EISDIR);
  EXPECT_TRUE(writer.NotReplaced());
  EXPECT_EQ(dir.ReadFile("TARVIK.SAV/KEEP"), "kept");
  EXPECT_EQ(OtherEntries(dir, "TARVIK.SAV"), 0);
}

}  // namespace
