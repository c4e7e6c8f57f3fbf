#pragma once
// Building the modules of a program from a stream of module, scope, symbol
// and line events, as the map's symbol table and the object's debug records
// give them in file order. Events outside a module are dropped; a scope
// ended that was never begun is ignored; what is open at a module's end, or
// at the end, is closed there.
#include <string>
#include <vector>

#include "core/keil/program_symbols.h"

namespace keil {

class ModuleBuilder {
 public:
  void BeginModule(std::string name);
  void EndModule();
  void BeginScope(bool procedure, std::string name);
  void EndScope();
  // Into the innermost open scope, else into the module.
  void AddSymbol(Symbol symbol);
  void AddLine(LineRecord line);
  // After the module's descriptors so far: a second type record numbers on.
  void AddTypes(std::vector<TypeDescriptor> types);
  void SetSourceFile(std::string name);
  std::vector<Module> Finish();

 private:
  std::vector<Module> modules_;
  std::vector<Scope> open_;  // innermost last
  bool inModule_ = false;
};

}  // namespace keil
