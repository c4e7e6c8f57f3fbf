/*
 * Linear lookups over the statement list that return pointers into the list itself, or nullptr, so
 * a result is good only while the list's elements stay in place.
 */
#include "textdbg/statement_navigation.h"

#include <algorithm>

namespace textdbg {
namespace {

// Matches by object identity, not by contents: a copy of a record, or nullptr, is not found.
StatementList::const_iterator Find(const StatementList& statements, const TStatement* statement) {
  return std::find_if(statements.begin(), statements.end(),
                      [statement](const TStatement& s) { return &s == statement; });
}

}  // namespace

const TStatement* NextStatement(const StatementList& statements, const TStatement* statement) {
  auto at = Find(statements, statement);
  // The end is tested before the step, since an end iterator must not be advanced.
  if (at == statements.end() || ++at == statements.end()) return nullptr;
  return &*at;
}

const TStatement* PreviousStatement(const StatementList& statements, const TStatement* statement) {
  auto at = Find(statements, statement);
  if (at == statements.end() || at == statements.begin()) return nullptr;
  return &*--at;
}

const TOccurrence* FirstOccurrence(const TStatement& statement) {
  return statement.Occurrences.empty() ? nullptr : &statement.Occurrences.front();
}

const TOccurrence* LastOccurrence(const TStatement& statement) {
  return statement.Occurrences.empty() ? nullptr : &statement.Occurrences.back();
}

const TStatement* StatementAt(const StatementList& statements, std::string_view address) {
  for (const TStatement& statement : statements)
    if (statement.Address == address) return &statement;
  return nullptr;
}

const TStatement* StatementFromLine(const StatementList& statements, int line) {
  for (const TStatement& statement : statements)
    if (statement.FirstLine >= line) return &statement;
  return statements.empty() ? nullptr : &statements.back();
}

}  // namespace textdbg
