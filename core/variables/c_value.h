#pragma once
// A C value as the debugger reaches it at a stop: an expression, its type
// and the place of its bytes now, or why its bytes cannot be trusted. SDCC
// keeps numbers least significant byte first, Keil's C51 most significant
// byte first (the type says which); a generic
// pointer adds a third byte that says the space it points into.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/variables/c_type.h"
#include "core/variables/memory_access.h"

namespace core {

class TProgramVariables;

struct TCPlace {
  TSpace Space = TSpace::Direct;
  std::uint16_t Address = 0;
  bool IsBit = false;  // Address is a bit address, the value one bit
  // The direct addresses of the bytes, when they do not follow one
  // another (registers); empty otherwise.
  std::vector<std::uint16_t> Scattered;
};

struct TCValue {
  std::string Expression;
  TCType Type;
  TCPlace Place;
  std::string Registers;  // "r4", "r5,r6": a register local read inside its function
  std::string Untrusted;  // why no value can be shown; empty when one can
};

// The bytes of a type, struct definitions included.
std::uint32_t SizeOf(const TProgramVariables& program, const TCType& type);

// The value's bytes, least significant first, whatever order memory holds
// them in; a bit reads as one
// byte 0 or 1.
std::vector<std::uint8_t> ReadBytes(const TCValue& value, TMemoryAccess& memory);
void WriteBytes(const TCValue& value, const std::vector<std::uint8_t>& bytes, TMemoryAccess& memory);

// An integer, bit, enum or pointer value as a number (a generic pointer
// without its space byte); none for other types.
std::optional<std::int64_t> IntegerOf(const TCValue& value, TMemoryAccess& memory);

// The parts of a value: a struct's member, an array's or pointer's element,
// what a pointer points to. None, with the reason in error, where the value
// has no such part.
std::optional<TCValue> MemberOf(const TProgramVariables& program, const TCValue& value, const std::string& member,
                                std::string& error);
std::optional<TCValue> ElementOf(const TProgramVariables& program, const TCValue& value, std::int64_t index,
                                 TMemoryAccess& memory, std::string& error);
std::optional<TCValue> PointeeOf(const TProgramVariables& program, const TCValue& value, TMemoryAccess& memory,
                                 std::string& error);

// Where a pointer value points: its space and address; the generic
// pointer's third byte chooses the space (80h code, 40h internal RAM, 60h
// paged and 00h external RAM; C51's: FFh code, 00h internal RAM, FEh
// paged, 01h external RAM).
TCPlace PointerTarget(const TCValue& pointer, TMemoryAccess& memory);

}  // namespace core
