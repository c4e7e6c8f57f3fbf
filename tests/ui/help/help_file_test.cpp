#include "ui/help/help_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/ui/streams/stream_test_support.h"
#include "ui/help/help_file_writer.h"

namespace {

using streamtest::Bytes;
using ui::StreamStatus;
using ui::THelpCrossReference;
using ui::THelpFile;
using ui::THelpTopic;

const ui::TStreamRegistry kNoTypes;

THelpTopic ListingTopic() {
  THelpTopic topic;
  topic.title = "Listing window";
  topic.lines = {"Press F8 to step; see the CPU window.", "", "\xE1\xE2\xE0\xAE\xAA\xA0"};
  topic.crossReferences = {{0, 22, 14, 48}};
  return topic;
}

THelpTopic CpuTopic() {
  THelpTopic topic;
  topic.title = "CPU";
  topic.lines = {"Registers and flags."};
  return topic;
}

Bytes SampleFile() {
  ui::THelpFileWriter writer;
  EXPECT_TRUE(writer.AddTopic({9}, ListingTopic()));
  EXPECT_TRUE(writer.AddTopic({48, 11, 12}, CpuTopic()));
  return streamtest::WrittenBytes(kNoTypes, [&](ui::TOutStream& out) { writer.Write(out); });
}

THelpFile OpenBytes(Bytes bytes) {
  return THelpFile(streamtest::ReadingStream(kNoTypes, std::move(bytes)));
}

TEST(HelpFile, TopicsComeBackUnderEachOfTheirContexts) {
  THelpFile file = OpenBytes(SampleFile());
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(file.Contexts(), (std::vector<std::uint16_t>{9, 11, 12, 48}));
  EXPECT_EQ(file.GetTopic(9), ListingTopic());
  EXPECT_EQ(file.GetTopic(12), CpuTopic());
  EXPECT_EQ(file.GetTopic(48), CpuTopic());
  EXPECT_EQ(file.GetTopic(9), ListingTopic());  // topics can be read again, in any order
  EXPECT_FALSE(file.HasTopic(10));
  EXPECT_EQ(file.GetTopic(10), THelpFile::NoHelpTopic());
  EXPECT_TRUE(file.Ok());
}

TEST(HelpFile, WriterRefusesATakenContextAndDropsUnsoundReferences) {
  ui::THelpFileWriter writer;
  EXPECT_TRUE(writer.AddTopic({9}, CpuTopic()));
  EXPECT_FALSE(writer.AddTopic({10, 9}, CpuTopic()));
  EXPECT_FALSE(writer.HasContext(10));
  EXPECT_FALSE(writer.AddTopic({}, CpuTopic()));

  THelpTopic topic = CpuTopic();  // "Registers and flags." is 20 bytes
  topic.crossReferences = {{0, 14, 5, 1}, {0, 0, 9, 2}, {0, 5, 5, 3}, {0, 18, 5, 4}, {1, 0, 1, 5}};
  ASSERT_TRUE(writer.AddTopic({20}, topic));
  const Bytes bytes =
      streamtest::WrittenBytes(kNoTypes, [&](ui::TOutStream& out) { writer.Write(out); });
  THelpFile file = OpenBytes(bytes);
  // Put in order; the overlapping, overlong and lineless ones are gone.
  EXPECT_EQ(file.GetTopic(20).crossReferences,
            (std::vector<THelpCrossReference>{{0, 0, 9, 2}, {0, 14, 5, 1}}));
}

// Offsets in the sample file: header 10, index 4 x 6, the listing topic
// from 34.
TEST(HelpFile, DamagedFileGivesAStreamErrorAndNoTopics) {
  const Bytes good = SampleFile();
  auto changed = [&good](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    Bytes b = good;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  const struct {
    const char* name;
    Bytes bytes;
    StreamStatus status;
  } rows[] = {
      {"empty", {}, StreamStatus::ReadError},
      {"foreign magic", changed(0, {'M', 'Z'}), StreamStatus::AccessError},
      {"other version", changed(6, {2}), StreamStatus::AccessError},
      {"index cut short", Bytes(good.begin(), good.begin() + 14), StreamStatus::ReadError},
      {"index out of order", changed(16, {8}), StreamStatus::AccessError},
      {"offset past the end", changed(12, {0xFF, 0xFF}), StreamStatus::AccessError},
      {"too many entries", changed(8, {0xFF, 0xFF}), StreamStatus::AccessError},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    THelpFile file = OpenBytes(row.bytes);
    EXPECT_EQ(file.Status(), row.status);
    EXPECT_TRUE(file.Contexts().empty());
    EXPECT_EQ(file.GetTopic(9), THelpFile::NoHelpTopic());
  }
}

TEST(HelpFile, DamagedTopicReadsAsNoHelp) {
  const Bytes good = SampleFile();
  const std::size_t listing = 34;
  const std::size_t referenceCount = listing + 1 + 14 + 2 + 38 + 1 + 7;
  auto changed = [&good](std::size_t at, std::uint8_t value) {
    Bytes b = good;
    b[at] = value;
    return b;
  };
  const struct {
    const char* name;
    Bytes bytes;
    std::uint16_t context;
    StreamStatus status;
  } rows[] = {
      {"last topic cut short", Bytes(good.begin(), good.end() - 3), 48, StreamStatus::ReadError},
      {"too many lines", changed(listing + 1 + 14 + 1, 0xFF), 9, StreamStatus::AccessError},
      {"reference past its line", changed(referenceCount + 2 + 3, 30), 9,
       StreamStatus::AccessError},
      {"reference to a missing line", changed(referenceCount + 2, 7), 9, StreamStatus::AccessError},
      {"empty reference", changed(referenceCount + 2 + 3, 0), 9, StreamStatus::AccessError},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    THelpFile file = OpenBytes(row.bytes);
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.GetTopic(row.context), THelpFile::NoHelpTopic());
    EXPECT_EQ(file.Status(), row.status);
  }
}

TEST(HelpFile, MissingFileCannotBeOpened) {
  const auto file = THelpFile::Open("/nonexistent-dir/tkhelp.hlp");
  EXPECT_EQ(file->Status(), StreamStatus::InitError);
  EXPECT_EQ(file->ErrorInfo(), ENOENT);
  EXPECT_EQ(file->GetTopic(9), THelpFile::NoHelpTopic());
}

}  // namespace
