#include "dap/session/variable_scope.h"

namespace dap {

int VariableHandles::Add(std::unique_ptr<VariableScope> scope) {
  scopes_.push_back(std::move(scope));
  return static_cast<int>(scopes_.size());
}

VariableScope* VariableHandles::Find(long long handle) const {
  if (handle < 1 || handle > static_cast<long long>(scopes_.size())) return nullptr;
  return scopes_[static_cast<std::size_t>(handle - 1)].get();
}

}  // namespace dap
