#pragma once
// The data symbols of a C module Keil's tools built as the program's
// variables: its publics as globals, its other symbols as statics of its
// file, the symbols of a procedure and its blocks as that function's
// locals. Only data, idata, xdata and bit symbols are variables. The
// object's symbols have the types their type index gives
// (keil_type_chains.h), numbers and pointers most significant byte first as
// C51 keeps them; of a symbol without one, and of every symbol of the map,
// a byte or a bit is all that is known.
#include <string>
#include <vector>

#include "core/keil/keil_type_chains.h"
#include "core/keil/program_symbols.h"
#include "core/program/debug_records.h"

namespace keil {

// The module's symbols outside its procedures; file is its source file.
void AddModuleVariables(const Module& module, const std::string& file, std::vector<core::TCSymbol>& symbols);

// The data symbols of an assembler module, its publics and its own, as
// globals (of no type but a byte or a bit): one the same as a global
// already there (the SFRs each module declares) is taken once.
void AddAssemblerVariables(const Module& module, std::vector<core::TCSymbol>& symbols);

// The locals of the procedure (its blocks' included) of the function of
// that name in file.
void AddLocalVariables(const Scope& procedure, const TypeChains& types, const std::string& file,
                       const std::string& function, std::vector<core::TCSymbol>& symbols);

}  // namespace keil
