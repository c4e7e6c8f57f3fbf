#include "platform/files/text_file_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/platform/files/temp_directory.h"

namespace {

using platform::TextFileReader;
using Lines = std::vector<std::string>;

Lines ReadAll(TextFileReader& reader) {
  Lines lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::size_t max_length;
  Lines expected;
};

TEST(TextFileReaderTest, SplitsAndCutsLines) {
  const std::string long_line(300, 'x');
  const LineCase cases[] = {
      {"empty file", "", 255, {}},
      {"CR LF ends", "A\r\nB\r\n", 255, {"A", "B"}},
      {"LF ends", "A\nB\n", 255, {"A", "B"}},
      {"mixed ends", "A\r\nB\nC\r\n", 255, {"A", "B", "C"}},
      {"last line without end", "A\r\nB", 255, {"A", "B"}},
      {"lone CR at the end", "A\r\nB\r", 255, {"A", "B"}},
      {"lone CR inside a line", "A\rB\r\n", 255, {"A\rB"}},
      {"empty lines", "\r\n\n\r\n", 255, {"", "", ""}},
      {"Ctrl-Z ends the text", "A\r\n\032B\r\n", 255, {"A"}},
      {"Ctrl-Z after a CR", "A\r\x1A", 255, {"A"}},
      {"cut at the limit", "ABCDEF\r\nGH\r\n", 4, {"ABCD", "GH"}},
      {"exactly the limit", "ABCD\r\n", 4, {"ABCD"}},
      {"CR LF beyond the limit", "ABCD\r\nE", 3, {"ABC", "E"}},
      {"CR at the limit", "ABC\rD\r\nE", 3, {"ABC", "E"}},
      {"default limit",
       long_line + "\r\nZ",
       platform::kDosLineLength,
       {std::string(255, 'x'), "Z"}},
      {"bytes of code page 866", "\x80\xAF\xFF\r\n", 255, {"\x80\xAF\xFF"}},
  };
  platform_test::TempDirectory dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.WriteFile("F.TXT", c.bytes);
    TextFileReader reader(dir / "F.TXT", c.max_length);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(ReadAll(reader), c.expected);
    EXPECT_FALSE(reader.Error());
    std::string line;
    EXPECT_FALSE(reader.ReadLine(line)) << "reads on after the end";
  }
}

TEST(TextFileReaderTest, ReportsTheSystemsReasonWhenItCannotOpen) {
  platform_test::TempDirectory dir;
  TextFileReader missing(dir / "MISSING.TXT");
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_EQ(missing.Error().value(), ENOENT);
  std::string line = "old";
  EXPECT_FALSE(missing.ReadLine(line));
  EXPECT_EQ(line, "");

  TextFileReader directory(dir.Path().string());
  EXPECT_FALSE(directory.IsOpen());
  EXPECT_EQ(directory.Error().value(), EISDIR);
  EXPECT_FALSE(directory.Error().message().empty());
}

// A FIFO is refused at once. The test holds the FIFO open for writing, with
// a line in it, so that a reader that took it would read, not wait.
TEST(TextFileReaderTest, RefusesAFileThatIsNoRegularFile) {
  platform_test::TempDirectory dir;
  const std::string fifo = dir / "PROGRAM.HEX";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "line\n", 5), 5);
  TextFileReader reader(fifo);
  ::close(writer);
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_EQ(reader.Error().value(), ESPIPE);
  EXPECT_EQ(ReadAll(reader), Lines{});
}

}  // namespace
