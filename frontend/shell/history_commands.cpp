#include "frontend/shell/history_commands.h"

#include "core/breakpoints/break_point_set.h"
#include "core/history/history_moves.h"
#include "frontend/listing_window/listing_view.h"
#include "frontend/listing_window/listing_window.h"
#include "frontend/run_status/run_status_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/error_beep.h"
#include "mcs51/hex_text.h"
#include "target/target.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/message_box.h"
#include "ui/view.h"

namespace frontend {

namespace {

void Broadcast(ui::TCommand command, void* info = nullptr) {
  ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, command, info);
}

TListingView* ListingOf(ui::TView* active) {
  auto* window = dynamic_cast<TListingWindow*>(active);
  return window != nullptr && window->Viewer->HasLines() ? window->Viewer : nullptr;
}

// The lines a step back goes by; null: by one instruction.
const core::TLineIndex* StepLines(const TListingView* listing) {
  if (listing == nullptr) return nullptr;
  if (listing->Kind != TListingKind::CSource) return &listing->ListingIndex;
  return listing->Program ? &listing->Program->Lines : nullptr;
}

// The debugger's one break point, the line BreakText names.
core::TBreakPointSet BreakLine() {
  core::TBreakPointSet points;
  TargetPtr->SetBreakPoint();
  if (TargetPtr->BreakAddr != 0) points.Set(TargetPtr->BreakAddr);
  return points;
}

// A C source window shows the line whose code holds the address, also
// where no line begins there (a move back to a call, to a break point
// inside a line): its last start at or below the address.
bool ShowInListing(TListingView& listing) {
  if (listing.GotoAddress(StartText)) return true;
  if (listing.Kind != TListingKind::CSource || !listing.Program) return false;
  const core::TSourceLine* line = listing.Program->Lines.LineHolding(TargetPtr->PC);
  if (line == nullptr || line->File != listing.RecordedName) return false;
  std::optional<std::uint16_t> start;
  for (const std::uint16_t address : listing.Program->Lines.AddressesOf(line->File, line->Line))
    if (address <= TargetPtr->PC) start = address;
  return start && listing.GotoAddress(mcs51::HexWordText(*start));
}

}  // namespace

bool THistoryCommands::IsMoveBack(ui::TCommand command) {
  return command == cmStepBack || command == cmRunBack || command == cmStepOutBack;
}

std::optional<StopEvent> THistoryCommands::Move(ui::TCommand command, ui::TView* active) {
  const core::TLineIndex noLines;
  const core::TLineIndex* lines = StepLines(ListingOf(active));
  core::TBreakPointSet breakPoints = BreakLine();
  core::THistoryMoves moves(*TargetPtr, history_, lines ? *lines : noLines, breakPoints);
  if (command == cmStepBack) return moves.StepBackLine();
  if (command == cmStepOutBack) return moves.StepOutBack();
  // Run back from the start of the record finds nothing to go back to.
  if (history_.Position() <= history_.Oldest()) return std::nullopt;
  return moves.RunBack();
}

void THistoryCommands::Show(const std::optional<StopEvent>& stop, ui::TView* active) {
  if (!stop) {
    if (!TellOfCut()) Beep();
    return;
  }
  TargetPtr->Flags = 0;
  TListingView* listing = ListingOf(active);
  if (listing != nullptr && !ShowInListing(*listing)) Broadcast(cmShowStart);
  Broadcast(cmFollowStart, listing);
  Broadcast(cmRefreshAll);
  if (RunStatusPtr != nullptr) RunStatusPtr->DrawView();
  if (ui::TApplication::Running != nullptr) ui::TApplication::Running->RequestRepaint();
  TellOfCut();
}

bool THistoryCommands::TellOfCut() {
  const std::optional<std::string> text = cutNotice_.After(history_);
  if (text) ui::MessageBox("\x03" + *text, ui::mfInformation | ui::mfOKButton);
  return text.has_value();
}

}  // namespace frontend
