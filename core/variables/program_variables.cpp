/*
 * Keeps the program's variables, functions, structs and enumerations, and answers lookups by name
 * and code address. Name lookup finds the function at pc and ranks variables with ReachOf relative
 * to it: Find takes the best rank, LocalsAt only the first. Returned pointers refer to the stored
 * elements, so adding variables or functions later may invalidate them.
 */
#include "core/variables/program_variables.h"

#include <cctype>

namespace core {

namespace {

// Where a name is found, best first.
enum class TReach { LocalHere, FileHere, Global, Elsewhere, None };

// Find compares the results with <, so the order of TReach is the lookup order. Where pc lies in
// no function, here is null and only globals are in reach.
TReach ReachOf(const TCVariable& variable, const TCFunctionScope* here) {
  switch (variable.Scope) {
    case TCScope::Local:
      return here && variable.Function == here->Name && (here->Module.empty() || variable.Module == here->Module)
                 ? TReach::LocalHere
                 : TReach::Elsewhere;
    case TCScope::File: return here && variable.Module == here->Module ? TReach::FileHere : TReach::Elsewhere;
    case TCScope::Global: return TReach::Global;
  }
  return TReach::None;
}

void NameEnum(TCType& type, const std::string& tag) {
  if (type.Kind == TCTypeKind::Array && type.Inner) {
    // Inner points to a const type that other types may share, so a changed copy replaces it.
    // Recursion reaches the element of nested arrays.
    TCType element = *type.Inner;
    NameEnum(element, tag);
    type.Inner = std::make_shared<const TCType>(std::move(element));
  } else if (type.Kind == TCTypeKind::Char || type.Kind == TCTypeKind::Int || type.Kind == TCTypeKind::Short) {
    type.Tag = tag;
  }
}

}  // namespace

bool IsCompilerTemporary(const std::string& name) {
  if (name.size() < 5 || name.compare(0, 4, "sloc") != 0) return false;
  for (std::size_t i = 4; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

void TProgramVariables::AddVariable(TCVariable variable) {
  if (IsCompilerTemporary(variable.Name)) return;
  variables_.push_back(std::move(variable));
}

void TProgramVariables::AddFunction(TCFunctionScope function) { functions_.push_back(std::move(function)); }

void TProgramVariables::AddStruct(TCStruct type) {
  // Copied out first, so the key does not depend on type, which is moved in the same call. A
  // second struct with the same tag is ignored by emplace.
  std::string tag = type.Tag;
  structs_.emplace(std::move(tag), std::move(type));
}

void TProgramVariables::TakeEnums(const TEnumDeclarations& declarations) {
  for (const TCEnum& found : declarations.Enums) enums_.emplace(found.Tag, found);
  for (const TEnumDeclaration& declaration : declarations.Declarations) {
    if (declaration.StructTag.empty()) {
      // A declaration carries no function or file, so the name alone selects; NameEnum then leaves
      // types other than char, short and int untouched.
      for (TCVariable& variable : variables_)
        if (variable.Name == declaration.Name) NameEnum(variable.Type, declaration.EnumTag);
      continue;
    }
    const auto found = structs_.find(declaration.StructTag);
    if (found == structs_.end()) continue;
    for (TCMember& member : found->second.Members)
      if (member.Name == declaration.Name) NameEnum(member.Type, declaration.EnumTag);
  }
}

const TCFunctionScope* TProgramVariables::FunctionAt(std::uint16_t address) const {
  // End is inclusive: with 100h to 11Fh, 11Fh belongs to the function and 120h does not.
  for (const TCFunctionScope& function : functions_)
    if (function.Start <= address && address <= function.End) return &function;
  return nullptr;
}

const TCStruct* TProgramVariables::Struct(std::string_view tag) const {
  const auto found = structs_.find(tag);
  return found == structs_.end() ? nullptr : &found->second;
}

const TCEnum* TProgramVariables::Enum(std::string_view tag) const {
  const auto found = enums_.find(tag);
  return found == enums_.end() ? nullptr : &found->second;
}

const TCVariable* TProgramVariables::Find(std::string_view name, std::uint16_t pc) const {
  const TCFunctionScope* here = FunctionAt(pc);
  const TCVariable* best = nullptr;
  TReach bestReach = TReach::None;
  for (const TCVariable& variable : variables_) {
    if (variable.Name != name) continue;
    const TReach reach = ReachOf(variable, here);
    // Strictly better only, so among equals the first added stays. With a global i and a local i
    // of main, pc in main gives the local; elsewhere the global beats main's local.
    if (reach < bestReach) {
      best = &variable;
      bestReach = reach;
    }
  }
  return best;
}

std::vector<const TCVariable*> TProgramVariables::LocalsAt(std::uint16_t pc) const {
  std::vector<const TCVariable*> locals;
  const TCFunctionScope* here = FunctionAt(pc);
  for (const TCVariable& variable : variables_)
    if (ReachOf(variable, here) == TReach::LocalHere) locals.push_back(&variable);
  return locals;
}

}  // namespace core
