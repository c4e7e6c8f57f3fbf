#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "tests/ui/streams/stream_test_support.h"
#include "tests/ui/streams/test_stream_types.h"
#include "ui/streams/stream_limits.h"

namespace {

using streamtest::Bytes;
using streamtest::TestGroup;
using streamtest::TestLeaf;
using ui::StreamStatus;

// Writes a word as the stream does.
void PutWord(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A group header: type, empty name, no buddy.
Bytes GroupHeader() { return {0xEA, 0x03, 0, 0, 0}; }
// A complete leaf with an empty name and the given buddy reference.
void PutLeaf(Bytes& bytes, std::uint16_t buddy = 0) {
  bytes.insert(bytes.end(), {0xE9, 0x03, 0});
  PutWord(bytes, buddy);
  bytes.insert(bytes.end(), {0, 0, 0, 0, 0, 0, 0});
}

class StreamErrors : public ::testing::Test {
 protected:
  StreamErrors() { streamtest::RegisterTestTypes(registry_); }

  // Reads one object; it must fail with status and info, reporting once.
  void ExpectFailure(const Bytes& bytes, StreamStatus status, int info) {
    auto in = streamtest::ReadingStream(registry_, bytes);
    int reports = 0;
    in->SetErrorHandler([&](ui::TStream& stream) {
      ++reports;
      EXPECT_EQ(stream.Status(), status);  // recorded before the handler runs
    });
    EXPECT_EQ(in->ReadObject(), nullptr);
    EXPECT_EQ(in->Status(), status);
    EXPECT_EQ(in->ErrorInfo(), info);
    EXPECT_EQ(reports, 1);
    // Sticky: later reads give zeros and no further report.
    EXPECT_EQ(in->ReadWord(), 0);
    EXPECT_EQ(in->ReadString(), "");
    EXPECT_EQ(in->ReadObject(), nullptr);
    EXPECT_EQ(reports, 1);
  }

  ui::TStreamRegistry registry_;
};

TEST_F(StreamErrors, DamagedDataIsAnAccessErrorAtItsPosition) {
  struct Row {
    const char* name;
    Bytes bytes;
    int position;
  };
  std::vector<Row> rows;
  {
    Bytes b = GroupHeader();
    PutWord(b, ui::kMaxCollectionSize + 1);
    rows.push_back({"child count over the limit", b, 7});
  }
  {
    Bytes b = GroupHeader();
    PutWord(b, 1);
    PutWord(b, 0);  // a nil child
    rows.push_back({"nil child", b, 9});
  }
  {
    Bytes b = GroupHeader();
    PutWord(b, 1);
    PutLeaf(b);
    PutWord(b, 2);  // current: child 2 of 1
    rows.push_back({"child reference out of range", b, 21});
  }
  {
    Bytes b = GroupHeader();
    PutWord(b, 1);
    PutLeaf(b, 5);                                           // buddy: peer 5 of 1
    rows.push_back({"peer reference out of range", b, 19});  // found when the children end
  }
  {
    Bytes b = {0xE9, 0x03, 0};
    PutWord(b, 1);  // a peer reference with no group around it
    rows.push_back({"peer reference outside a group", b, 5});
  }
  {
    Bytes b = {0xEB, 0x03, 0, 0, 0};
    PutWord(b, 51);  // a string collection where the leaf collection belongs
    rows.push_back({"collection of the wrong type", b, 7});
  }
  {
    Bytes b = {0xEB, 0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // bag with nil collections
    b.push_back(80);                                    // length 80 in a 79-character field
    b.insert(b.end(), 79, 'x');
    rows.push_back({"fixed string longer than its field", b, 91});
  }
  {
    Bytes b;
    for (int i = 0; i <= ui::kMaxObjectDepth; ++i) {
      Bytes header = GroupHeader();
      b.insert(b.end(), header.begin(), header.end());
      PutWord(b, 1);
    }
    rows.push_back({"groups nested too deeply", b, 7 * ui::kMaxObjectDepth + 2});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ExpectFailure(row.bytes, StreamStatus::AccessError, row.position);
  }
}

TEST_F(StreamErrors, ObjectOfTheWrongTypeIsDamage) {
  Bytes b;
  PutLeaf(b);
  auto in = streamtest::ReadingStream(registry_, b);
  EXPECT_EQ(in->ReadObjectAs<TestGroup>(), nullptr);
  EXPECT_EQ(in->Status(), StreamStatus::AccessError);
}

TEST_F(StreamErrors, EveryTruncationReadsPastTheEnd) {
  auto tree = std::make_unique<TestGroup>();
  tree->name = "desk";
  tree->Add(std::make_unique<TestLeaf>());
  auto inner = std::make_unique<TestGroup>();
  inner->current = inner->Add(std::make_unique<TestLeaf>());
  tree->current = tree->Add(std::move(inner));
  const Bytes whole = streamtest::WrittenBytes(
      registry_, [&](ui::TOutStream& out) { out.WriteObject(tree.get()); });
  for (std::size_t length = 1; length < whole.size(); ++length) {
    SCOPED_TRACE("first " + std::to_string(length) + " bytes");
    ExpectFailure(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length)),
                  StreamStatus::ReadError, static_cast<int>(length));
  }
}

TEST_F(StreamErrors, UnregisteredTypeOnReadingNamesTheType) {
  Bytes b = GroupHeader();
  PutWord(b, 1);
  PutWord(b, 777);
  ExpectFailure(b, StreamStatus::GetError, 777);
}

class Unregistered : public ui::TStreamable {
 public:
  std::uint16_t StreamTypeId() const override { return 4321; }
  void Write(ui::TOutStream& out) const override { out.WriteByte(1); }
};

TEST_F(StreamErrors, UnregisteredTypeOnWritingNamesTheType) {
  Unregistered object;
  auto out = streamtest::WritingStream(registry_);
  int reports = 0;
  out->SetErrorHandler([&](ui::TStream&) { ++reports; });
  out->WriteObject(&object);
  EXPECT_EQ(out->Status(), StreamStatus::PutError);
  EXPECT_EQ(out->ErrorInfo(), 4321);
  out->WriteObject(&object);
  EXPECT_EQ(reports, 1);
}

TEST_F(StreamErrors, MissingFileCannotBeOpened) {
  ui::TInStream in(registry_);
  EXPECT_FALSE(in.OpenFile("/nonexistent-dir/tarvik.sav"));
  EXPECT_EQ(in.Status(), StreamStatus::InitError);
  EXPECT_EQ(in.ErrorInfo(), ENOENT);
  EXPECT_EQ(in.ReadObject(), nullptr);

  ui::TOutStream out(registry_);
  EXPECT_FALSE(out.CreateFile("/nonexistent-dir/tarvik.sav"));
  EXPECT_EQ(out.Status(), StreamStatus::InitError);
  EXPECT_EQ(out.ErrorInfo(), ENOENT);
}

TEST_F(StreamErrors, FullDeviceIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ui::TOutStream out(registry_, 16);
  ASSERT_TRUE(out.CreateFile("/dev/full"));
  for (int i = 0; i < 100; ++i) out.WriteLong(0);
  out.Close();
  EXPECT_EQ(out.Status(), StreamStatus::WriteError);
  EXPECT_EQ(out.ErrorInfo(), ENOSPC);
}

TEST_F(StreamErrors, UnreadableFileIsAnAccessError) {
  ui::TInStream in(registry_);
  if (!in.OpenFile("/")) GTEST_SKIP() << "directories cannot be opened here";
  EXPECT_EQ(in.ReadObject(), nullptr);
  EXPECT_EQ(in.Status(), StreamStatus::AccessError);
  EXPECT_EQ(in.ErrorInfo(), EISDIR);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(StreamErrors, ReplacedFileSurvivesAFailedWrite) {
  const std::string path =
      ::testing::TempDir() + "/stream_errors_replace_" + std::to_string(::getpid()) + ".sav";
  std::ofstream(path, std::ios::binary) << "old";
  {
    ui::TOutStream out(registry_);
    ASSERT_TRUE(out.ReplaceFile(path));
    out.WriteWord(0x4141);
    Unregistered object;
    out.WriteObject(&object);
    out.Close();
    EXPECT_EQ(out.Status(), StreamStatus::PutError);
  }
  EXPECT_EQ(FileText(path), "old");
  {
    ui::TOutStream out(registry_);
    ASSERT_TRUE(out.ReplaceFile(path));
    out.WriteWord(0x4141);
    out.Close();
    EXPECT_TRUE(out.Ok());
  }
  EXPECT_EQ(FileText(path), "AA");
  std::filesystem::remove(path);

  ui::TOutStream out(registry_);
  EXPECT_FALSE(out.ReplaceFile("/nonexistent-dir/tarvik.sav"));
  EXPECT_EQ(out.Status(), StreamStatus::InitError);
  EXPECT_EQ(out.ErrorInfo(), ENOENT);
}

TEST_F(StreamErrors, FileRoundTripAndResetAfterAnError) {
  const std::string path =
      ::testing::TempDir() + "/stream_errors_test_" + std::to_string(::getpid()) + ".sav";
  {
    ui::TOutStream out(registry_);
    ASSERT_TRUE(out.CreateFile(path));
    TestLeaf leaf;
    leaf.name = "saved";
    out.WriteObject(&leaf);
    out.Close();
    ASSERT_TRUE(out.Ok());
  }
  ui::TInStream in(registry_, 4);
  ASSERT_TRUE(in.OpenFile(path));
  auto leaf = in.ReadObjectAs<TestLeaf>();
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->name, "saved");
  EXPECT_EQ(in.ReadByte(), 0);
  EXPECT_EQ(in.Status(), StreamStatus::ReadError);
  in.Reset();
  EXPECT_TRUE(in.Ok());
  in.Seek(0);
  EXPECT_EQ(in.ReadWord(), streamtest::kLeafId);
  std::filesystem::remove(path);
}

}  // namespace
