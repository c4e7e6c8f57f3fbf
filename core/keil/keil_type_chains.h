#pragma once
// The C types of a module Keil's compiler built, as the type chains and
// struct records of the program's variables read them (core/variables):
// an object's type index, plain (1 bit, 2-7 char, int and long, 8, 9 and
// 0Ch float, 0Bh void) or one of the module's descriptors, as its chain and
// byte count; the module's structs and unions as struct records. Arrays
// hold their elements, structs their members, pointers point to their
// target: generic, or into the space their descriptor names. A typedef
// is the type it names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/keil/program_symbols.h"

namespace keil {

struct TypeChain {
  std::string chain;  // e.g. "DA4d,SI:U"
  std::uint32_t size = 0;
};

class TypeChains {
 public:
  explicit TypeChains(const Module& module) : module_(module) {}

  // None for index 0 (no type), a code label, an index no descriptor gives,
  // or one that leads round in a circle.
  std::optional<TypeChain> Of(std::uint16_t index) const;

  // The records of the module's structs ("Ftest.c$point[...]"), file the
  // module's source file. A struct without a tag is named after the
  // module and its index: __TEST_22.
  std::vector<std::string> StructRecords(const std::string& file) const;

 private:
  std::optional<TypeChain> Chain(std::uint16_t index, int depth) const;
  std::optional<TypeChain> DescribedChain(const TypeDescriptor& type, std::uint16_t index, int depth) const;
  std::optional<TypeChain> ArrayChain(const TypeDescriptor& type, int depth) const;
  std::optional<TypeChain> PointerChain(const TypeDescriptor& type, int depth) const;
  std::string StructTag(const TypeDescriptor& type, std::uint16_t index) const;
  std::string MemberRecord(const ListItem& member) const;
  const TypeDescriptor* Descriptor(std::uint16_t index) const;

  const Module& module_;
};

}  // namespace keil
