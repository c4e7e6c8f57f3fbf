/*
 * Translates the type indexes of a module into type chains with byte counts, and its structs into
 * struct records. Of starts at Chain, which takes a plain type from a table or passes a descriptor
 * to DescribedChain; arrays, pointers, functions and tags go back to Chain for their inner type,
 * one level deeper. StructRecords walks the descriptors and writes a record for each struct with a
 * member list, using Of for the members. TypeChains keeps a reference to the module, which must
 * outlive it.
 */
#include "core/keil/keil_type_chains.h"

#include <cstdio>
#include <iterator>

namespace keil {

namespace {

using Kind = TypeDescriptor::Kind;

// Indexes from here on count the module's descriptors: 0x22 is types[2].
constexpr std::uint16_t kFirstDescribed = 0x20;
// Deeper than any C declaration; a circle of descriptors stops here.
constexpr int kDeepest = 16;
constexpr std::uint8_t kIntBase = 1;
constexpr int kBitsPerByte = 8;

std::optional<TypeChain> PlainChain(std::uint16_t index) {
  // The position is the type index: 5 gives SI:U of 2 bytes. The empty entries at 0 and 0x0A, like
  // the indexes past the table, give no type.
  static const TypeChain kPlainTypes[] = {
      {"", 0},     {"SX:U", 1}, {"SC:S", 1}, {"SC:U", 1}, {"SI:S", 2}, {"SI:U", 2}, {"SL:S", 4},
      {"SL:U", 4}, {"SF:S", 4}, {"SF:S", 4}, {"", 0},     {"SV:S", 0}, {"SF:S", 4},
  };
  if (index >= std::size(kPlainTypes) || kPlainTypes[index].chain.empty()) return std::nullopt;
  return kPlainTypes[index];
}

// The chain letter of a pointer into the space a descriptor names.
char SpaceLetter(std::uint8_t space) {
  switch (space) {
    case 1: return 'I';
    case 2: return 'X';
    case 3: return 'P';
    case 4: return 'D';
    case 5: return 'C';
    // PointerChain relies on this letter to give an unknown space the size of a generic pointer.
    default: return 'G';
  }
}

std::string Hex(std::uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

}  // namespace

const TypeDescriptor* TypeChains::Descriptor(std::uint16_t index) const {
  // The lower bound is tested first because the subtraction would be negative for a plain index.
  // Callers get null for those and must test for it.
  if (index < kFirstDescribed || index - kFirstDescribed >= static_cast<int>(module_.types.size())) return nullptr;
  return &module_.types[index - kFirstDescribed];
}

std::optional<TypeChain> TypeChains::Of(std::uint16_t index) const { return Chain(index, 0); }

std::optional<TypeChain> TypeChains::Chain(std::uint16_t index, int depth) const {
  if (depth > kDeepest) return std::nullopt;
  if (const TypeDescriptor* type = Descriptor(index)) return DescribedChain(*type, index, depth + 1);
  return PlainChain(index);
}

std::optional<TypeChain> TypeChains::DescribedChain(const TypeDescriptor& type, std::uint16_t index,
                                                    int depth) const {
  switch (type.kind) {
    case Kind::kArray: return ArrayChain(type, depth);
    case Kind::kPointer:
    case Kind::kSpacedPointer:
    case Kind::kGenericPointer: return PointerChain(type, depth);
    case Kind::kFunction: {
      const std::optional<TypeChain> result = Chain(type.inner, depth);
      // A result type that cannot be resolved is written as void. The size is 0, as a function is
      // no data.
      return TypeChain{"DF," + (result ? result->chain : "SV:S"), 0};
    }
    case Kind::kTag:
      if (type.inner == 0) return std::nullopt;
      return Chain(type.inner, depth);
    // The chain stops at the struct's name and does not enter its members, so a struct holding a
    // pointer to itself still has a finite chain.
    case Kind::kStruct: return TypeChain{"ST" + StructTag(type, index) + ":S", type.size};
    case Kind::kBitField:
      return TypeChain{"SB" + std::to_string(type.bitOffset) + "$" + std::to_string(type.bitWidth) + ":U", 1};
    case Kind::kList: return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TypeChain> TypeChains::ArrayChain(const TypeDescriptor& type, int depth) const {
  std::optional<TypeChain> element = Chain(type.inner, depth);
  if (!element || type.dimensions.empty()) return std::nullopt;
  std::string declarators;
  std::uint32_t size = element->size;
  // Dimensions are written in order and multiplied: an int array of 2 by 3 gives "DA2d,DA3d,SI:S"
  // and 2 * 2 * 3 = 12 bytes.
  for (const std::uint16_t length : type.dimensions) {
    declarators += "DA" + std::to_string(length) + "d,";
    size *= length;
  }
  return TypeChain{declarators + element->chain, size};
}

std::optional<TypeChain> TypeChains::PointerChain(const TypeDescriptor& type, int depth) const {
  const std::optional<TypeChain> target = Chain(type.inner, depth);
  // A pointer stays usable when its target has no chain: it then points to void.
  const std::string pointee = target ? target->chain : "SV:S";
  if (type.kind == Kind::kSpacedPointer) {
    const char space = SpaceLetter(type.space);
    // Space 2 with a char target gives "DX,SC:S" and the descriptor's own size; an unlisted space
    // becomes a generic pointer of 3 bytes.
    return TypeChain{std::string("D") + space + "," + pointee, space == 'G' ? 3u : type.size};
  }
  return TypeChain{"DG," + pointee, 3};
}

std::string TypeChains::StructTag(const TypeDescriptor& type, std::uint16_t index) const {
  // index must be the struct's own, not that of a tag leading to it: the variables' chains and the
  // struct records both build the name here and have to agree.
  const TypeDescriptor* tag = Descriptor(type.tag);
  if (tag && tag->kind == Kind::kTag && !tag->name.empty()) return tag->name;
  return "__" + module_.name + "_" + Hex(index);
}

// "({0}S:S$x$0_0$0({2}SI:S),Z,0,0)". A bit field of an int, which C51
// keeps high byte first, is placed in the byte that holds it.
std::string TypeChains::MemberRecord(const ListItem& member) const {
  // A member of unresolved type is written as one unsigned byte, so it still appears in the
  // record.
  TypeChain chain = Of(member.type).value_or(TypeChain{"SC:U", 1});
  std::uint32_t offset = member.offset;
  const TypeDescriptor* field = Descriptor(member.type);
  if (field && field->kind == Kind::kBitField && field->bitBase == kIntBase) {
    // Bits 8 to 15 lie in the first byte, bits 0 to 7 in the next. At offset 4, bit 10 with width
    // 3 becomes SB2$3 at offset 4; bit 3 with width 2 becomes SB3$2 at offset 5.
    const bool highByte = field->bitOffset >= kBitsPerByte;
    const int bit = highByte ? field->bitOffset - kBitsPerByte : field->bitOffset;
    if (!highByte) ++offset;
    chain.chain = "SB" + std::to_string(bit) + "$" + std::to_string(field->bitWidth) + ":U";
  }
  return "({" + std::to_string(offset) + "}S:S$" + member.name + "$0_0$0({" + std::to_string(chain.size) + "}" +
         chain.chain + "),Z,0,0)";
}

std::vector<std::string> TypeChains::StructRecords(const std::string& file) const {
  std::vector<std::string> records;
  for (std::size_t i = 0; i < module_.types.size(); ++i) {
    const TypeDescriptor& type = module_.types[i];
    const TypeDescriptor* members = Descriptor(type.inner);
    // Descriptor gives null for a plain or missing index, so a struct without a member list is
    // passed over.
    if (type.kind != Kind::kStruct || !members || members->kind != Kind::kList) continue;
    // The position is turned back into a type index, the reverse of what Descriptor does.
    std::string record = "F" + file + "$" + StructTag(type, static_cast<std::uint16_t>(kFirstDescribed + i)) + "[";
    for (const ListItem& member : members->items) record += MemberRecord(member);
    records.push_back(record + "]");
  }
  return records;
}

}  // namespace keil
