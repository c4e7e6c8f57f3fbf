/*
 * Carries out key commands on the session that the context shares with the screen, the variable
 * zoom, the watches and the memory pages. Three statement pointers carry the state: the current
 * statement, the start point and the break point. Runs hand the simulator a set of flag bits to
 * stop at, and the bits it returns decide where these pointers go and what is redrawn. A break
 * point resting on the power-on statement stands for no break point, so the pointer can be
 * dereferenced without a test.
 */
#include "textdbg/tarvik_commands.h"

#include <algorithm>
#include <cctype>

#include "mcs51/hex_text.h"
#include "textdbg/statement_navigation.h"
#include "textdbg/termination.h"

namespace textdbg {
namespace {

constexpr int kLabelPauseMs = 300;
constexpr char kStartPoint[] = " Start Point";
constexpr char kBreakPoint[] = " Break Point";

// Accepts exactly four hex digits and is empty for other text, so a malformed map address never
// reaches the program counter.
std::optional<std::uint16_t> AddressOf(const TStatement& statement) {
  const std::string& address = statement.Address;
  if (address.size() != 4 || !std::all_of(address.begin(), address.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
      }))
    return std::nullopt;
  return mcs51::HexWord(address);
}

}  // namespace

// The watches are constructed with zoom_, so zoom_ must stay declared before watches_ in the
// class: members are initialised in declaration order, not in the order written here.
DebuggerCommands::DebuggerCommands(DebuggerContext& context)
    : context_(context), zoom_(context), watches_(context, zoom_), pages_(context) {}

void DebuggerCommands::RedrawWindow() {
  context_.screen.DrawListing();
  zoom_.ShowCurrent();
  watches_.DrawWatches();
}

void DebuggerCommands::WaitToSeeLabel() { context_.keys.Pause(kLabelPauseMs); }

// Leaves no occurrence selected (nullptr) when the current statement has none.
void DebuggerCommands::SelectFirstOccurrence() {
  context_.view().CurrentOccurrence = FirstOccurrence(context_.current());
}

// Each handled command returns from its case. Only the keys without a command here break out of
// the switch and reach the beep at the end.
void DebuggerCommands::Execute(KeyCommand command) {
  DebuggerView& view = context_.view();
  switch (command) {
    case kcHelp:
      return Help(HelpScreen::Default);
    case kcControlHelp:
      return Help(HelpScreen::Controls);
    case kcResourcesHelp:
      return Help(HelpScreen::Resources);
    case kcEdit:
      zoom_.EditVariable();
      zoom_.ShowCurrent();
      return watches_.DrawWatches();
    case kcSetStart:
      return SetStart();
    case kcGoTo:
      return GoTo();
    case kcSetBreak:
      return SetBreak();
    case kcAutoBreak:
      return AutoBreak();
    case kcStep:
      return Step();
    case kcType:
      // Steps through the four display types 0 to 3; after 3 comes 0 again.
      view.DisplayType = (view.DisplayType + 1) % 4;
      context_.screen.RepaintStatement();
      return zoom_.ShowCurrent();
    case kcQuit:
      // Terminate does not return, so control cannot fall into the next case.
      Terminate(0, " OK ");
    case kcFirstVariable:
      return zoom_.FirstVariable();
    case kcLastVariable:
      return zoom_.LastVariable();
    case kcLeft:
      return zoom_.MoveToVariable(Direction::Left);
    case kcRight:
      return zoom_.MoveToVariable(Direction::Right);
    case kcUp:
      return zoom_.MoveToVariable(Direction::Up);
    case kcDown:
      return zoom_.MoveToVariable(Direction::Down);
    case kcPageUp:
      return PageUp();
    case kcPageDown:
      return PageDown();
    case kcTop:
      return Top();
    case kcBottom:
      return Bottom();
    case kcAddWatch:
      return watches_.AddWatch();
    case kcDeleteWatch:
      return watches_.DeleteWatch();
    case kcResetWatches:
      return watches_.ResetWatches();
    case kcEditMemory:
      pages_.EditMemory();
      return RedrawWindow();
    case kcView:
      pages_.ViewPage();
      return RedrawWindow();
    case kcShowInRam:
      // The four page commands only store the kind of page; nothing is drawn here.
      view.PageKind = kInRamPage;
      return;
    case kcShowAuxRam:
      view.PageKind = kAuxRamPage;
      return;
    case kcShowCode:
      view.PageKind = kCodePage;
      return;
    case kcShowSfr:
      view.PageKind = kSfrPage;
      return;
    case kcResetCpu:
      return ResetCpu();
    case kcResetClock:
      context_.session.simulator.CycleCounter() = 0;
      return;
    case kcBreakOff:
      return BreakOff();
    case kcFindBreak:
      return FindBreak();
    case kcFindStart:
      return FindStart();
    case kcBreakTime:
      return BreakTime();
    case kcNone:
    case kcCharacter:
    case kcShiftHelp:
    case kcShiftEdit:
      break;
  }
  TarvikBeep();
}

void DebuggerCommands::Help(HelpScreen screen) {
  context_.screen.ShowHelpScreen(screen);
  // The key that closes the screen is left for the main loop to carry out.
  context_.keys.PutBack(context_.keys.WaitKey());
  RedrawWindow();
}

// Makes the current statement the start point and moves the program counter there. When its
// address is not four hex digits, the start point still moves but the program counter keeps its
// value.
void DebuggerCommands::SetStart() {
  TarvikSession& session = context_.session;
  TarvikDisplay& screen = context_.screen;
  // Takes the old label off its line while points.start still names it. When old and new start
  // share a first line this is skipped, as MarkLine labels that line again.
  if (session.points.start->FirstLine != context_.current().FirstLine)
    screen.RewriteLine(session.points.start->FirstLine);
  session.points.start = session.currentStatement;
  zoom_.ShowCurrent();
  if (const auto address = AddressOf(*session.points.start)) session.simulator.PC() = *address;
  screen.MarkLine(*session.points.start, glyph::kDoubleHorizontal, kStartPoint,
                  screen[Colour::Label]);
  WaitToSeeLabel();
}

// Clears the old mark before setting the new one. The order matters when both are the same
// statement: the other way round, the mark just set would be cleared again.
void DebuggerCommands::MoveBreakTo(const TStatement& statement) {
  TarvikSession& session = context_.session;
  session.simulator.ClearFlag(*session.points.breakPoint, afBreak);
  session.points.breakPoint = &statement;
  session.simulator.SetFlag(statement, afBreak);
}

void DebuggerCommands::SetBreak() {
  TarvikSession& session = context_.session;
  TarvikDisplay& screen = context_.screen;
  // Must come before MoveBreakTo, which overwrites the pointer to the statement whose label is
  // being removed.
  if (session.points.breakPoint->FirstLine != context_.current().FirstLine)
    screen.RewriteLine(session.points.breakPoint->FirstLine);
  MoveBreakTo(context_.current());
  screen.MarkLine(*session.points.breakPoint, '-', kBreakPoint, screen[Colour::Label]);
  WaitToSeeLabel();
  zoom_.ShowCurrent();
}

// Sends the program counter to 0 and both the current statement and the start point to power-on.
// The break point keeps its place and its mark.
void DebuggerCommands::RunAborted() {
  TarvikSession& session = context_.session;
  session.simulator.PC() = 0;
  session.currentStatement = session.points.start = session.powerOn;
  context_.view().CurrentOccurrence = nullptr;
  context_.screen.ScrollToCurrent();
}

void DebuggerCommands::GoTo() {
  TarvikSession& session = context_.session;
  TarvikDisplay& screen = context_.screen;
  screen.RepaintStatement();
  const TStatement& target = context_.current();
  // The stop mark holds for this run only. It is cleared before the result is looked at, so that
  // no outcome leaves it behind in the flag map.
  session.simulator.SetFlag(target, afStop);
  const std::uint8_t result = session.simulator.RunProgram(afBreak | afStop);
  session.simulator.ClearFlag(target, afStop);
  // Flags are single bits: 80h is the break point, 40h the cursor, and C0h both on one address,
  // which counts as a break. Other results end in RunAborted.
  if (result == afBreak || result == (afBreak | afStop)) {
    session.currentStatement = session.points.start = session.points.breakPoint;
    SelectFirstOccurrence();
    screen.ScrollToCurrent();
    screen.MarkLine(*session.points.breakPoint, '-', "Break &Start", screen[Colour::Label]);
    watches_.DrawWatches();
    screen.ShowMessage("Program  Break !");
  } else if (result == afStop) {
    // The run ended at the cursor, so the current statement stays and the start point comes to it.
    session.points.start = session.currentStatement;
    SelectFirstOccurrence();
    screen.MarkLine(*session.points.start, glyph::kDoubleHorizontal, kStartPoint,
                    screen[Colour::Label]);
    WaitToSeeLabel();
    zoom_.ShowCurrent();
    watches_.DrawWatches();
  } else {
    RunAborted();
    watches_.DrawWatches();
  }
}

// Runs to the next address marked as the start of a statement, then finds that statement from the
// program counter. The start point follows, so that the next step goes on from there.
void DebuggerCommands::Step() {
  TarvikSession& session = context_.session;
  TarvikDisplay& screen = context_.screen;
  screen.RepaintStatement();
  const std::uint8_t result = session.simulator.RunProgram(afStatement);
  // A stop at an address that no record carries gives nullptr and is handled like an aborted run.
  // The lookup compares text, so HexWordText and the map must write an address the same way.
  const TStatement* reached =
      result == afStatement
          ? StatementAt(session.tables.Statements, mcs51::HexWordText(session.simulator.PC()))
          : nullptr;
  if (reached != nullptr) {
    session.currentStatement = session.points.start = reached;
    SelectFirstOccurrence();
    screen.ScrollToCurrent();
    screen.MarkLine(*reached, glyph::kDoubleHorizontal, kStartPoint, screen[Colour::Label]);
    WaitToSeeLabel();
    zoom_.ShowCurrent();
  } else {
    RunAborted();
  }
  watches_.DrawWatches();
}

// Sets the break point at the cursor and runs to it over and over, showing the variables and
// watches at each hit and pausing for BreakTime seconds. Esc during the pause, or a result other
// than the break, ends the loop. The break point is then removed.
void DebuggerCommands::AutoBreak() {
  TarvikSession& session = context_.session;
  TarvikDisplay& screen = context_.screen;
  TarvikSimulator& simulator = session.simulator;
  MoveBreakTo(context_.current());
  screen.MarkLine(*session.points.breakPoint, '-', kBreakPoint, screen[Colour::Label]);
  WaitToSeeLabel();
  // Overwriting the result with kUserEscape is what ends the loop after an Esc in the pause. The
  // pause wraps at 65536 ms, so a BreakTime of 66 would give 66000 - 65536 = 464 ms.
  std::uint8_t result = 0;
  do {
    result = simulator.RunProgram(afBreak);
    session.points.start = session.currentStatement;
    if (result == afBreak) {
      zoom_.ShowCurrent();
      watches_.DrawWatches();
      // The pause is counted in 16 bits of milliseconds.
      if (PauseUnlessEscape(static_cast<std::uint16_t>(context_.view().BreakTime * 1000u)))
        result = kUserEscape;
    }
  } while (result == afBreak);
  // One more run with a stop mark at the cursor, asking for that mark alone and not for the break
  // point, before the marks are taken away.
  const TStatement& current = context_.current();
  simulator.SetFlag(current, afStop);
  simulator.RunProgram(afStop);
  simulator.ClearFlag(current, afStop);
  simulator.ClearFlag(*session.points.breakPoint, afBreak);
  // Back to the resting place that stands for no break point, as in BreakOff.
  session.points.breakPoint = session.powerOn;
  zoom_.ShowCurrent();
  watches_.DrawWatches();
  screen.ShowMessage("Program  Escaped !");
}

// Esc is looked for after each slice of the pause, as between instructions
// during a run; true when it came. Each slice, a pause of 0 included,
// presents the screen first.
bool DebuggerCommands::PauseUnlessEscape(int milliseconds) {
  constexpr int kSliceMs = 50;
  for (;;) {
    // A pause of 120 ms is taken as 50, 50 and 20. Esc is tested before the remaining time, so one
    // typed during the last slice still counts.
    const int slice = std::min(milliseconds, kSliceMs);
    context_.keys.Pause(slice);
    milliseconds -= slice;
    if (context_.session.simulator.EscapeTyped()) return true;
    if (milliseconds <= 0) return false;
  }
}

// Lifts a top line below 1 to 1, which the paging commands rely on. The cursor goes to the first
// statement that starts on the second visible line or later, or to the last statement when there
// is none.
void DebuggerCommands::ShowPageFrom(int topLine) {
  DebuggerView& view = context_.view();
  view.TopLine = std::max(1, topLine);
  context_.screen.DrawListing();
  context_.session.currentStatement =
      StatementFromLine(context_.session.tables.Statements, view.TopLine + 1);
  SelectFirstOccurrence();
  zoom_.ShowCurrent();
}

void DebuggerCommands::PageUp() {
  const DebuggerView& view = context_.view();
  ShowPageFrom(view.TopLine < view.ListingRows ? 1 : view.TopLine - view.ListingRows);
}

void DebuggerCommands::PageDown() {
  const DebuggerView& view = context_.view();
  const int lineCount = context_.session.tables.LineCount;
  ShowPageFrom(view.TopLine + 2 * view.ListingRows > lineCount ? lineCount - view.ListingRows + 1
                                                               : view.TopLine + view.ListingRows);
}

void DebuggerCommands::Top() {
  context_.view().TopLine = 1;
  context_.screen.DrawListing();
  context_.session.currentStatement = StatementFromLine(context_.session.tables.Statements, 1);
  SelectFirstOccurrence();
  zoom_.ShowCurrent();
}

void DebuggerCommands::Bottom() {
  DebuggerView& view = context_.view();
  const StatementList& statements = context_.session.tables.Statements;
  view.TopLine = std::max(1, context_.session.tables.LineCount - view.ListingRows + 1);
  context_.screen.DrawListing();
  // Needs a statement list that is not empty. The cursor goes to the next-to-last statement, or to
  // the last when it is the only one.
  const TStatement* last = &statements.back();
  const TStatement* nextToLast = PreviousStatement(statements, last);
  context_.session.currentStatement = nextToLast ? nextToLast : last;
  SelectFirstOccurrence();
  zoom_.ShowCurrent();
}

void DebuggerCommands::ResetCpu() {
  TarvikSession& session = context_.session;
  // Runs first, because it is handed the points and the power-on statement from which the session
  // starts again.
  session.simulator.PowerOnReset(session.points, *session.powerOn);
  session.currentStatement = session.powerOn;
  context_.view().CurrentOccurrence = nullptr;
  // The old break and start labels go with the points.
  context_.screen.DrawListing();
  context_.screen.ScrollToCurrent();
  context_.screen.ShowMessage("CPU at Power On.");
}

void DebuggerCommands::BreakOff() {
  TarvikSession& session = context_.session;
  // The mark must go while points.breakPoint still names its statement. The power-on statement
  // gets no break mark in exchange, and redrawing the listing wipes the old label.
  session.simulator.ClearFlag(*session.points.breakPoint, afBreak);
  session.points.breakPoint = session.powerOn;
  context_.screen.DrawListing();
  zoom_.ShowCurrent();
}

void DebuggerCommands::FindBreak() {
  TarvikSession& session = context_.session;
  // Called while currentStatement still names the statement being left; FindStart keeps the same
  // order. With no break point set, the cursor goes to the power-on statement.
  context_.screen.RepaintStatement();
  session.currentStatement = session.points.breakPoint;
  SelectFirstOccurrence();
  context_.screen.ScrollToCurrent();
  context_.screen.MarkLine(*session.points.breakPoint, '-', "Break  Here.",
                           context_.screen[Colour::Label]);
}

void DebuggerCommands::FindStart() {
  TarvikSession& session = context_.session;
  context_.screen.RepaintStatement();
  session.currentStatement = session.points.start;
  SelectFirstOccurrence();
  context_.screen.ScrollToCurrent();
  context_.screen.MarkLine(*session.points.start, glyph::kDoubleHorizontal, " Start Here.",
                           context_.screen[Colour::Label]);
}

void DebuggerCommands::BreakTime() {
  DebuggerView& view = context_.view();
  // An empty result from the number editor keeps the former break time.
  if (const auto seconds = zoom_.EditNumber(view.BreakTime)) view.BreakTime = *seconds;
  RedrawWindow();
  context_.screen.DrawKeyBar(KeyBar::Default);
}

}  // namespace textdbg
