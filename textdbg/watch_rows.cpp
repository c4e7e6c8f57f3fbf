/*
 * Pins occurrences to the bottom rows of the text window, taking their rows from the listing.
 * ListingRows moves opposite to the number of watches, so each change redraws the listing first,
 * then the current statement, then whatever watches remain.
 */
#include "textdbg/watch_rows.h"

#include "textdbg/listing_words.h"
#include "textdbg/value_format.h"

namespace textdbg {

void WatchRows::AddWatch() {
  DebuggerView& view = context_.view();
  if (view.CurrentOccurrence == nullptr || static_cast<int>(view.Watches.size()) >= kMaxWatches)
    return TarvikBeep();
  view.Watches.push_back(TWatch{view.CurrentOccurrence, view.DisplayType});
  --view.ListingRows;
  // The row just given up may have held the current statement, so scroll before drawing.
  context_.screen.ScrollToCurrent();
  context_.screen.DrawListing();
  zoom_.ShowCurrent();
  DrawWatches();
}

void WatchRows::DeleteWatch() {
  DebuggerView& view = context_.view();
  if (view.Watches.empty()) return TarvikBeep();
  view.Watches.pop_back();
  ++view.ListingRows;
  context_.screen.DrawListing();
  zoom_.ShowCurrent();
  DrawWatches();
}

void WatchRows::ResetWatches() {
  DebuggerView& view = context_.view();
  if (view.Watches.empty()) return TarvikBeep();
  // Gives back the rows of all watches at once; none is left to draw afterwards.
  view.ListingRows = kAllListingRows;
  view.Watches.clear();
  context_.screen.ScrollToCurrent();
  context_.screen.DrawListing();
  zoom_.ShowCurrent();
}

void WatchRows::DrawWatches() {
  DebuggerView& view = context_.view();
  TarvikSession& session = context_.session;
  // With three watches the newest lands on row kAllListingRows - 1 and the oldest on
  // kAllListingRows + 1.
  int row = view.ListingRows + 2;
  for (auto watch = view.Watches.rbegin(); watch != view.Watches.rend() && row <= kTextWindowRows;
       ++watch, ++row) {
    const TVariable& variable = session.tables.Variable(watch->Occurrence->VarIndex);
    const std::string head = WordAt(variable.Description, 1) + " = ";
    std::string text =
        head + FormatValue(watch->Occurrence, kScreenColumns - static_cast<int>(head.size()),
                           watch->DisplayType, session.tables, session.simulator.core.memory)
                   .text;
    // The blanks wipe out the tail of a longer earlier value.
    text.resize(kScreenColumns, ' ');
    context_.screen.WriteWindow(row, 1, text, context_.screen[Colour::Watch]);
  }
}

}  // namespace textdbg
