#include "tests/ui/streams/test_stream_types.h"

#include "ui/collections/collection_streaming.h"

namespace streamtest {

namespace {

std::string NameOf(const TestNode* node) { return node == nullptr ? "-" : node->name; }

}  // namespace

TestLeaf::TestLeaf(ui::TInStream& in) {
  name = in.ReadString();
  in.ReadPeerReference(buddy);
  byteValue = in.ReadByte();
  wordValue = in.ReadWord();
  longValue = in.ReadLong();
}

void TestLeaf::Write(ui::TOutStream& out) const {
  out.WriteString(name);
  out.WritePeerReference(buddy);
  out.WriteByte(byteValue);
  out.WriteWord(wordValue);
  out.WriteLong(longValue);
}

TestGroup::TestGroup(ui::TInStream& in) {
  name = in.ReadString();
  in.ReadPeerReference(buddy);
  children = in.ReadChildren<TestNode>();
  current = in.ReadChildReference<TestNode>(children);
}

void TestGroup::Write(ui::TOutStream& out) const {
  out.WriteString(name);
  out.WritePeerReference(buddy);
  out.WriteChildren(children);
  out.WriteChildReference(children, current);
}

TestNode* TestGroup::Add(std::unique_ptr<TestNode> child) {
  children.push_back(std::move(child));
  return children.back().get();
}

TestBag::TestBag(ui::TInStream& in) {
  name = in.ReadString();
  in.ReadPeerReference(buddy);
  ui::ReadCollection(in, leaves);
  ui::ReadStringCollection(in, symbols);
  ui::ReadStringList(in, lines);
  fileName = in.ReadFixedString(79);
}

void TestBag::Write(ui::TOutStream& out) const {
  out.WriteString(name);
  out.WritePeerReference(buddy);
  ui::WriteCollection(out, leaves);
  ui::WriteStringCollection(out, symbols);
  ui::WriteStringList(out, lines);
  out.WriteFixedString(fileName, 79);
}

void RegisterTestTypes(ui::TStreamRegistry& registry) {
  registry.Register<TestLeaf>(kLeafId);
  registry.Register<TestGroup>(kGroupId);
  registry.Register<TestBag>(kBagId);
}

std::string Describe(const ui::TStreamable* object) {
  if (object == nullptr) return "nil";
  if (const auto* leaf = dynamic_cast<const TestLeaf*>(object)) {
    return "leaf(" + leaf->name + " buddy=" + NameOf(leaf->buddy) + " " +
           std::to_string(leaf->byteValue) + " " + std::to_string(leaf->wordValue) + " " +
           std::to_string(leaf->longValue) + ")";
  }
  if (const auto* group = dynamic_cast<const TestGroup*>(object)) {
    std::string text = "group(" + group->name + " buddy=" + NameOf(group->buddy) +
                       " current=" + NameOf(group->current) + " [";
    for (const auto& child : group->children) text += Describe(child.get()) + ";";
    return text + "])";
  }
  if (const auto* bag = dynamic_cast<const TestBag*>(object)) {
    std::string text = "bag(" + bag->name + " buddy=" + NameOf(bag->buddy) + " leaves[";
    for (const auto& leaf : bag->leaves) text += Describe(leaf.get()) + ";";
    text += "] symbols[";
    for (const auto& symbol : bag->symbols) text += *symbol + ";";
    text += "] lines[";
    for (const auto& line : bag->lines) text += *line + ";";
    return text + "] file=" + bag->fileName + ")";
  }
  return "unknown";
}

}  // namespace streamtest
