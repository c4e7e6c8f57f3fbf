/*
 * Shows C variables as a tree that is worked out one level at a time. A single scope class serves
 * locals, globals, lone values and the insides of structs, arrays and pointers; they differ only
 * in the function that produces their list of named values. That function runs again for each
 * listing or write, with the memory of that moment. Opening a variable calls the child scope
 * registered for it in the handles, which lists the next level in the same way.
 */
#include "dap/session/c_variable_scopes.h"

#include <string>
#include <vector>

#include "core/variables/c_value.h"
#include "core/variables/target_memory.h"
#include "core/variables/value_text.h"
#include "core/variables/value_writer.h"
#include "core/variables/variable_place.h"
#include "dap/protocol/request_dispatcher.h"

namespace dap {
namespace {

using nlohmann::json;

// Elements of an array shown at most; the rest are reached by evaluate.
constexpr std::uint32_t kShownElements = 256;

struct NamedValue {
  std::string name;
  core::TCValue value;
};

using ValueList = std::function<std::vector<NamedValue>(core::TMemoryAccess& memory)>;

// Holds the program by reference, as do the functions that fill values_, so the program's
// variables must outlive every scope and every handle made from them.
class CValueScope final : public VariableScope {
 public:
  CValueScope(const core::TProgramVariables& program, ValueList values)
      : program_(program), values_(std::move(values)) {}

  json Variables(TTarget& target, VariableHandles& handles) override {
    core::TTargetMemory memory(target);
    json variables = json::array();
    for (const NamedValue& named : values_(memory)) variables.push_back(Variable(named, memory, handles));
    return variables;
  }

  // Finds the variable by listing the scope again, so a write uses a place worked out now, not one
  // remembered from an earlier listing. If two entries share a name, the first one is written.
  json Set(TTarget& target, std::string_view name, std::string_view text) override {
    core::TTargetMemory memory(target);
    for (const NamedValue& named : values_(memory)) {
      if (named.name != name) continue;
      // WriteValue reports failure as a text and success as an empty one. The RequestError becomes
      // the error response of the request when thrown under the dispatcher.
      if (const std::string problem = core::WriteValue(program_, named.value, text, memory); !problem.empty())
        throw RequestError(problem);
      // The answer is formed from the value's place after the write, not echoed from the client's
      // text, so it can differ from what was typed.
      return {{"value", core::ValueText(program_, named.value, memory)},
              {"type", core::CTypeName(named.value.Type)}};
    }
    throw RequestError("no variable \"" + std::string(name) + "\" here");
  }

 private:
  json Variable(const NamedValue& named, core::TMemoryAccess& memory, VariableHandles& handles) const {
    const core::TCValue& value = named.value;
    // A variablesReference of 0 tells the client that there is nothing to open; it is replaced
    // below for values with parts.
    json variable = {{"name", named.name},
                     {"value", core::ValueText(program_, value, memory)},
                     {"type", core::CTypeName(value.Type)},
                     {"evaluateName", value.Expression},
                     {"variablesReference", 0}};
    // A memory reference names one starting address, so a bit, or a value whose bytes are
    // scattered, gets none.
    if (value.Untrusted.empty() && !value.Place.IsBit && value.Place.Scattered.empty())
      variable["memoryReference"] = core::PlaceText(value.Place);
    // The lambda copies value, because the list it belongs to is gone by the time the client opens
    // the entry. Parts runs only then, so a linked list that points back to itself costs one level
    // per opening instead of endless recursion.
    if (value.Untrusted.empty() && HasParts(value.Type))
      variable["variablesReference"] = handles.Add(std::make_unique<CValueScope>(
          program_, [&program = program_, value](core::TMemoryAccess& access) {
            return Parts(program, value, access);
          }));
    return variable;
  }

  // Void and function pointers stay closed, as they lead to no object that could be listed; so
  // does a pointer whose Inner is not set.
  static bool HasParts(const core::TCType& type) {
    return type.Kind == core::TCTypeKind::Struct || type.Kind == core::TCTypeKind::Array ||
           (type.Kind == core::TCTypeKind::Pointer && type.Inner && type.Inner->Kind != core::TCTypeKind::Void &&
            type.Inner->Kind != core::TCTypeKind::Function);
  }

  // Lists one level below value. A member, element or pointee that cannot be worked out is left
  // out, so one bad part does not spoil the rest.
  static std::vector<NamedValue> Parts(const core::TProgramVariables& program, const core::TCValue& value,
                                       core::TMemoryAccess& memory) {
    std::vector<NamedValue> parts;
    std::string error;
    if (value.Type.Kind == core::TCTypeKind::Struct) {
      if (const core::TCStruct* type = program.Struct(value.Type.Tag))
        for (const core::TCMember& member : type->Members)
          if (auto part = core::MemberOf(program, value, member.Name, error)) parts.push_back({member.Name, *part});
    } else if (value.Type.Kind == core::TCTypeKind::Array) {
      // An array of 1000 elements lists [0] to [255]; a shorter one stops at its own length.
      for (std::uint32_t i = 0; i < std::min(value.Type.Length, kShownElements); ++i)
        if (auto part = core::ElementOf(program, value, i, memory, error))
          parts.push_back({"[" + std::to_string(i) + "]", *part});
    } else if (auto pointee = core::PointeeOf(program, value, memory, error)) {
      // The single child is named after the expression: a pointer p opens to "*p".
      parts.push_back({"*" + value.Expression, *pointee});
    }
    return parts;
  }

  const core::TProgramVariables& program_;
  ValueList values_;
};

}  // namespace

std::unique_ptr<VariableScope> MakeLocalsScope(const core::TProgramVariables& program, std::uint16_t pc) {
  // The pc is fixed when the scope is made, while memory is supplied at each listing; a scope for
  // another pc has to be made anew.
  return std::make_unique<CValueScope>(program, [&program, pc](core::TMemoryAccess& memory) {
    std::vector<NamedValue> values;
    for (const core::TCVariable* local : program.LocalsAt(pc))
      values.push_back({local->Name, core::PlaceVariable(program, *local, pc, memory)});
    return values;
  });
}

std::unique_ptr<VariableScope> MakeGlobalsScope(const core::TProgramVariables& program, std::uint16_t pc) {
  return std::make_unique<CValueScope>(program, [&program, pc](core::TMemoryAccess& memory) {
    std::vector<NamedValue> values;
    // Everything not local is listed, whatever the pc, which is only passed on for placing the
    // variable.
    for (const core::TCVariable& variable : program.Variables())
      if (variable.Scope != core::TCScope::Local)
        values.push_back({variable.Name, core::PlaceVariable(program, variable, pc, memory)});
    return values;
  });
}

}  // namespace dap

namespace dap {

std::unique_ptr<VariableScope> MakeValueScope(const core::TProgramVariables& program, std::string name,
                                              core::TCValue value) {
  // The lambda keeps its own name and value and returns copies, so the scope can be listed or set
  // repeatedly.
  return std::make_unique<CValueScope>(
      program, [name = std::move(name), value = std::move(value)](core::TMemoryAccess&) {
        return std::vector<NamedValue>{{name, value}};
      });
}

}  // namespace dap
