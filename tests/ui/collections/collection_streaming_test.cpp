#include "ui/collections/collection_streaming.h"

#include <gtest/gtest.h>

#include "tests/ui/streams/stream_test_support.h"
#include "tests/ui/streams/test_stream_types.h"

namespace {

using streamtest::Bytes;

class CollectionStreaming : public ::testing::Test {
 protected:
  CollectionStreaming() { streamtest::RegisterTestTypes(registry_); }
  ui::TStreamRegistry registry_;
};

TEST_F(CollectionStreaming, StringSetIsItsHeaderThenTheTexts) {
  ui::TStringCollection set(5, 5);
  set.Insert("b");
  set.Insert("a");
  const Bytes bytes = streamtest::WrittenBytes(
      registry_, [&](ui::TOutStream& out) { ui::WriteStringCollection(out, set); });
  EXPECT_EQ(bytes, (Bytes{51, 0, 2, 0, 5, 0, 5, 0, 1, 'a', 1, 'b'}));

  ui::TStringCollection loaded;
  auto in = streamtest::ReadingStream(registry_, bytes);
  ui::ReadStringCollection(*in, loaded);
  EXPECT_TRUE(in->Ok());
  ASSERT_EQ(loaded.Count(), 2);
  EXPECT_EQ(*loaded.At(1), "b");
  EXPECT_EQ(loaded.Limit(), 5);
  EXPECT_EQ(loaded.Delta(), 5);
}

TEST_F(CollectionStreaming, ObjectCollectionAndListRoundTrip) {
  ui::TCollection<streamtest::TestLeaf> leaves(16, 5);
  for (std::uint8_t i = 0; i < 3; ++i) {
    auto leaf = std::make_unique<streamtest::TestLeaf>();
    leaf->name = "w" + std::to_string(i);
    leaf->byteValue = i;
    leaves.Insert(std::move(leaf));
  }
  ui::TStringList list;
  list.Insert(std::make_unique<std::string>("z"));
  list.Insert(std::make_unique<std::string>("a"));
  const Bytes bytes = streamtest::WrittenBytes(registry_, [&](ui::TOutStream& out) {
    ui::WriteCollection(out, leaves);
    ui::WriteStringList(out, list);
  });
  auto in = streamtest::ReadingStream(registry_, bytes);
  ui::TCollection<streamtest::TestLeaf> loadedLeaves;
  ui::TStringList loadedList;
  ui::ReadCollection(*in, loadedLeaves);
  ui::ReadStringList(*in, loadedList);
  ASSERT_TRUE(in->Ok());
  ASSERT_EQ(loadedLeaves.Count(), 3);
  EXPECT_EQ(loadedLeaves.At(2)->name, "w2");
  EXPECT_EQ(loadedLeaves.Limit(), 16);
  ASSERT_EQ(loadedList.Count(), 2);
  EXPECT_EQ(*loadedList.At(0), "z");  // a list keeps its order
}

TEST_F(CollectionStreaming, NilCollectionReadsEmpty) {
  ui::TStringCollection set;
  set.Insert("old");
  auto in = streamtest::ReadingStream(registry_, Bytes{0, 0});
  ui::ReadStringCollection(*in, set);
  EXPECT_TRUE(in->Ok());
  EXPECT_TRUE(set.IsEmpty());
}

TEST_F(CollectionStreaming, DamageLeavesTheCollectionEmpty) {
  const struct {
    const char* name;
    Bytes bytes;
    ui::StreamStatus status;
  } rows[] = {
      {"a group where leaves belong",
       {50, 0, 1, 0, 1, 0, 0, 0, 0xEA, 0x03, 0, 0, 0, 0, 0, 0, 0},
       ui::StreamStatus::AccessError},
      {"a nil item", {50, 0, 1, 0, 1, 0, 0, 0, 0, 0}, ui::StreamStatus::AccessError},
      {"count over the limit", {50, 0, 0xFF, 0xFF, 0, 0, 0, 0}, ui::StreamStatus::AccessError},
      {"truncated", {50, 0, 2, 0, 2, 0}, ui::StreamStatus::ReadError},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ui::TCollection<streamtest::TestLeaf> leaves;
    leaves.Insert(std::make_unique<streamtest::TestLeaf>());
    auto in = streamtest::ReadingStream(registry_, row.bytes);
    ui::ReadCollection(*in, leaves);
    EXPECT_EQ(in->Status(), row.status);
    EXPECT_TRUE(leaves.IsEmpty());
  }
}

TEST_F(CollectionStreaming, StoredCapacityCannotClaimALargeBlock) {
  ui::TStringList list;
  auto in = streamtest::ReadingStream(registry_, Bytes{52, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
  ui::ReadStringList(*in, list);
  EXPECT_TRUE(in->Ok());
  EXPECT_EQ(list.Limit(), ui::kMaxCollectionSize);
  EXPECT_EQ(list.Delta(), ui::kMaxCollectionSize);
}

}  // namespace
