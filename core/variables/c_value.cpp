/*
 * Reads and writes the bytes of typed values in the target's memory and derives new values from
 * them by member, index or dereference. ReadBytes and WriteBytes handle bytes least significant
 * first whatever their order in memory, so IntegerOf and PointerTarget need not care which
 * compiler laid them out. Members and array elements are found by address arithmetic alone, while
 * following a pointer first reads it from memory. The derivations return none and fill error when
 * they cannot be made.
 */
#include "core/variables/c_value.h"

#include "core/variables/program_variables.h"
#include "mcs51/bit_address.h"

namespace core {

namespace {

constexpr std::uint8_t kCodeTag = 0x80;
constexpr std::uint8_t kInternalTag = 0x40;
constexpr std::uint8_t kPagedTag = 0x60;
constexpr std::uint8_t kPagedSpaceMask = 0xE0;
// C51's tags: 00h internal RAM, 01h external, FEh paged, FFh code.
constexpr std::uint8_t kKeilExternalTag = 0x01;
constexpr std::uint8_t kKeilPagedTag = 0xFE;
constexpr std::uint8_t kKeilCodeTag = 0xFF;

// The order of the tests matters: the paged tag 60h also has the internal bit 40h set, so it must
// be recognised first. 60h thus gives Xdata and 40h Indirect; with neither code nor internal bit
// set, the tag means Xdata.
TSpace GenericSpace(std::uint8_t tag) {
  if (tag & kCodeTag) return TSpace::Code;
  if ((tag & kPagedSpaceMask) == kPagedTag) return TSpace::Xdata;
  if (tag & kInternalTag) return TSpace::Indirect;
  return TSpace::Xdata;
}

TSpace KeilGenericSpace(std::uint8_t tag) {
  switch (tag) {
    case kKeilCodeTag: return TSpace::Code;
    case kKeilPagedTag:
    case kKeilExternalTag: return TSpace::Xdata;
    // Takes 00h and also every tag not listed above.
    default: return TSpace::Indirect;
  }
}

TCPlace Offset(const TCPlace& place, std::uint32_t offset, std::uint32_t size) {
  TCPlace moved = place;
  // Scattered bytes each have their own address, so a part is a slice of the list: offset 1 and
  // size 2 of {12h, 15h, 16h} give {15h, 16h}. This is why callers must work out the part's size
  // first.
  if (!place.Scattered.empty()) {
    moved.Scattered.clear();
    for (std::uint32_t i = 0; i < size && offset + i < place.Scattered.size(); ++i)
      moved.Scattered.push_back(place.Scattered[offset + i]);
    return moved;
  }
  moved.Address = static_cast<std::uint16_t>(place.Address + offset);
  return moved;
}

std::uint16_t ByteAddress(const TCPlace& place, std::uint32_t i) {
  if (!place.Scattered.empty()) return i < place.Scattered.size() ? place.Scattered[i] : 0xFFFF;
  return static_cast<std::uint16_t>(place.Address + i);
}

// The address of the value's i-th least significant byte.
std::uint16_t ValueByteAddress(const TCValue& value, std::uint32_t i) {
  // With the high byte first, the order is mirrored: for a four-byte value at 30h, byte 0 lies at
  // 33h. The index must stay below Type.Size, or the subtraction wraps; ReadBytes and WriteBytes
  // both keep to that.
  return ByteAddress(value.Place, value.Type.MostSignificantFirst ? value.Type.Size - 1 - i : i);
}

TSpace ByteSpace(const TCPlace& place) { return place.Scattered.empty() ? place.Space : TSpace::Direct; }

// Registers and Untrusted pass from the whole to the part, so what was derived from an untrusted
// value stays marked.
TCValue Part(const TCValue& whole, std::string expression, TCType type, TCPlace place) {
  TCValue part;
  part.Expression = std::move(expression);
  part.Type = std::move(type);
  part.Place = std::move(place);
  part.Registers = whole.Registers;
  part.Untrusted = whole.Untrusted;
  return part;
}

std::uint8_t BitValue(const TCValue& value, TMemoryAccess& memory) {
  // For a bit, Place.Address is a bit address, not a byte address; PlaceOfBit turns it into the
  // byte and the mask.
  const mcs51::BitPlace bit = mcs51::PlaceOfBit(static_cast<std::uint8_t>(value.Place.Address));
  return (memory.Read(TSpace::Direct, bit.byte) & bit.mask) ? 1 : 0;
}

}  // namespace

// The size in a type can be 0 where it was reached through a pointer, so a struct's definition is
// preferred and an array is computed anew from its elements. A struct without a definition keeps
// the size its record gave.
std::uint32_t SizeOf(const TProgramVariables& program, const TCType& type) {
  switch (type.Kind) {
    case TCTypeKind::Struct: {
      const TCStruct* definition = program.Struct(type.Tag);
      return definition ? definition->Size() : type.Size;
    }
    case TCTypeKind::Array: return type.Inner ? type.Length * SizeOf(program, *type.Inner) : type.Size;
    default: return type.Size;
  }
}

std::vector<std::uint8_t> ReadBytes(const TCValue& value, TMemoryAccess& memory) {
  // A bit comes back as one byte, 0 or 1, already shifted down.
  if (value.Place.IsBit) return {BitValue(value, memory)};
  std::vector<std::uint8_t> bytes(value.Type.Size);
  for (std::uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = memory.Read(ByteSpace(value.Place), ValueByteAddress(value, i));
  return bytes;
}

void WriteBytes(const TCValue& value, const std::vector<std::uint8_t>& bytes, TMemoryAccess& memory) {
  if (value.Place.IsBit) {
    const mcs51::BitPlace bit = mcs51::PlaceOfBit(static_cast<std::uint8_t>(value.Place.Address));
    // Memory is written by the byte, so the byte is read first to keep its other seven bits.
    const std::uint8_t byte = memory.Read(TSpace::Direct, bit.byte);
    const bool set = !bytes.empty() && bytes[0] != 0;
    memory.Write(TSpace::Direct, bit.byte, static_cast<std::uint8_t>(set ? byte | bit.mask : byte & ~bit.mask));
    return;
  }
  // Surplus bytes are dropped; with too few, the value's more significant bytes stay as they are.
  for (std::uint32_t i = 0; i < bytes.size() && i < value.Type.Size; ++i)
    memory.Write(ByteSpace(value.Place), ValueByteAddress(value, i), bytes[i]);
}

std::optional<std::int64_t> IntegerOf(const TCValue& value, TMemoryAccess& memory) {
  const TCType& type = value.Type;
  if (!type.IsInteger() && type.Kind != TCTypeKind::Pointer) return std::nullopt;
  const std::vector<std::uint8_t> bytes = ReadBytes(value, memory);
  // Only the address counts as a pointer's number; the third byte of a generic pointer is its
  // space tag.
  const std::size_t width = type.Kind == TCTypeKind::Pointer ? std::min<std::size_t>(bytes.size(), 2) : bytes.size();
  std::uint64_t raw = 0;
  // Starts from the most significant byte: 34h, 12h gives 1234h.
  for (std::size_t i = width; i-- > 0;) raw = (raw << 8) | bytes[i];
  if (type.Kind == TCTypeKind::BitField) {
    // For offset 3 and width 2, the byte 18h gives 18h >> 3 = 3; if signed, its top bit is set and
    // the result is 3 - 4 = -1.
    raw = (raw >> type.BitOffset) & ((std::uint64_t{1} << type.BitWidth) - 1);
    if (type.Signed && (raw >> (type.BitWidth - 1)) & 1) return static_cast<std::int64_t>(raw) - (std::int64_t{1} << type.BitWidth);
    return static_cast<std::int64_t>(raw);
  }
  // Two's complement by subtraction: FEh in a signed char is 254 - 256 = -2. The width test keeps
  // an empty value from shifting by a negative count.
  if (type.Signed && type.Kind != TCTypeKind::Pointer && width > 0 && (raw >> (width * 8 - 1)) & 1)
    return static_cast<std::int64_t>(raw) - (std::int64_t{1} << (width * 8));
  return static_cast<std::int64_t>(raw);
}

std::optional<TCValue> MemberOf(const TProgramVariables& program, const TCValue& value, const std::string& member,
                                std::string& error) {
  if (value.Type.Kind != TCTypeKind::Struct) {
    error = value.Expression + " is not a struct";
    return std::nullopt;
  }
  const TCStruct* definition = program.Struct(value.Type.Tag);
  if (definition == nullptr) {
    error = "struct " + value.Type.Tag + " is not described";
    return std::nullopt;
  }
  for (const TCMember& candidate : definition->Members) {
    if (candidate.Name != member) continue;
    TCType type = candidate.Type;
    // Must come before Offset, which needs the full size to slice a scattered struct; a nested
    // struct gets its size from its own definition here.
    type.Size = SizeOf(program, type);
    TCPlace place = Offset(value.Place, candidate.Offset, type.Size);
    return Part(value, value.Expression + "." + member, std::move(type), std::move(place));
  }
  error = "struct " + value.Type.Tag + " has no member " + member;
  return std::nullopt;
}

// Finds where a pointer points without checking that anything lies there. A C51 generic pointer
// stored as 01h 12h 34h is read as 34h, 12h, 01h, which gives address 1234h and tag 01h, external
// memory.
TCPlace PointerTarget(const TCValue& pointer, TMemoryAccess& memory) {
  const std::vector<std::uint8_t> bytes = ReadBytes(pointer, memory);
  TCPlace place;
  place.Address = bytes.empty() ? 0 : bytes[0];
  if (bytes.size() >= 2) place.Address = static_cast<std::uint16_t>(place.Address | bytes[1] << 8);
  switch (pointer.Type.PointerSpace) {
    case TPointerSpace::Code: place.Space = TSpace::Code; break;
    case TPointerSpace::Xdata:
    case TPointerSpace::Pdata: place.Space = TSpace::Xdata; break;
    case TPointerSpace::Data:
    // Indirect, because on the 8051 a direct access above 7Fh would reach the special function
    // registers instead of RAM.
    case TPointerSpace::Idata: place.Space = TSpace::Indirect; break;
    case TPointerSpace::Generic: {
      const std::uint8_t tag = bytes.size() >= 3 ? bytes[2] : 0;
      place.Space = pointer.Type.MostSignificantFirst ? KeilGenericSpace(tag) : GenericSpace(tag);
      // Internal RAM has 8-bit addresses, so the high byte is dropped.
      if (place.Space == TSpace::Indirect) place.Address &= 0xFF;
      break;
    }
  }
  return place;
}

std::optional<TCValue> ElementOf(const TProgramVariables& program, const TCValue& value, std::int64_t index,
                                 TMemoryAccess& memory, std::string& error) {
  const TCType& type = value.Type;
  if ((type.Kind != TCTypeKind::Array && type.Kind != TCTypeKind::Pointer) || !type.Inner) {
    error = value.Expression + " is neither an array nor a pointer";
    return std::nullopt;
  }
  TCType element = *type.Inner;
  element.Size = SizeOf(program, element);
  // Only an array has a length to check against; a pointer may be indexed by any number, negative
  // ones included.
  if (type.Kind == TCTypeKind::Array && (index < 0 || index >= type.Length)) {
    error = "index " + std::to_string(index) + " is outside " + value.Expression + "[" + std::to_string(type.Length) + "]";
    return std::nullopt;
  }
  const std::string expression = value.Expression + "[" + std::to_string(index) + "]";
  // A negative index wraps round and comes out right once the address is cut to 16 bits: index -1
  // with two-byte elements turns 0020h into 001Eh.
  const auto offset = static_cast<std::uint32_t>(index * element.Size);
  if (type.Kind == TCTypeKind::Array) return Part(value, expression, element, Offset(value.Place, offset, element.Size));
  if (element.Kind == TCTypeKind::Void || element.Kind == TCTypeKind::Function) {
    error = value.Expression + " points to no data";
    return std::nullopt;
  }
  TCPlace target = PointerTarget(value, memory);
  target.Address = static_cast<std::uint16_t>(target.Address + offset);
  TCValue pointee = Part(value, expression, element, target);
  // Part copied the pointer's own Registers, which do not describe the data it points to.
  pointee.Registers.clear();
  return pointee;
}

std::optional<TCValue> PointeeOf(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory,
                                 std::string& error) {
  // Checked here because ElementOf would accept an array as well.
  if (value.Type.Kind != TCTypeKind::Pointer) {
    error = value.Expression + " is not a pointer";
    return std::nullopt;
  }
  std::optional<TCValue> pointee = ElementOf(program, value, 0, memory, error);
  // ElementOf has named the value "p[0]"; this restores the form "*p".
  if (pointee) pointee->Expression = "*" + value.Expression;
  return pointee;
}

}  // namespace core
