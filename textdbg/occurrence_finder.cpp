/*
 * Links variables to the places in the source that name them. For each variable, FindOccurrences
 * takes the name from its cross-reference entry and the statement numbers from the lines below it,
 * and FindInStatement then searches those statements and records each hit. The search works by
 * blanking: a found name is wiped from the listing lines, so the next search finds the following
 * one.
 */
#include "textdbg/occurrence_finder.h"

#include <algorithm>
#include <optional>

#include "mcs51/upper_case.h"
#include "textdbg/listing_words.h"
#include "textdbg/plm_listing_reader.h"

namespace textdbg {
namespace {

constexpr std::size_t kEntryTextColumn = 22;

TStatement* StatementNumbered(StatementList& statements, long number) {
  const auto found = std::find_if(statements.begin(), statements.end(),
                                  [&](const TStatement& s) { return s.Number == number; });
  return found == statements.end() ? nullptr : &*found;
}

// The statement's text on one of its lines, with what lies outside the
// statement blanked.
std::string StatementTextOn(const ModuleTables& tables, const TStatement& statement, int line) {
  std::string text = mcs51::UpperCase(tables.ProgramText(line));
  if (line == statement.FirstLine && statement.StartCol > 1)
    text = BlankedPrefix(text, statement.StartCol - 1u);
  // EndCol itself is blanked too: with StartCol 5 and EndCol 9 on one line, columns 5 to 8 remain.
  if (line == statement.LastLine && statement.EndCol >= 1 && statement.EndCol <= text.size())
    std::fill(text.begin() + (statement.EndCol - 1), text.end(), ' ');
  return text;
}

std::optional<TOccurrence> FirstHit(const ModuleTables& tables, const TStatement& statement,
                                    const std::string& name) {
  for (int line = statement.FirstLine; line <= statement.LastLine; ++line) {
    const std::string text = StatementTextOn(tables, statement, line);
    for (const ListingWord& word : WordsOf(text)) {
      if (word.text[0] != name[0] || WithoutDollars(word.text) != name) continue;
      TOccurrence hit;
      hit.Line = static_cast<std::int16_t>(line);
      hit.Col = static_cast<std::uint8_t>(word.column);
      // The length is that of the word as written, dollars included, so the whole spelling is
      // blanked and none of it is left to match again.
      hit.Len = static_cast<std::uint8_t>(word.text.size());
      return hit;
    }
  }
  return std::nullopt;
}

void FindInStatement(ModuleTables& tables, TStatement& statement, const std::string& name,
                     int variable) {
  if (statement.FirstLine < 1 || statement.LastLine > tables.LineCount) return;
  // FirstHit starts from the statement's first line each time, so the blanking below is what makes
  // this loop advance and end. A statement number listed twice therefore adds no occurrence twice.
  while (auto hit = FirstHit(tables, statement, name)) {
    hit->VarIndex = static_cast<std::int16_t>(variable);
    std::string& line = tables.Line(hit->Line);
    std::fill_n(line.begin() + (hit->Col - 1), hit->Len, ' ');
    statement.Occurrences.push_back(*hit);
  }
}

}  // namespace

void FindOccurrences(ModuleTables& tables) {
  for (int v = 1; v <= static_cast<int>(tables.Variables.size()); ++v) {
    // ZoomIndex must still hold the entry's listing line here, so this has to run before it
    // becomes an array element.
    const int entry = tables.Variable(v).ZoomIndex;
    const std::string name = FirstWordFrom(tables.Line(entry), kEntryTextColumn);
    if (name.empty()) continue;
    for (int i = entry + 1; i <= tables.ListingEnd && !IsEntryLine(tables.Line(i)); ++i) {
      for (const ListingWord& word : WordsOf(tables.Line(i))) {
        TStatement* statement = StatementNumbered(tables.Statements, DecimalValue(word.text));
        if (statement) FindInStatement(tables, *statement, name, v);
      }
    }
  }
}

}  // namespace textdbg
