#pragma once
// A small family of streamable types for the stream tests and the stream
// fuzzer: leaves with every primitive, groups whose children refer to one
// another and whose own field refers to a child, and a bag of collections.
#include <memory>
#include <string>
#include <vector>

#include "ui/collections/collection.h"
#include "ui/collections/string_collection.h"
#include "ui/streams/in_stream.h"
#include "ui/streams/out_stream.h"
#include "ui/streams/stream_registry.h"
#include "ui/streams/streamable.h"

namespace streamtest {

inline constexpr std::uint16_t kLeafId = 1001;
inline constexpr std::uint16_t kGroupId = 1002;
inline constexpr std::uint16_t kBagId = 1003;

class TestNode : public ui::TStreamable {
 public:
  std::string name;
  TestNode* buddy = nullptr;  // a peer in the same group
};

class TestLeaf : public TestNode {
 public:
  TestLeaf() = default;
  explicit TestLeaf(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override { return kLeafId; }
  void Write(ui::TOutStream& out) const override;

  std::uint8_t byteValue = 0;
  std::uint16_t wordValue = 0;
  std::uint32_t longValue = 0;
};

class TestGroup : public TestNode {
 public:
  TestGroup() = default;
  explicit TestGroup(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override { return kGroupId; }
  void Write(ui::TOutStream& out) const override;

  TestNode* Add(std::unique_ptr<TestNode> child);

  std::vector<std::unique_ptr<TestNode>> children;
  TestNode* current = nullptr;  // one of children
};

class TestBag : public TestNode {
 public:
  TestBag() = default;
  explicit TestBag(ui::TInStream& in);
  std::uint16_t StreamTypeId() const override { return kBagId; }
  void Write(ui::TOutStream& out) const override;

  ui::TCollection<TestLeaf> leaves{4, 4};
  ui::TStringCollection symbols{4, 4};
  ui::TStringList lines{4, 4};
  std::string fileName;  // a fixed field of 79 characters
};

void RegisterTestTypes(ui::TStreamRegistry& registry);

// A readable picture of an object tree, references shown by name, for
// comparing what was written with what was read.
std::string Describe(const ui::TStreamable* object);

}  // namespace streamtest
