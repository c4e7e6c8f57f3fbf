/*
 * Formats a placed value by the shape of its type. ValueText hands it to AnyText, which picks
 * scalar, string or braces; PartsText calls AnyText again for the elements or members it shows, so
 * nested arrays and structs are written by recursion. The length limit is checked between parts
 * and enforced once more at the end.
 */
#include "core/variables/value_text.h"

#include <bit>
#include <cstdio>

#include "core/variables/program_variables.h"

namespace core {

namespace {

// Elements shown of a long array, and the length of a whole value's text.
constexpr std::uint32_t kShownElements = 16;
constexpr std::size_t kLongestText = 240;

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// 65 gives 65 'A'. A quote, a backslash, a control code or a negative number appears as the number
// alone.
std::string CharText(std::int64_t code) {
  if (code >= 0x20 && code < 0x7F && code != '\'' && code != '\\') return std::to_string(code) + " '" + static_cast<char>(code) + "'";
  return std::to_string(code);
}

// The bytes are taken least significant first, so the loop starts at the last one: 00 00 80 3F
// becomes 0x3F800000, shown as 1.
std::string FloatText(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t raw = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) raw = (raw << 8) | bytes[i];
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(std::bit_cast<float>(raw)));
  return text;
}

// ScalarText treats a tagged element as an enum value, so an array of those is shown in braces
// with names rather than as a string.
bool IsCharArray(const TCType& type) {
  return type.Kind == TCTypeKind::Array && type.Inner && type.Inner->Kind == TCTypeKind::Char && type.Inner->Tag.empty();
}

std::string StringText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory) {
  std::string text = "\"";
  std::string error;
  for (std::uint32_t i = 0; i < value.Type.Length && text.size() < kLongestText; ++i) {
    const std::optional<TCValue> element = ElementOf(program, value, i, memory, error);
    // The mask undoes sign extension: a char of -23 becomes 0xE9 and is written as \xE9. An
    // element that cannot be got counts as 0 and ends the string.
    const std::int64_t code = element ? IntegerOf(*element, memory).value_or(0) & 0xFF : 0;
    if (code == 0) break;
    if (code >= 0x20 && code < 0x7F && code != '"' && code != '\\') {
      text += static_cast<char>(code);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(code));
      text += escaped;
    }
  }
  return text + '"';
}

std::string ScalarText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory) {
  const TCType& type = value.Type;
  if (type.Kind == TCTypeKind::Float) return FloatText(ReadBytes(value, memory));
  if (type.Kind == TCTypeKind::Pointer) return PlaceText(PointerTarget(value, memory));
  const std::int64_t number = IntegerOf(value, memory).value_or(0);
  // The tag is tested before the char case, so an enum stored as a char shows its name, or the
  // bare number when no name matches.
  if (!type.Tag.empty()) {
    const TCEnum* named = program.Enum(type.Tag);
    if (named) {
      const auto found = named->Names.find(number);
      if (found != named->Names.end()) return found->second;
    }
    return std::to_string(number);
  }
  return type.Kind == TCTypeKind::Char ? CharText(number) : std::to_string(number);
}

std::string PartsText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory);

std::string AnyText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory) {
  if (value.Type.IsScalar()) return ScalarText(program, value, memory);
  if (IsCharArray(value.Type)) return StringText(program, value, memory);
  if (value.Type.Kind == TCTypeKind::Array || value.Type.Kind == TCTypeKind::Struct)
    return PartsText(program, value, memory);
  return "<" + CTypeName(value.Type) + ">";
}

std::string PartsText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory) {
  std::string text = "{";
  std::string error;
  if (value.Type.Kind == TCTypeKind::Array) {
    for (std::uint32_t i = 0; i < value.Type.Length && text.size() < kLongestText; ++i) {
      // An array of 20 shows elements 0 to 15 and then the dots; one of exactly 16 leaves the loop
      // first and closes normally.
      if (i == kShownElements) return text + ", ...}";
      const std::optional<TCValue> element = ElementOf(program, value, i, memory, error);
      text += (i ? ", " : "") + (element ? AnyText(program, *element, memory) : "?");
    }
    return text + "}";
  }
  const TCStruct* definition = program.Struct(value.Type.Tag);
  if (definition == nullptr) return "<struct " + value.Type.Tag + ">";
  for (const TCMember& member : definition->Members) {
    if (text.size() >= kLongestText) return text + ", ...}";
    const std::optional<TCValue> part = MemberOf(program, value, member.Name, error);
    text += (text.size() > 1 ? ", " : "") + member.Name + " = " + (part ? AnyText(program, *part, memory) : "?");
  }
  return text + "}";
}

}  // namespace

std::string PlaceText(const TCPlace& place) {
  // Bit addresses are a numbering of their own, so this test comes before the space is looked at.
  if (place.IsBit) return "B:" + Hex(place.Address, 2);
  switch (place.Space) {
    case TSpace::Code: return "C:" + Hex(place.Address, 4);
    case TSpace::Xdata: return "X:" + Hex(place.Address, 4);
    case TSpace::Direct: return "D:" + Hex(place.Address, 2);
    case TSpace::Indirect: return "I:" + Hex(place.Address, 2);
  }
  return "";
}

std::string ValueText(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory) {
  if (!value.Untrusted.empty()) return "<" + value.Untrusted + ">";
  std::string text = AnyText(program, value, memory);
  // A part begun just under the limit can run past it, so the text is cut here; the cut may take
  // the closing brace with it.
  if (text.size() > kLongestText) text.resize(kLongestText);
  return text;
}

}  // namespace core
