#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ui/streams/stream_test_support.h"
#include "tests/ui/streams/test_stream_types.h"

namespace {

using streamtest::Bytes;
using streamtest::TestBag;
using streamtest::TestGroup;
using streamtest::TestLeaf;
using streamtest::TestNode;

std::unique_ptr<TestLeaf> Leaf(const std::string& name, std::uint8_t b = 1) {
  auto leaf = std::make_unique<TestLeaf>();
  leaf->name = name;
  leaf->byteValue = b;
  leaf->wordValue = 0xA000 + b;
  leaf->longValue = 0x12345678u + b;
  return leaf;
}

// A desktop-like tree: an outer group holding a leaf, an inner group (whose
// children refer to each other and whose current child is the second) and a
// bag of collections, with references between the outer group's children.
std::unique_ptr<TestGroup> SampleTree() {
  auto outer = std::make_unique<TestGroup>();
  outer->name = "desk";
  TestNode* first = outer->Add(Leaf("first"));

  auto inner = std::make_unique<TestGroup>();
  inner->name = "window";
  TestNode* a = inner->Add(Leaf("a", 2));
  TestNode* b = inner->Add(Leaf("b", 3));
  a->buddy = b;
  b->buddy = a;
  inner->current = b;
  TestNode* window = outer->Add(std::move(inner));

  auto bag = std::make_unique<TestBag>();
  bag->name = "bag";
  bag->leaves.Insert(Leaf("w1", 4));
  bag->leaves.Insert(Leaf("w2", 5));
  bag->symbols.Insert("D:0030H COUNT");
  bag->symbols.Insert("B:0020H.3 FLAG");
  bag->lines.Insert(std::make_unique<std::string>("0000: 00 01"));
  bag->lines.Insert(std::make_unique<std::string>(""));
  bag->fileName = "MAIN.LST";
  TestNode* bagNode = outer->Add(std::move(bag));

  first->buddy = window;
  window->buddy = bagNode;
  outer->current = window;
  return outer;
}

class StreamObjects : public ::testing::Test {
 protected:
  StreamObjects() { streamtest::RegisterTestTypes(registry_); }
  ui::TStreamRegistry registry_;
};

TEST_F(StreamObjects, NestedGroupsWithReferencesRoundTrip) {
  const auto tree = SampleTree();
  const Bytes bytes = streamtest::WrittenBytes(
      registry_, [&](ui::TOutStream& out) { out.WriteObject(tree.get()); });
  ASSERT_FALSE(bytes.empty());
  auto in = streamtest::ReadingStream(registry_, bytes);
  const auto loaded = in->ReadObjectAs<TestGroup>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(in->Ok());
  EXPECT_EQ(streamtest::Describe(loaded.get()), streamtest::Describe(tree.get()));
  EXPECT_EQ(in->Position(), bytes.size());

  // The references point into the loaded tree, not merely at equal names.
  const auto* window = dynamic_cast<TestGroup*>(loaded->children[1].get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(loaded->current, window);
  EXPECT_EQ(loaded->children[0]->buddy, window);
  EXPECT_EQ(window->current, window->children[1].get());
  EXPECT_EQ(window->children[0]->buddy, window->children[1].get());
}

TEST_F(StreamObjects, ObjectIsItsTypeNumberThenItsFields) {
  auto leaf = Leaf("x", 9);
  const Bytes bytes = streamtest::WrittenBytes(
      registry_, [&](ui::TOutStream& out) { out.WriteObject(leaf.get()); });
  const Bytes expected = {0xE9, 0x03,  // 1001
                          1,    'x',   // name
                          0,    0,     // no buddy
                          9,           // byte
                          0x09, 0xA0,  // word
                          0x81, 0x56, 0x34, 0x12};
  EXPECT_EQ(bytes, expected);
}

TEST_F(StreamObjects, ReferenceToAViewOutsideTheGroupIsStoredAsNone) {
  TestGroup group;
  group.name = "g";
  TestLeaf stranger;
  TestNode* child = group.Add(Leaf("c"));
  child->buddy = &stranger;
  group.current = &stranger;
  const Bytes bytes =
      streamtest::WrittenBytes(registry_, [&](ui::TOutStream& out) { out.WriteObject(&group); });
  auto in = streamtest::ReadingStream(registry_, bytes);
  const auto loaded = in->ReadObjectAs<TestGroup>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->current, nullptr);
  EXPECT_EQ(loaded->children[0]->buddy, nullptr);
}

TEST_F(StreamObjects, StringSetFromAFileIsPutInOrderAndKeptOnce) {
  // A bag written by hand with its symbols out of order and repeated.
  Bytes bytes = {0xEB, 0x03, 0, 0, 0};                   // bag, empty name, no buddy
  bytes.insert(bytes.end(), {50, 0, 0, 0, 0, 0, 0, 0});  // empty leaf collection
  bytes.insert(bytes.end(), {51, 0, 3, 0, 3, 0, 1, 0, 1, 'b', 1, 'a', 1, 'b'});
  bytes.insert(bytes.end(), {0, 0});  // nil list
  bytes.push_back(0);
  bytes.insert(bytes.end(), 79, 0);
  auto in = streamtest::ReadingStream(registry_, bytes);
  const auto bag = in->ReadObjectAs<TestBag>();
  ASSERT_NE(bag, nullptr) << ui::StreamErrorText(in->Status(), in->ErrorInfo());
  ASSERT_EQ(bag->symbols.Count(), 2);
  EXPECT_EQ(*bag->symbols.At(0), "a");
  EXPECT_EQ(*bag->symbols.At(1), "b");
  EXPECT_TRUE(bag->lines.IsEmpty());
}

}  // namespace

namespace {

// The fuzzer's seeds are sound files, so that fuzzing starts from deep inside
// the format.
TEST(StreamFuzzSeeds, EverySeedLoads) {
  ui::TStreamRegistry registry;
  streamtest::RegisterTestTypes(registry);
  int seeds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator("tests/fixtures/ui/streams/corpus")) {
    SCOPED_TRACE(entry.path().string());
    ui::TInStream in(registry);
    ASSERT_TRUE(in.OpenFile(entry.path().string()));
    in.ReadObject();
    EXPECT_TRUE(in.Ok()) << ui::StreamErrorText(in.Status(), in.ErrorInfo());
    EXPECT_EQ(in.Position(), in.Size());
    ++seeds;
  }
  EXPECT_GT(seeds, 0);
}

}  // namespace
