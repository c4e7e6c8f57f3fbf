#pragma once
// The enumerations of C sources and the names declared with them. SDCC's
// debug records keep an enum variable as a plain char or int, so the
// names of its values come from the source:
//   enum mode { IDLE, RUNNING = 3, STOPPED };   typedef enum { A, B } kind;
//   enum mode now;   kind k = A;   struct s { enum mode state; };
// This is a scan of the source's tokens, not a C parser: comments, strings
// and preprocessor lines are skipped, values are decimal, hexadecimal or
// earlier constants of the same enumeration, and a declaration is an
// enumeration's tag or typedef name followed by names.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct TCEnum {
  std::string Tag;  // the tag, or the typedef name of an untagged enum
  std::map<std::int64_t, std::string> Names;
};

struct TEnumDeclaration {
  std::string Name;       // the variable or member
  std::string StructTag;  // the struct that holds the member; empty for a variable
  std::string EnumTag;
};

struct TEnumDeclarations {
  std::vector<TCEnum> Enums;
  std::vector<TEnumDeclaration> Declarations;
};

void ScanEnumDeclarations(std::string_view source, TEnumDeclarations& found);

}  // namespace core
