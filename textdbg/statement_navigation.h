#pragma once
// Neighbours in the statement list and the first and last occurrence of a
// statement.
#include "textdbg/module_tables.h"

namespace textdbg {

// Nullptr at either end of the list.
const TStatement* NextStatement(const StatementList& statements, const TStatement* statement);
const TStatement* PreviousStatement(const StatementList& statements, const TStatement* statement);

const TOccurrence* FirstOccurrence(const TStatement& statement);
const TOccurrence* LastOccurrence(const TStatement& statement);

// The first statement, from the start of the list, whose code address is
// the text; nullptr when none is.
const TStatement* StatementAt(const StatementList& statements, std::string_view address);

// The first statement whose first line is at least the line; the last one
// when none is.
const TStatement* StatementFromLine(const StatementList& statements, int line);

}  // namespace textdbg
