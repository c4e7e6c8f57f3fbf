#include "platform/files/binary_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "tests/platform/files/temp_directory.h"

namespace {

using platform::ReadBinaryFile;

TEST(BinaryFileReaderTest, ReadsEveryByteAsItStands) {
  platform_test::TempDirectory dir;
  // Bytes a text reader would treat specially: NUL, CR, LF, Ctrl-Z; and more
  // than one block of the reader's buffer.
  std::string bytes("\x02\x00\r\n\x1A\xFF", 6);
  bytes += std::string(5000, '\x55');
  dir.WriteFile("object", bytes);
  std::vector<std::uint8_t> read;
  EXPECT_FALSE(ReadBinaryFile(dir / "object", read));
  EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
}

TEST(BinaryFileReaderTest, ReportsTheSystemsReason) {
  platform_test::TempDirectory dir;
  dir.MakeDirectory("folder");
  std::vector<std::uint8_t> read{1, 2};
  EXPECT_EQ(ReadBinaryFile(dir / "missing", read).value(), ENOENT);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(ReadBinaryFile(dir / "folder", read).value(), EISDIR);
  // A FIFO is refused at once, not waited on.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadBinaryFile(dir / "fifo", read).value(), ESPIPE);
}

}  // namespace
