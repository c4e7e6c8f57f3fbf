#pragma once
// What a watch on a C expression shows: where the value lies now in the
// link map's form (D:0008H, I:002AH, X:0001H, B:0021H.1), the expression,
// "= " and the value as C shows it, a register local's registers after it
// ("count= 4 [r7]"). A value that cannot be trusted shows why instead, and
// a text that names nothing at this stop says so.
#include <string>

class TTarget;

namespace core {
class TProgramVariables;
}

namespace frontend {

class TWatchItem;

// program: null when the program's variables are not known.
std::string CWatchText(const TWatchItem& watch, const core::TProgramVariables* program, TTarget& target);

}  // namespace frontend
