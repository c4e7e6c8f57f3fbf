#pragma once
// A container of variables the client can open: a scope, a register with
// flags, a C structure. The session keeps the containers of the present
// stop under numbers (VariableHandles) that the client's variables and
// setVariable requests name.
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "target/target.h"

namespace dap {

class VariableHandles;

class VariableScope {
 public:
  virtual ~VariableScope() = default;
  // The DAP Variable objects of the container; a child container gets a
  // handle of its own.
  virtual nlohmann::json Variables(TTarget& target, VariableHandles& handles) = 0;
  // Writes the named variable from the user's text and answers its new
  // value as a setVariable body. Throws RequestError when it cannot.
  virtual nlohmann::json Set(TTarget& target, std::string_view name, std::string_view value) = 0;
};

class VariableHandles {
 public:
  // Numbers from 1 up, in the order the containers are added.
  int Add(std::unique_ptr<VariableScope> scope);
  // Null for a number that names no container (any more).
  VariableScope* Find(long long handle) const;
  // Forgets every container: the target ran.
  void Clear() { scopes_.clear(); }

 private:
  std::vector<std::unique_ptr<VariableScope>> scopes_;
};

}  // namespace dap
