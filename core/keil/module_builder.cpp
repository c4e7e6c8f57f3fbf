/*
 * Nests a flat stream of events. Open scopes wait on the stack open_ and are filed in their
 * parent, or in the module, when they end. While inModule_ is set, the last element of modules_
 * takes the data.
 */
#include "core/keil/module_builder.h"

#include <iterator>

namespace keil {

void ModuleBuilder::BeginModule(std::string name) {
  // Open scopes must be filed while modules_.back() is still the module they belong to.
  EndModule();
  Module module;
  module.name = std::move(name);
  modules_.push_back(std::move(module));
  inModule_ = true;
}

void ModuleBuilder::EndModule() {
  while (!open_.empty()) EndScope();
  inModule_ = false;
}

void ModuleBuilder::BeginScope(bool procedure, std::string name) {
  if (!inModule_) return;
  Scope scope;
  scope.procedure = procedure;
  scope.name = std::move(name);
  // An index, not an address: a scope begun after 3 line records and ended after 5 covers [3, 5).
  scope.firstLine = modules_.back().lines.size();
  open_.push_back(std::move(scope));
}

void ModuleBuilder::EndScope() {
  if (open_.empty()) return;
  Module& module = modules_.back();
  Scope scope = std::move(open_.back());
  // Popped before the choice below, so that open_.back() is then the parent.
  open_.pop_back();
  scope.endLine = module.lines.size();
  (open_.empty() ? module.scopes : open_.back().inner).push_back(std::move(scope));
}

void ModuleBuilder::AddSymbol(Symbol symbol) {
  if (!inModule_) return;
  (open_.empty() ? modules_.back().symbols : open_.back().locals).push_back(std::move(symbol));
}

void ModuleBuilder::AddLine(LineRecord line) {
  if (inModule_) modules_.back().lines.push_back(line);
}

void ModuleBuilder::AddTypes(std::vector<TypeDescriptor> types) {
  if (!inModule_) return;
  std::vector<TypeDescriptor>& own = modules_.back().types;
  own.insert(own.end(), std::make_move_iterator(types.begin()), std::make_move_iterator(types.end()));
}

void ModuleBuilder::SetSourceFile(std::string name) {
  if (inModule_) modules_.back().sourceFile = std::move(name);
}

std::vector<Module> ModuleBuilder::Finish() {
  EndModule();
  return std::move(modules_);
}

}  // namespace keil
