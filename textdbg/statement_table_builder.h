#pragma once
// The statement list: one record per line-number entry of the module in the
// map, with the statement's code address and its extent in the listing; and
// the map symbol lines the variables are looked up in.
#include <string>

#include "textdbg/module_tables.h"
#include "textdbg/text_file_lines.h"

namespace textdbg {

// Word 3 of listing line 1, upper-cased, without "$", at most 32 characters.
std::string ModuleNameOf(const ModuleTables& tables);

// Fills Statements and MapSymbolLines from the map's lines. Ends the program
// through Terminate when a statement's extent runs past the source lines,
// when the map lacks the module, its line numbers or its end, or when more
// than 630 symbol lines would be kept.
void BuildStatementTable(const TextLines& map, const std::string& mapName, ModuleTables& tables);

// Opens the map by its DOS name and builds the table as above.
void BuildStatementTableFromFile(const std::string& mapName, ModuleTables& tables);

}  // namespace textdbg
