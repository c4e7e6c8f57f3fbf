#pragma once
// A struct type of SDCC's debug records: its tag and its members with their
// offsets and types, from a type record such as
//   T:Ffw$limits[({0}S:S$min$0_0$0({1}SC:U),Z,0,0)({1}S:S$max$0_0$0({2}SI:S),Z,0,0)]
// (the text after "T:"): scope and tag, then per member its byte offset in
// braces and a symbol record of its name and type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/variables/c_type.h"

namespace core {

struct TCMember {
  std::string Name;
  std::uint32_t Offset = 0;
  TCType Type;
};

struct TCStruct {
  std::string Tag;
  std::vector<TCMember> Members;
  std::uint32_t Size() const;  // to the end of the member that ends last
};

std::optional<TCStruct> ParseStructRecord(std::string_view record);

}  // namespace core
