/*
 * Decodes a type record into descriptors, one after another. The kind byte decides which fields
 * follow, and ReadFields must consume exactly those, since nothing else marks where the next
 * descriptor begins. A descriptor's position in the result gives its type index, so the loop stops
 * at the first bad one: skipping it would shift the indices of those after it.
 */
#include "core/keil/object_type_records.h"

#include <optional>

#include "core/keil/record_bytes.h"

namespace keil {

namespace {

using Kind = TypeDescriptor::Kind;

void ReadList(RecordBytes& bytes, TypeDescriptor& type) {
  const std::uint16_t count = bytes.Word();
  // The Ok test ends the loop on a short record; without it a count of 65535 would append that
  // many items, mostly empty.
  for (std::uint16_t i = 0; i < count && bytes.Ok(); ++i) {
    ListItem item;
    item.offset = bytes.Word();
    item.type = bytes.TypeIndex();
    item.name = bytes.Name();
    type.items.push_back(std::move(item));
  }
}

void ReadArray(RecordBytes& bytes, TypeDescriptor& type) {
  const std::uint8_t count = bytes.Byte();
  for (std::uint8_t i = 0; i < count && bytes.Ok(); ++i) type.dimensions.push_back(bytes.Word());
  type.inner = bytes.TypeIndex();
}

void ReadGenericPointer(RecordBytes& bytes, TypeDescriptor& type) {
  bytes.Skip(1);  // attributes
  // The record gives this size in bits, so 24 becomes 3 bytes; a spaced pointer's size is already
  // in bytes.
  type.size = static_cast<std::uint16_t>(bytes.Byte() / 8);
  type.space = bytes.Byte();
  bytes.Skip(4);  // its kind (data, function), and unused bytes
  type.inner = bytes.TypeIndex();
}

// The descriptor's fields after its kind byte.
void ReadFields(RecordBytes& bytes, TypeDescriptor& type) {
  switch (type.kind) {
    case Kind::kList: ReadList(bytes, type); break;
    case Kind::kPointer: type.inner = bytes.TypeIndex(); break;
    case Kind::kArray: ReadArray(bytes, type); break;
    case Kind::kFunction:
      type.inner = bytes.TypeIndex();
      // The value is dropped, but the read must stay: an index takes one or three bytes, and the
      // next descriptor starts after it.
      bytes.TypeIndex();  // the parameters
      break;
    case Kind::kTag:
      type.inner = bytes.TypeIndex();
      type.name = bytes.Name();
      break;
    case Kind::kStruct:
      type.size = bytes.Word();
      type.inner = bytes.TypeIndex();
      type.tag = bytes.TypeIndex();
      break;
    case Kind::kBitField:
      type.bitBase = bytes.Byte();
      type.bitOffset = bytes.Byte();
      type.bitWidth = bytes.Byte();
      break;
    case Kind::kSpacedPointer:
      type.inner = bytes.TypeIndex();
      type.size = bytes.Byte();
      type.space = bytes.Byte();
      break;
    case Kind::kGenericPointer: ReadGenericPointer(bytes, type); break;
  }
}

std::optional<Kind> KindOf(std::uint8_t code) {
  // Accepts 0x20 to 0x28. The range test before the cast works because the enumerators are
  // consecutive.
  if (code < static_cast<std::uint8_t>(Kind::kList) || code > static_cast<std::uint8_t>(Kind::kGenericPointer))
    return std::nullopt;
  return static_cast<Kind>(code);
}

}  // namespace

std::vector<TypeDescriptor> ReadTypeDescriptors(const std::vector<std::uint8_t>& contents) {
  std::vector<TypeDescriptor> types;
  RecordBytes bytes(contents);
  while (!bytes.AtEnd()) {
    const std::optional<Kind> kind = KindOf(bytes.Byte());
    if (!kind) break;
    TypeDescriptor type;
    type.kind = *kind;
    ReadFields(bytes, type);
    if (!bytes.Ok()) break;
    types.push_back(std::move(type));
  }
  return types;
}

}  // namespace keil
