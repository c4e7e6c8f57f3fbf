#include "frontend/listing_window/listing_view.h"

#include <algorithm>

#include "core/program/listing_line_places.h"
#include "core/program/listings/address_resolver.h"
#include "core/program/listings/c_source_lines.h"
#include "core/program/listings/intel_listing_reader.h"
#include "core/program/listings/keil_c_listing.h"
#include "core/program/listings/keil_code_listing.h"
#include "core/program/listings/operand_analyser.h"
#include "core/program/recorded_file_name.h"
#include "core/program/symbols/module_symbols.h"
#include "core/run/c_line_steps.h"
#include "core/run/run_commands.h"
#include "frontend/listing/value_entry.h"
#include "frontend/listing_window/listing_file.h"
#include "frontend/listing_window/listing_row.h"
#include "frontend/listing_window/listing_texts.h"
#include "frontend/listing_window/text_search.h"
#include "frontend/listing_window/value_text.h"
#include "frontend/run_status/run_status_view.h"
#include "frontend/shared_by_windows/command_codes.h"
#include "frontend/shared_by_windows/debugger_globals.h"
#include "frontend/shared_by_windows/desktop_type_ids.h"
#include "frontend/shared_by_windows/error_beep.h"
#include "frontend/shared_by_windows/program_owner.h"
#include "frontend/watches/add_watch_dialog.h"
#include "mcs51/hex_text.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/input_line.h"
#include "ui/message_box.h"
#include "ui/status_line.h"

namespace frontend {

namespace {

constexpr int kScrollColumns = 128;
constexpr std::size_t kMaxFileName = 79;

void Broadcast(ui::TCommand command) {
  ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, command, nullptr);
}

// Asks the listing windows whether one of them holds the start line; the
// one that does makes it its cursor line and becomes the active window.
// Asked after every step, also where no window shows the steps: a terminal
// resized meanwhile is laid out and drawn first.
bool SomeWindowShowsStart() {
  if (ui::TApplication::Running) ui::TApplication::Running->FollowDisplaySize();
  return ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmShowStart, nullptr) != nullptr;
}

void UpdateStatusLine() {
  if (ui::TApplication::StatusLine) ui::TApplication::StatusLine->Update();
}

void RedrawRunStatus() {
  if (RunStatusPtr) RunStatusPtr->DrawView();
}

// Marks the whole screen for the event loop's next composition.
void Redraw() {
  if (ui::TApplication::Running) ui::TApplication::Running->RequestRepaint();
}

// Shows what is drawn so far at once: while the target runs or pauses
// between steps, no event loop composes the screen.
void PresentNow() {
  if (ui::TApplication::Running) ui::TApplication::Running->PresentNow();
}

void ShowBox(TListingMessage message, std::uint16_t options) {
  ui::MessageBox(ListingMessage(message), options);
}

}  // namespace

TListingView::TListingView(const ui::TRect& bounds, ui::TScrollBar* hScrollBar, ui::TScrollBar* vScrollBar,
                           std::string fileName)
    : ui::TScroller(bounds, hScrollBar, vScrollBar) {
  GrowMode = ui::gfGrowHiX | ui::gfGrowHiY;
  FileName = fileName.substr(0, std::min(fileName.size(), kMaxFileName));
  loaded_ = LoadListing(FileName);
}

TListingView::TListingView(ui::TInStream& in) : ui::TScroller(in) {
  FirstLine = in.ReadWord();
  FileName = in.ReadFixedString(kMaxFileName);
  // The lines and symbols are the listing's and the map's of today; a
  // listing that is gone leaves the view without lines.
  if (in.Ok()) ReadFiles(FileName);
}

std::uint16_t TListingView::StreamTypeId() const { return kListingViewerTypeId; }

void TListingView::Write(ui::TOutStream& out) const {
  ui::TScroller::Write(out);
  out.WriteUnsignedWord(FirstLine);
  out.WriteFixedString(FileName, kMaxFileName);
}

bool TListingView::Valid(ui::TCommand command) { return loaded_ && ui::TScroller::Valid(command); }

// A file of no format the view reads is refused with a box that names the
// formats it does read.
bool TListingView::LoadListing(const std::string& fileName) {
  const std::string name = fileName.substr(0, std::min(fileName.size(), kMaxFileName));
  if (!ReadFiles(name)) {
    ui::MessageBox(ListingMessage(TListingMessage::CannotOpen) + name, ui::mfError | ui::mfOKButton);
    return false;
  }
  if (Kind != TListingKind::Unknown) return true;
  ui::MessageBox(ListingMessage(TListingMessage::NotAListing) + name, ui::mfError | ui::mfOKButton);
  return false;
}

bool TListingView::ReadFiles(const std::string& name) {
  TListingFile source;
  if (ReadListingFile(name, source)) return false;
  FirstLine = 0;
  Symbols = std::make_shared<core::TMapSymbolSets>();
  Program.reset();
  ListingIndex = core::TLineIndex{};
  ListingLines.clear();
  ModuleName.clear();
  RecordedName.clear();
  switch (source.Format) {
    case core::TListingFormat::Intel:
      Kind = TListingKind::Intel;
      TakeListing(ListingText(source));
      break;
    case core::TListingFormat::SdccRelocated:
      Kind = TListingKind::Sdcc;
      ReadRecords(name);
      TakeListing(ListingText(source));
      break;
    case core::TListingFormat::SdccUnrelocated: Kind = TListingKind::NeedsRelocated; break;
    case core::TListingFormat::Other: {
      ReadRecords(name);
      RecordedName = core::RecordedFileName(Records(), name);
      // A C51 listing with its assembly part shows the C lines with their
      // instructions, stepped by instruction.
      if (std::optional<core::TListingText> code =
              RecordedName.empty() ? core::KeilCodeListing(source.Lines, Records()) : std::nullopt) {
        Kind = TListingKind::Intel;
        TakeListing(std::move(*code));
        break;
      }
      // A C51 listing shows its C source, placed as the C file is.
      const std::optional<core::TKeilCListing> keil =
          RecordedName.empty() ? core::KeilCListing(source.Lines, Records()) : std::nullopt;
      if (keil) RecordedName = keil->RecordedName;
      Kind = RecordedName.empty() ? TListingKind::Unknown : TListingKind::CSource;
      if (Kind == TListingKind::CSource) {
        ListingLines = core::CSourceLines(keil ? keil->Lines : source.Lines, RecordedName, Records());
        ReadMap();
      }
      break;
    }
  }
  SetScrollLimit();
  return true;
}

// The lines of a listing get their addresses from code memory and their
// operands, once the map has given the code segments.
void TListingView::TakeListing(core::TListingText listing) {
  ListingLines = std::move(listing.Lines);
  ModuleName = std::move(listing.ModuleName);
  SetScrollLimit();
  ReadMap();
  if (TargetPtr) core::ResolveAddresses(ListingLines, Symbols->CodeSegments, *TargetPtr);
  ListingIndex = core::TLineIndex(
      core::ResolvedListingPlaces(FileName, ListingLines, [](const core::TListingLine& line) -> std::string_view {
        return line.Text;
      }));
  core::AnalyseOperands(ListingLines);
}

// The program model keeps the sets of each module; without one (a view on
// its own) the view reads them itself.
void TListingView::ReadMap() {
  std::error_code error;
  core::TProgramModel* program = RunningProgram();
  Symbols = program ? program->ModuleSymbols(ProgramMapFile, ModuleName, Program, ListingLines, error)
                    : core::ReadModuleSymbols(ProgramMapFile, ModuleName, Records(), ListingLines, error);
  if (error) ui::MessageBox(ListingMessage(TListingMessage::CannotOpen) + ProgramMapFile, ui::mfError | ui::mfOKButton);
}

// The records come from the program model the running debugger keeps.
void TListingView::ReadRecords(const std::string& name) {
  if (core::TProgramModel* program = RunningProgram()) Program = program->RecordsFor(name);
}

const core::TDebugRecords& TListingView::Records() const {
  static const core::TDebugRecords none;
  return Program ? Program->Records : none;
}

void TListingView::SetScrollLimit() {
  SetLimit(kScrollColumns, static_cast<int>(ListingLines.size()) + Size.Y - 1);
}

std::optional<int> TListingView::FindAddress(std::string_view address) const {
  if (Kind == TListingKind::CSource) return FindCLine(address);
  const std::optional<std::uint16_t> value = core::ResolvedLineAddress(address);
  const core::TSourceLine* line = value ? ListingIndex.LineStartingAt(*value) : nullptr;
  if (line == nullptr) return std::nullopt;
  return line->Line - 1;
}

std::optional<int> TListingView::FindCLine(std::string_view address) const {
  const std::uint16_t value = mcs51::HexWord(address);
  if (address != mcs51::HexWordText(value)) return std::nullopt;
  const core::TSourceLine* line = Program ? Program->Lines.LineStartingAt(value) : nullptr;
  if (line == nullptr || line->File != RecordedName || line->Line > static_cast<int>(ListingLines.size()))
    return std::nullopt;
  return line->Line - 1;
}

bool TListingView::GotoAddress(std::string_view address) {
  const std::optional<int> line = FindAddress(address);
  if (!line) return false;
  MoveCursor(*line);
  Broadcast(cmRedrawListing);
  Broadcast(cmUpdateViews);
  return true;
}

void TListingView::BuildValueText(core::TListingLine& line, bool history) {
  if (TargetPtr) frontend::BuildValueText(line, *TargetPtr, history);
}

int TListingView::CursorLine() const {
  return std::clamp(Delta.Y, 0, std::max(0, static_cast<int>(ListingLines.size()) - 1));
}

// The scroll bars repaint as they move, before they tell the view; the
// cursor is moved first, so that no drawing sees the old one (the cursor
// line's values are rebuilt whenever it is drawn).
void TListingView::MoveCursor(int line) {
  Delta = {0, line};
  ScrollTo(0, line);
}

std::uint16_t TListingView::BrowsingHelpCtx() const {
  return Kind == TListingKind::CSource ? hcCSourceWindow : hcListing;
}

bool TListingView::Active() const { return Owner && Owner->GetState(ui::sfActive); }

// ---------------------------------------------------------------- drawing

void TListingView::Draw() {
  if (!HasLines()) {
    DrawWithoutLines();
    return;
  }
  SetScrollLimit();
  const int cursor = CursorLine();
  if (cursor < FirstLine) FirstLine = cursor;
  if (cursor > FirstLine + Size.Y - 1) FirstLine = cursor - Size.Y + 1;
  const std::uint8_t normal = MapColor(1);
  const std::optional<int> startLine = Kind == TListingKind::CSource ? FindCLine(StartText) : std::nullopt;
  for (int row = 0; row < Size.Y; ++row) {
    const int n = FirstLine + row;
    if (n < 0 || n >= static_cast<int>(ListingLines.size())) {
      ui::TDrawBuffer blank(Size.X);
      blank.MoveChar(0, ' ', normal, Size.X);
      WriteLine(0, row, Size.X, 1, blank);
      continue;
    }
    core::TListingLine& line = ListingLines[static_cast<std::size_t>(n)];
    // A C source marks only the line FindAddress gives as the start line.
    const std::string_view start =
        Kind != TListingKind::CSource ? std::string_view(StartText)
        : n == startLine              ? std::string_view(line.Text).substr(0, 4)
                                      : std::string_view{};
    const TRowMarks marks{start, BreakText};
    const TRowKind kind = n == cursor ? TRowKind::Cursor : TRowKind::Other;
    if (kind == TRowKind::Cursor) {
      BuildValueText(line, false);
      if (Active()) FollowCursorAsStopPoint(line);
    }
    const TSourceText sourceText = Kind == TListingKind::CSource ? TSourceText::C : TSourceText::Assembler;
    const TPaintedRow painted = PaintListingRow(line, kind, Active(), marks, Delta.X, Size.X, normal, sourceText);
    WriteLine(0, row, Size.X, 1, painted.cells);
    if (kind == TRowKind::Cursor) PlaceEditLine(row, painted.editColumn, line);
  }
}

void TListingView::DrawWithoutLines() {
  const std::uint8_t normal = MapColor(1);
  ui::TDrawBuffer row(Size.X);
  row.MoveChar(0, ' ', normal, Size.X);
  const TListingMessage message =
      Kind == TListingKind::NeedsRelocated ? TListingMessage::NeedsRelocated : TListingMessage::NotFound;
  row.MoveStr(0, ListingMessage(message), normal);
  WriteLine(0, 0, Size.X, Size.Y, row);
  if (EditLine && !EditLine->GetState(ui::sfSelected)) EditLine->SetText("");
}

// The stop point of the next Run till cursor is always the active window's
// cursor line. The run status view lies in front of the desktop, so the
// repaint under way shows the new text.
void TListingView::FollowCursorAsStopPoint(const core::TListingLine& line) {
  StopText = line.Text.substr(0, std::min<std::size_t>(line.Text.size(), 4));
}

void TListingView::PlaceEditLine(int row, int column, const core::TListingLine& line) {
  if (EditLine == nullptr) return;
  const int left = Origin.X + std::clamp(column, 0, std::max(0, Size.X - 1));
  const int top = Origin.Y + row;
  const ui::TRect bounds(left, top, Origin.X + Size.X, top + 1);
  if (EditLine->GetBounds() != bounds) EditLine->SetBounds(bounds);
  // While the user edits, the typed text is theirs.
  if (EditLine->GetState(ui::sfSelected)) return;
  std::string text = "    ";
  text += line.Values.value_or(std::string{});
  if (EditLine->Text() != text) EditLine->SetText(text);
}

std::string ListingFrameText(const TListingView& view) {
  if (!view.HasLines()) return {};
  return FrameAddressText(view.ListingLines[static_cast<std::size_t>(view.CursorLine())]);
}

// ----------------------------------------------------------------- events

void TListingView::HandleEvent(ui::TEvent& event) {
  if (event.What == ui::evMouseDown) HandleMousePress(event);
  ui::TScroller::HandleEvent(event);
  if (event.What == ui::evBroadcast) {
    HandleBroadcast(event);
  } else if (event.What == ui::evCommand && HasLines()) {
    if (HandleCommand(event.Message.Command, event.Message.InfoPtr)) ClearEvent(event);
  }
}

void TListingView::HandleMousePress(ui::TEvent& event) {
  if (!HasLines() || !ContainsMouse(event)) return;
  const int row = MakeLocal(event.Mouse.Where).Y;
  const int last = static_cast<int>(ListingLines.size()) - 1;
  MoveCursor(std::min(FirstLine + row, last));
}

void TListingView::HandleBroadcast(ui::TEvent& event) {
  switch (event.Message.Command) {
    case cmRefreshAll:
      RefreshVisibleValues();
      DrawView();
      break;
    case cmRedrawListing: DrawView(); break;
    case cmShowStart:
      if (ShowStartHere()) ClearEvent(event);
      break;
    case cmFollowStart:
      if (event.Message.InfoPtr != this) FollowStart();
      break;
    default: break;
  }
}

void TListingView::RefreshVisibleValues() {
  const int end = std::min<int>(FirstLine + Size.Y, static_cast<int>(ListingLines.size()));
  for (int n = std::max<int>(FirstLine, 0); n < end; ++n) {
    core::TListingLine& line = ListingLines[static_cast<std::size_t>(n)];
    if (line.Values) BuildValueText(line, false);
  }
}

bool TListingView::ShowStartHere() {
  const std::optional<int> line = FindAddress(StartText);
  if (!line) return false;
  MoveCursor(*line);
  FirstLine = *line;
  if (Owner) Owner->Select();
  Broadcast(cmRedrawListing);
  Broadcast(cmUpdateViews);
  HelpCtx = BrowsingHelpCtx();
  UpdateStatusLine();
  return true;
}

namespace {

// The commands that work on the cursor line's address; on a non-code line
// they only beep.
bool NeedsCodeLine(ui::TCommand command) {
  return command == cmToggleBreak || command == cmSetStart || command == cmRunToCursor ||
         command == cmRunRefresh;
}

// The commands after which the start line may stand elsewhere.
bool MovesStart(ui::TCommand command) {
  return command == cmStep || command == cmStepOver || command == cmStepOut || command == cmRunToCursor ||
         command == cmRunRefresh || command == cmAnimate || command == cmRunNonStop || command == cmResetCpu ||
         command == cmSetStart;
}

}  // namespace

// True when the command was this view's; the event is then consumed.
bool TListingView::HandleCommand(ui::TCommand command, void* info) {
  core::TListingLine& line = ListingLines[static_cast<std::size_t>(CursorLine())];
  if (command == cmCanEdit) return line.Operands.has_value();
  if (command == cmAccept && info && AcceptValues(*static_cast<const std::string*>(info))) return true;
  if (NeedsCodeLine(command) && !line.IsCode()) {
    Beep();
    FinishCommand();
    return true;
  }
  switch (command) {
    case cmAccept: break;  // refused: the error box has been shown
    case cmClearListing: DropAllValues(); break;
    case cmToggleBreak: ToggleBreak(line); break;
    case cmSetStart:
      StartText = line.Text.substr(0, 4);
      Broadcast(cmRedrawListing);
      break;
    case cmRunToCursor: RunToCursor(line); break;
    case cmRunNonStop: RunNonStop(); break;
    case cmRunRefresh: RunRefresh(line); break;
    case cmStep:
      if (Kind == TListingKind::CSource)
        StepCLine(false);
      else
        Step();
      break;
    case cmStepOver: StepOver(); break;
    case cmStepOut: StepOut(); break;
    case cmAnimate: Animate(); break;
    case cmResetCpu: ResetCpu(); break;
    case cmResetBreak:
      if (TargetPtr) TargetPtr->ClearBreakPoint();
      Broadcast(cmRedrawListing);
      break;
    case cmSearchStart: Broadcast(cmShowStart); break;
    case cmSearchText: SearchText(); break;
    case cmResetClock: CycleCount = 0; break;
    case cmAddWatch: AddWatch(); break;
    default: return false;
  }
  if (MovesStart(command)) ui::TView::Message(ui::TApplication::DeskTop, ui::evBroadcast, cmFollowStart, this);
  FinishCommand();
  return true;
}

void TListingView::FinishCommand() {
  Redraw();
  HelpCtx = BrowsingHelpCtx();
  UpdateStatusLine();
  RedrawRunStatus();
}

bool TListingView::AcceptValues(const std::string& text) {
  core::TListingLine& line = ListingLines[static_cast<std::size_t>(CursorLine())];
  if (!line.Operands || TargetPtr == nullptr) return false;
  const auto showError = [](const std::string& message) {
    ui::MessageBox(message, ui::mfError | ui::mfOKButton);
  };
  if (!ApplyValues(*line.Operands, text, *TargetPtr, showError)) return false;
  BuildValueText(line, false);
  return true;
}

void TListingView::ToggleBreak(const core::TListingLine& line) {
  const std::string address = line.Text.substr(0, 4);
  BreakText = BreakText == address ? std::string{} : address;
  Broadcast(cmRedrawListing);
}

void TListingView::DropAllValues() {
  for (core::TListingLine& line : ListingLines) line.Values.reset();
}

// The status line shows the Esc hint while the target runs; the event loop
// does not run meanwhile, so it is shown at once.
void TListingView::SetRunContext(std::uint16_t helpCtx) {
  HelpCtx = helpCtx;
  UpdateStatusLine();
  PresentNow();
}

void TListingView::RunToCursor(const core::TListingLine& line) {
  if (TargetPtr == nullptr) return;
  StopText = line.Text.substr(0, 4);
  SetRunContext(hcRunning);
  const std::uint8_t result = core::RunTillCursor(*TargetPtr);
  if (result == core::kRunByEsc) ShowBox(TListingMessage::ForcedStop, ui::mfConfirmation | ui::mfOKButton);
  if (result == core::kRunAtBreak) ShowBox(TListingMessage::BreakStop, ui::mfConfirmation | ui::mfOKButton);
  // Dropped only now: the repaint before the run and the box's repaint
  // rebuild the old cursor line's values, which the run has made stale.
  DropAllValues();
  BringStartIntoView();
}

void TListingView::RunNonStop() {
  if (TargetPtr == nullptr) return;
  DropAllValues();
  SetRunContext(hcRunning);
  // From a reset CPU: the sequence resets the target first.
  if (core::RunNonStop(*TargetPtr) == core::kRunByEsc)
    ShowBox(TListingMessage::ForcedStop, ui::mfConfirmation | ui::mfOKButton);
}

void TListingView::RunRefresh(const core::TListingLine& line) {
  if (TargetPtr == nullptr) return;
  StopText = line.Text.substr(0, 4);
  DropAllValues();
  SetRunContext(hcRunRefresh);
  core::RunRefresh(*TargetPtr, [] {
    Broadcast(cmRedrawListing);
    Broadcast(cmUpdateViews);
    PresentNow();
  });
  BringStartIntoView();
}

void TListingView::Step() {
  if (TargetPtr == nullptr) return;
  SetRunContext(hcStepping);
  const std::string executed = StartText;
  // An Esc in the pause after a step leaves that step done: its start line
  // is brought into view all the same.
  if (core::StepUntilShown(*TargetPtr, SomeWindowShowsStart) == core::kRunByEsc) SomeWindowShowsStart();
  RebuildWithHistory(executed);
}

// Over a call the run goes at full speed; any other instruction is a Step.
void TListingView::StepOver() {
  if (Kind == TListingKind::CSource) {
    StepCLine(true);
    return;
  }
  if (TargetPtr == nullptr) return;
  TargetPtr->SetPC();
  if (!core::IsCallAt(*TargetPtr, TargetPtr->PC)) {
    Step();
    return;
  }
  SetRunContext(hcRunning);
  const std::string executed = StartText;
  EndFullSpeedStep(core::RunOverCall(*TargetPtr));
  RebuildWithHistory(executed);
}

// A C line's instructions run at full speed, not at the pace of Step.
void TListingView::StepCLine(bool over) {
  if (TargetPtr == nullptr) return;
  SetRunContext(hcRunning);
  EndFullSpeedStep(core::StepCLine(*TargetPtr, Program ? Program->Lines : core::TLineIndex{}, over));
}

// In a C window out to the caller's next C line, in a listing to the
// instruction after the call.
void TListingView::StepOut() {
  if (TargetPtr == nullptr) return;
  SetRunContext(hcRunning);
  const bool inC = Kind == TListingKind::CSource && Program;
  const std::optional<std::uint8_t> result = core::StepOut(*TargetPtr, inC ? Program->Lines : core::TLineIndex{});
  if (!result) {
    ShowBox(TListingMessage::NoCaller, ui::mfError | ui::mfOKButton);
    return;
  }
  EndFullSpeedStep(*result);
}

void TListingView::EndFullSpeedStep(std::uint8_t result) {
  if (result == core::kRunByEsc) ShowBox(TListingMessage::ForcedStop, ui::mfConfirmation | ui::mfOKButton);
  if (result == core::kRunAtBreak) ShowBox(TListingMessage::BreakStop, ui::mfConfirmation | ui::mfOKButton);
  DropAllValues();
  BringStartIntoView();
}

// The SDCC listing and the C source of one program follow each other: a
// step or run in one brings the start line into the other's view.
void TListingView::FollowStart() {
  if (Kind != TListingKind::Sdcc && Kind != TListingKind::CSource) return;
  const std::optional<int> line = FindAddress(StartText);
  if (!line) return;
  MoveCursor(*line);
  if (*line < FirstLine || *line >= FirstLine + Size.Y) FirstLine = *line;
  DrawView();
}

void TListingView::Animate() {
  if (TargetPtr == nullptr) return;
  SetRunContext(hcStepping);
  const core::TAnimateSteps steps{[this] { return GotoAddress(StartText); },
                            [this](const std::string& executed) { RebuildWithHistory(executed); },
                            SomeWindowShowsStart, PresentNow};
  // Posting the command again lets the event loop redraw the screen before
  // the next series; the window that now shows the start line takes it.
  if (core::AnimateSeries(*TargetPtr, steps) && ui::TApplication::Running)
    ui::TApplication::Running->PutEvent(ui::TEvent::Command(cmAnimate));
}

void TListingView::RebuildWithHistory(const std::string& address) {
  if (const std::optional<int> n = FindAddress(address))
    BuildValueText(ListingLines[static_cast<std::size_t>(*n)], true);
}

void TListingView::ResetCpu() {
  if (TargetPtr) TargetPtr->ResetCpu();
  DropAllValues();
  Broadcast(cmShowStart);
}

void TListingView::BringStartIntoView() {
  if (!GotoAddress(StartText)) Broadcast(cmShowStart);
}

void TListingView::SearchText() {
  const std::optional<std::string> text = AskSearchText();
  if (!text) return;
  if (const std::optional<int> found = FindTextBelow(ListingLines, CursorLine(), *text))
    MoveCursor(*found);
  else
    ShowBox(TListingMessage::TextNotFound, ui::mfInformation | ui::mfOKButton);
}

// On an SDCC program the dialog also offers the current function's locals.
void TListingView::AddWatch() {
  ExecuteAddWatchDialog(*Symbols, Kind == TListingKind::Intel ? nullptr : Program);
  if (Owner) Owner->Select();
}

}  // namespace frontend
