#pragma once
// The C type of a variable as SDCC's debug records write it: a chain of
// declarators, then the specifier, then the signedness, for example
//   SC:U         unsigned char        DA4d,SI:U   unsigned int[4]
//   SL:S         long                 DX,SC:U     __xdata unsigned char *
//   STlimits:S   struct limits        DG,SC:U     char * (generic pointer)
//   SB0$1:U      one bit (a __bit, or a bit-field at bit 0)
// Declarators: DA<n>d array, DF function, DG/DC/DX/DD/DI/DP pointer to
// the generic, code, xdata, data, idata or pdata space. Specifiers: SC char,
// SS short, SI int, SL long, SF float, SV void, SX sbit, SB bit-field,
// ST struct (by its tag).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace core {

enum class TCTypeKind { Void, Char, Short, Int, Long, Float, Bit, BitField, Pointer, Array, Struct, Function };

// The space a pointer points into; a generic pointer carries it in its
// third byte.
enum class TPointerSpace { Generic, Code, Xdata, Data, Idata, Pdata };

struct TCType {
  TCTypeKind Kind = TCTypeKind::Void;
  bool Signed = false;
  std::uint32_t Size = 0;          // bytes the value takes
  std::uint32_t Length = 0;        // elements of an array
  TPointerSpace PointerSpace = TPointerSpace::Generic;
  std::uint8_t BitOffset = 0;      // a bit-field's first bit and width
  std::uint8_t BitWidth = 0;
  std::string Tag;                 // a struct's tag, an enum's name
  bool Untyped = false;            // no record gave the type: a byte or a bit is assumed
  // A number or pointer Keil's C51 keeps, high byte first; its generic
  // pointers tag their space as C51 does.
  bool MostSignificantFirst = false;
  std::shared_ptr<const TCType> Inner;  // pointee, element or result

  bool IsInteger() const;
  bool IsScalar() const;  // a number, bit or pointer: one value
};

// The type the chain describes; size is the record's byte count, which
// gives a struct its size and an array's elements theirs. None for a chain
// that does not parse.
std::optional<TCType> ParseTypeChain(std::string_view chain, std::uint32_t size);

// Marks the numbers and pointers of the type, and of what it holds or
// points to, as kept high byte first.
void KeepMostSignificantFirst(TCType& type);

// The bytes of a pointer into space.
std::uint32_t PointerSize(TPointerSpace space);

// As C writes the type: "unsigned char", "long", "struct limits",
// "__xdata unsigned char *", "unsigned int [4]"; an assumed type says so:
// "unsigned char (no type record)".
std::string CTypeName(const TCType& type);

}  // namespace core
