#pragma once
// The C variables of a program: its globals, file statics and locals with
// their types and places, the scopes of its functions, its struct types,
// and its enumerations. A front end fills it once from the program's debug
// records; lookups then answer by name and by code address.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/variables/c_struct.h"
#include "core/variables/c_variable.h"
#include "core/variables/enum_declarations.h"

namespace core {

class TProgramVariables {
 public:
  // Compiler temporaries are not taken.
  void AddVariable(TCVariable variable);
  void AddFunction(TCFunctionScope function);
  void AddStruct(TCStruct type);
  // Gives the enumerations' names to the variables and members declared
  // with them (call after the variables and structs are in).
  void TakeEnums(const TEnumDeclarations& declarations);

  const std::vector<TCVariable>& Variables() const { return variables_; }
  const std::vector<TCFunctionScope>& Functions() const { return functions_; }

  // The function whose code holds address.
  const TCFunctionScope* FunctionAt(std::uint16_t address) const;
  const TCStruct* Struct(std::string_view tag) const;
  const TCEnum* Enum(std::string_view tag) const;
  // The variable a C name means at pc: a local of the function there, a
  // static of its file, a global; then, for a name no scope there has, a
  // local of another function or a static of another file (whose value the
  // caller shows as out of scope).
  const TCVariable* Find(std::string_view name, std::uint16_t pc) const;
  // The locals of the function at pc.
  std::vector<const TCVariable*> LocalsAt(std::uint16_t pc) const;

 private:
  std::vector<TCVariable> variables_;
  std::vector<TCFunctionScope> functions_;
  std::map<std::string, TCStruct, std::less<>> structs_;
  std::map<std::string, TCEnum, std::less<>> enums_;
};

}  // namespace core
