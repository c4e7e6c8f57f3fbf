/*
 * Parses SDCC's type chains into nested TCType values and writes such types back as C text.
 * ParseTypeChain splits the chain at its commas, works out a byte size for each link from the
 * outside in, then builds the type from the inside out: the specifier first, each declarator
 * wrapped round it. CTypeName walks the finished nesting through Inner. Inner types are shared and
 * const, so a change to a nested type means replacing it with an altered copy.
 */
#include "core/variables/c_type.h"

#include <charconv>
#include <vector>

namespace core {

namespace {

std::vector<std::string_view> Links(std::string_view chain) {
  std::vector<std::string_view> links;
  std::size_t at = 0;
  // An empty chain still yields one empty link, so the result is never empty and ParseTypeChain
  // may take its last link unchecked.
  for (;;) {
    const std::size_t comma = chain.find(',', at);
    links.push_back(chain.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) return links;
    at = comma + 1;
  }
}

std::optional<std::uint32_t> Number(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<TPointerSpace> PointerSpaceOf(char letter) {
  switch (letter) {
    case 'G': return TPointerSpace::Generic;
    case 'C': return TPointerSpace::Code;
    case 'X': return TPointerSpace::Xdata;
    case 'D': return TPointerSpace::Data;
    case 'I': return TPointerSpace::Idata;
    case 'P': return TPointerSpace::Pdata;
    default: return std::nullopt;
  }
}

// "SB0$1": a bit-field at bit 0, one bit wide.
std::optional<TCType> BitField(std::string_view text) {
  const std::size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint32_t> offset = Number(text.substr(0, dollar));
  const std::optional<std::uint32_t> width = Number(text.substr(dollar + 1));
  // These bounds keep the 64-bit shifts that later extract the field in range: the width is at
  // least 1 for the sign bit's shift, and at most 32.
  if (!offset || !width || *offset > 31 || *width == 0 || *width > 32) return std::nullopt;
  TCType type;
  type.Kind = *width == 1 && *offset == 0 ? TCTypeKind::Bit : TCTypeKind::BitField;
  type.BitOffset = static_cast<std::uint8_t>(*offset);
  type.BitWidth = static_cast<std::uint8_t>(*width);
  return type;
}

// The letter fixes the size of the basic types; only a struct takes the size handed in, as its tag
// alone tells nothing of it.
std::optional<TCType> Specifier(std::string_view text, std::uint32_t size) {
  if (text.size() < 2 || text[0] != 'S') return std::nullopt;
  TCType type;
  switch (text[1]) {
    case 'C': type.Kind = TCTypeKind::Char; type.Size = 1; break;
    case 'S': type.Kind = TCTypeKind::Short; type.Size = 2; break;
    case 'I': type.Kind = TCTypeKind::Int; type.Size = 2; break;
    case 'L': type.Kind = TCTypeKind::Long; type.Size = 4; break;
    case 'F': type.Kind = TCTypeKind::Float; type.Size = 4; break;
    case 'V': type.Kind = TCTypeKind::Void; break;
    case 'X': type.Kind = TCTypeKind::Bit; type.Size = 1; break;
    case 'B': {
      std::optional<TCType> field = BitField(text.substr(2));
      if (field) field->Size = 1;
      return field;
    }
    case 'T':
      if (text.size() < 3) return std::nullopt;
      type.Kind = TCTypeKind::Struct;
      type.Tag = std::string(text.substr(2));
      type.Size = size;
      break;
    default: return std::nullopt;
  }
  return type;
}

// Wraps inner in the declarator link, outermost last.
std::optional<TCType> Declarator(std::string_view link, TCType inner, std::uint32_t size) {
  if (link.size() < 2 || link[0] != 'D') return std::nullopt;
  TCType type;
  if (link[1] == 'A') {
    // The shortest array link is "DA4d", four characters with at least one digit; the length is
    // what lies between "DA" and the closing 'd'.
    if (link.size() < 4 || link.back() != 'd') return std::nullopt;
    const std::optional<std::uint32_t> length = Number(link.substr(2, link.size() - 3));
    if (!length) return std::nullopt;
    type.Kind = TCTypeKind::Array;
    type.Length = *length;
    type.Size = size;
  } else if (link[1] == 'F' && link.size() == 2) {
    // A function keeps Size 0, as it has no value bytes of its own.
    type.Kind = TCTypeKind::Function;
  } else if (const std::optional<TPointerSpace> space = PointerSpaceOf(link[1]); space && link.size() == 2) {
    type.Kind = TCTypeKind::Pointer;
    type.PointerSpace = *space;
    // The space decides a pointer's size; the size handed in is not used here.
    type.Size = PointerSize(*space);
  } else {
    return std::nullopt;
  }
  // Copies of a type share this inner type, which is why it is const.
  type.Inner = std::make_shared<const TCType>(std::move(inner));
  return type;
}

std::string SpecifierName(const TCType& type) {
  const std::string sign = type.Signed ? "" : "unsigned ";
  switch (type.Kind) {
    case TCTypeKind::Void: return "void";
    case TCTypeKind::Char: return sign + "char";
    case TCTypeKind::Short: return sign + "short";
    case TCTypeKind::Int: return sign + "int";
    case TCTypeKind::Long: return sign + "long";
    case TCTypeKind::Float: return "float";
    case TCTypeKind::Bit: return "__bit";
    case TCTypeKind::BitField: return sign + "int : " + std::to_string(type.BitWidth);
    case TCTypeKind::Struct: return "struct " + type.Tag;
    // Pointers, arrays and functions do not come here from CTypeName, which names them itself.
    default: return "";
  }
}

const char* SpaceName(TPointerSpace space) {
  switch (space) {
    case TPointerSpace::Code: return "__code ";
    case TPointerSpace::Xdata: return "__xdata ";
    case TPointerSpace::Data: return "__data ";
    case TPointerSpace::Idata: return "__idata ";
    case TPointerSpace::Pdata: return "__pdata ";
    // A generic pointer has no qualifier. CTypeName tests for this empty text when it places the
    // stars.
    default: return "";
  }
}

// An array of arrays as C writes it: the outer length first,
// "unsigned char [2][3]".
std::string ArrayTypeName(const TCType& type) {
  std::string lengths;
  const TCType* element = &type;
  // Collects the lengths on the way in, then names the first type that is not an array, so an
  // array of four generic pointers to unsigned char reads "unsigned char * [4]". Each array must
  // have its Inner set.
  for (; element->Kind == TCTypeKind::Array; element = element->Inner.get())
    lengths += "[" + std::to_string(element->Length) + "]";
  return CTypeName(*element) + " " + lengths;
}

}  // namespace

bool TCType::IsInteger() const {
  switch (Kind) {
    case TCTypeKind::Char:
    case TCTypeKind::Short:
    case TCTypeKind::Int:
    case TCTypeKind::Long:
    case TCTypeKind::Bit:
    case TCTypeKind::BitField: return true;
    default: return false;
  }
}

bool TCType::IsScalar() const { return IsInteger() || Kind == TCTypeKind::Float || Kind == TCTypeKind::Pointer; }

// Works down the nesting by copying each inner type, marking the copy and putting it in place of
// the shared one, so other types that hold the old inner type are unaffected. Arrays and structs
// themselves get false, while an array's elements are still reached. A function's result is left
// as it was, and a struct's members are not reached, since the type holds only their tag.
void KeepMostSignificantFirst(TCType& type) {
  type.MostSignificantFirst = type.IsScalar();
  if (!type.Inner || type.Kind == TCTypeKind::Function) return;
  TCType inner = *type.Inner;
  KeepMostSignificantFirst(inner);
  type.Inner = std::make_shared<const TCType>(std::move(inner));
}

std::uint32_t PointerSize(TPointerSpace space) {
  switch (space) {
    // Two address bytes and a third that tells the space.
    case TPointerSpace::Generic: return 3;
    case TPointerSpace::Code:
    case TPointerSpace::Xdata: return 2;
    default: return 1;
  }
}

std::optional<TCType> ParseTypeChain(std::string_view chain, std::uint32_t size) {
  const std::size_t colon = chain.rfind(':');
  // Exactly one character, the signedness, must follow the last colon.
  if (colon == std::string_view::npos || colon + 2 != chain.size()) return std::nullopt;
  const char sign = chain[colon + 1];
  if (sign != 'S' && sign != 'U') return std::nullopt;
  const std::vector<std::string_view> links = Links(chain.substr(0, colon));
  // Array sizes divide from the outside in; the innermost element gets the rest.
  std::vector<std::uint32_t> sizes(links.size(), size);
  // For "DA2d,DA3d,SI:U" with size 12 the sizes become 12, 12 / 2 = 6 and 6 / 3 = 2.
  for (std::size_t i = 0; i + 1 < links.size(); ++i) {
    // A pointer's or function's record size says nothing of what it points to.
    std::uint32_t next = 0;
    if (links[i].rfind("DA", 0) == 0) {
      const std::optional<std::uint32_t> length = Number(links[i].substr(2, links[i].size() > 3 ? links[i].size() - 3 : 0));
      // A length that is zero or does not parse gives 0 instead of a division by zero; Declarator
      // later refuses the one that does not parse.
      next = length && *length > 0 ? sizes[i] / *length : 0;
    }
    // Behind a pointer the size is 0, so a struct pointed to has no size here and needs SizeOf to
    // get one from its definition.
    sizes[i + 1] = next;
  }
  std::optional<TCType> type = Specifier(links.back(), sizes.back());
  if (!type) return std::nullopt;
  // Signedness belongs to the specifier only; the pointers, arrays and functions wrapped round it
  // keep Signed false.
  type->Signed = sign == 'S';
  // Starts at the link next to the specifier and ends at the outermost; with a single link the
  // loop does not run.
  for (std::size_t i = links.size() - 1; i-- > 0;) {
    type = Declarator(links[i], std::move(*type), sizes[i]);
    if (!type) return std::nullopt;
  }
  return type;
}

std::string CTypeName(const TCType& type) {
  switch (type.Kind) {
    case TCTypeKind::Pointer: {
      // The space qualifies what is pointed to: before a base type, after
      // a pointer (__xdata int * __code *).
      const std::string inner = CTypeName(*type.Inner);
      const std::string space = SpaceName(type.PointerSpace);
      if (type.Inner->Kind != TCTypeKind::Pointer) return space + inner + " *";
      // A pointer to a pointer without a space adds its star directly, "char **"; with one, the
      // space stands between the stars.
      return space.empty() ? inner + "*" : inner + " " + space + "*";
    }
    case TCTypeKind::Array: return ArrayTypeName(type);
    case TCTypeKind::Function: return CTypeName(*type.Inner) + " ()";
    default: {
      // On any kind but a struct, a tag is an enum's name and replaces the name of the integer
      // type beneath.
      const std::string name = type.Tag.empty() || type.Kind == TCTypeKind::Struct ? SpecifierName(type) : "enum " + type.Tag;
      return type.Untyped ? name + " (no type record)" : name;
    }
  }
}

}  // namespace core
