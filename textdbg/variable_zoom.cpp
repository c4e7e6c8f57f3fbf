/*
 * Moves a selection through the variable occurrences of the listing, shows the selected variable's
 * value beside its line and lets the user edit it. The session's current statement and the view's
 * current occurrence are the shared state: a move changes them and draws the result through
 * ShowCurrent. That ends in ShowValue, which records the position, length, item count and text of
 * the value. EditVariable works from these records, so the value has to be shown before it can be
 * edited.
 */
#include "textdbg/variable_zoom.h"

#include <algorithm>

#include "textdbg/screen/line_editor.h"
#include "textdbg/statement_navigation.h"
#include "textdbg/value_editing.h"
#include "textdbg/value_format.h"

namespace textdbg {
namespace {

constexpr char kOverDone[] = "OverDone..";
constexpr int kNumberBoxWidth = 18;
constexpr int kNumberBoxRow = 8;
constexpr int kNumberColumn = 33;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone ends here, as substr would throw on a start of npos.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The element lies wholly inside the 256 bytes of internal RAM (other
// spaces wrap at 16 bits, as their addresses do).
bool InsideInternalRam(const TVariable& variable, std::uint16_t zoomIndex) {
  // Scalars and the other memory spaces pass without a calculation.
  if (variable.Location.empty() || variable.Location[0] != 'D' || variable.Dimension <= 0)
    return true;
  // A copy with index 0 gives the address of the first element and leaves the table's own index
  // alone.
  TVariable element = variable;
  element.ZoomIndex = 0;
  const std::optional<std::uint16_t> first = VariableAddress(element);
  if (!first) return true;
  // An array whose Size is smaller than its Dimension would give element size 0, so at least 1 is
  // used.
  const auto size = static_cast<unsigned>(std::max(1, variable.Size / variable.Dimension));
  // Tests the element's last byte, without wrapping. For words from F0h, index 7 ends at F0h + 14
  // + 1 = FFh and passes; index 8 ends at 101h and is refused.
  return *first + size * zoomIndex + size - 1 <= 0xFFu;
}

}  // namespace

// Paints the statement from StartCol on its first line to EndCol on its last; lines between them
// are painted whole.
void VariableZoom::Highlight() {
  TarvikDisplay& screen = context_.screen;
  const TStatement& statement = context_.current();
  const std::uint8_t attr = screen[Colour::Statement];
  for (int line = statement.FirstLine; line <= statement.LastLine; ++line) {
    if (!screen.OnScreen(line)) continue;
    const std::string text = screen.ListingText(line);
    int from = line == statement.FirstLine ? statement.StartCol : 1;
    int to = line == statement.LastLine ? statement.EndCol : static_cast<int>(text.size());
    // The columns are held inside the text, which keeps substr in range. An empty line gives to =
    // 0 and is skipped.
    from = std::max(from, 1);
    to = std::min(to, static_cast<int>(text.size()));
    if (to >= from)
      screen.WriteWindow(screen.WindowRowOf(line), from,
                         std::string_view(text).substr(static_cast<std::size_t>(from - 1),
                                                       static_cast<std::size_t>(to - from + 1)),
                         attr);
  }
}

// The order of drawing matters: the statement first, then the occurrence on top of it, then the
// point marks and the value last. Both run points must be set, as they are dereferenced here;
// PowerOnReset sets them.
void VariableZoom::ShowCurrent() {
  TarvikDisplay& screen = context_.screen;
  TarvikSession& session = context_.session;
  const TOccurrence* occurrence = context_.view().CurrentOccurrence;
  Highlight();
  if (occurrence == nullptr) {
    screen.ShowMessage("No variables here.");
  } else {
    const TVariable& variable = session.tables.Variable(occurrence->VarIndex);
    std::string message = variable.Description;
    if (variable.Dimension > 0) message += ".  Zoom index= " + std::to_string(variable.ZoomIndex);
    screen.ShowMessage(message);
    // An occurrence that is scrolled away still gets its message, only the painting is left out.
    if (screen.OnScreen(occurrence->Line))
      screen.PaintWindow(screen.WindowRowOf(occurrence->Line), occurrence->Col, occurrence->Len,
                         screen[Colour::Occurrence]);
  }
  screen.MarkLine(*session.points.breakPoint, '-', " Break Point", screen[Colour::Break]);
  screen.MarkLine(*session.points.start, glyph::kSingleHorizontal, " Start Point",
                  screen[Colour::Start]);
  ShowValue();
}

void VariableZoom::ShowValue() {
  TarvikDisplay& screen = context_.screen;
  DebuggerView& view = context_.view();
  const TOccurrence* occurrence = view.CurrentOccurrence;
  const int line = occurrence ? occurrence->Line : context_.current().FirstLine;
  view.ValueRow = screen.WindowRowOf(line);
  // Column 1 after the text is for the triangle and the value area starts behind it: a line of 40
  // characters has the triangle in column 41 and ValueCol 42.
  view.ValueCol = static_cast<int>(screen.ListingText(line).size()) + 2;
  FormattedValue value =
      FormatValue(occurrence, kScreenColumns - view.ValueCol + 1, view.DisplayType,
                  context_.session.tables, context_.session.simulator.core.memory);
  // The items' trailing blank; a text that ends in none is shown whole.
  if (view.DisplayType != kAsc && !value.text.empty() && value.text.back() == ' ')
    value.text.pop_back();
  // Taken after the trailing blank is gone, so that it has the length in ValueLen and can be
  // compared with the edited text.
  shownValue_ = value.text;
  view.ValueLen = static_cast<int>(value.text.size());
  view.ItemCount = value.itemCount;
  // The records above are made even for a line that is off the screen, so whoever uses them has to
  // check OnScreen again.
  if (!screen.OnScreen(line)) return;
  screen.WriteWindow(view.ValueRow, view.ValueCol - 1, std::string(1, glyph::kLeftTriangle),
                     screen[Colour::Listing]);
  // On a line that reaches the right edge the count would be zero or negative, and its conversion
  // to std::size_t a huge length.
  if (view.ValueCol <= kScreenColumns)
    screen.WriteWindow(view.ValueRow, view.ValueCol,
                       std::string(static_cast<std::size_t>(kScreenColumns - view.ValueCol + 1),
                                   glyph::kLightShade),
                       screen[Colour::Fill]);
  // Written over the shading. The leading blank takes ValueCol, so the value itself begins one
  // column later, where EditVariable places its field.
  screen.WriteWindow(view.ValueRow, view.ValueCol, " " + value.text + " ", screen[Colour::Label]);
}

void VariableZoom::OverDone() {
  TarvikBeep();
  context_.screen.ShowMessage(kOverDone);
}

// The statement and the occurrence both have to be set before ShowCurrent, which draws from them.
// A null occurrence is allowed and gives a statement without variables.
void VariableZoom::SelectStatement(const TStatement& statement, const TOccurrence* occurrence) {
  context_.session.currentStatement = &statement;
  context_.screen.ScrollToCurrent();
  context_.view().CurrentOccurrence = occurrence;
  ShowCurrent();
}

// Steps through the occurrences of the statement and, past its end, on to the neighbouring
// statement. Going forward enters the neighbour at its first occurrence, going back at its last,
// so the selection follows the text in both directions.
void VariableZoom::MoveAcross(bool forward) {
  DebuggerView& view = context_.view();
  const TStatement& statement = context_.current();
  const TOccurrence* occurrence = view.CurrentOccurrence;
  const TOccurrence* first = FirstOccurrence(statement);
  const TOccurrence* last = LastOccurrence(statement);
  const StatementList& statements = context_.session.tables.Statements;
  // Without an occurrence there is nothing to step through, and the move goes straight to the
  // neighbour. Otherwise the test against first or last keeps the pointer step inside the
  // statement's own occurrences.
  if (occurrence != nullptr && (forward ? occurrence != last : occurrence != first)) {
    view.CurrentOccurrence = forward ? occurrence + 1 : occurrence - 1;
  } else if (const TStatement* neighbour = forward ? NextStatement(statements, &statement)
                                                   : PreviousStatement(statements, &statement)) {
    // Has to come before SelectStatement changes the current statement, since the one being left
    // is to lose its highlight.
    context_.screen.RepaintStatement();
    SelectStatement(*neighbour, forward ? FirstOccurrence(*neighbour) : LastOccurrence(*neighbour));
  } else {
    OverDone();
  }
  context_.screen.RepaintStatement();
  ShowCurrent();
}

void VariableZoom::MoveLines(bool down) {
  const StatementList& statements = context_.session.tables.Statements;
  const TStatement& statement = context_.current();
  const auto step = [&](const TStatement* s) {
    return down ? NextStatement(statements, s) : PreviousStatement(statements, s);
  };
  const TStatement* target = step(&statement);
  // With no statement in that direction the selection stays as it is and nothing is repainted.
  if (target == nullptr) {
    OverDone();
    return;
  }
  context_.screen.RepaintStatement();
  const TOccurrence* occurrence = context_.view().CurrentOccurrence;
  // A statement can span lines, so the move counts from the occurrence's line when there is one.
  const int line = occurrence ? occurrence->Line : statement.FirstLine;
  while ((down ? target->FirstLine <= line : target->FirstLine >= line) && step(target) != nullptr)
    target = step(target);
  SelectStatement(*target, FirstOccurrence(*target));
}

void VariableZoom::MoveToVariable(Direction direction) {
  switch (direction) {
    case Direction::Left:
      MoveAcross(false);
      break;
    case Direction::Right:
      MoveAcross(true);
      break;
    case Direction::Up:
      MoveLines(false);
      break;
    case Direction::Down:
      MoveLines(true);
      break;
  }
}

void VariableZoom::FirstVariable() {
  // Leaving here keeps the current occurrence and the screen untouched for a statement without
  // variables.
  if (context_.current().Occurrences.empty()) return;
  context_.screen.RepaintStatement();
  context_.view().CurrentOccurrence = FirstOccurrence(context_.current());
  ShowCurrent();
}

void VariableZoom::LastVariable() {
  if (context_.current().Occurrences.empty()) return;
  context_.screen.RepaintStatement();
  // The old highlight is repainted above while the previous occurrence is still the current one.
  context_.view().CurrentOccurrence = LastOccurrence(context_.current());
  ShowCurrent();
}

// The result tells EditVariable whether the value was drawn again. It is false for a variable that
// is no array; a cancelled or refused index still gives true, because the box has covered part of
// the listing by then.
bool VariableZoom::ChooseZoomIndex(TVariable& variable) {
  if (variable.Dimension <= 0) {
    context_.screen.ShowMessage("This is not Array !");
    TarvikBeep();
    return false;
  }
  const std::optional<std::uint16_t> index =
      EditNumber(static_cast<std::uint16_t>(variable.ZoomIndex));
  const bool refused = index && !InsideInternalRam(variable, *index);
  if (index && !refused) variable.ZoomIndex = static_cast<std::int16_t>(*index);
  // The number's box goes with the listing drawn again.
  context_.screen.DrawListing();
  // Renews shownValue_ and the value's position for the element now chosen.
  ShowCurrent();
  // Reported after ShowCurrent, which writes the message line itself and would replace the text.
  if (refused) {
    TarvikBeep();
    context_.screen.ShowMessage("Zoom index " + std::to_string(*index) +
                                " leaves the internal RAM.");
  }
  return true;
}

// Edits the shown text in a loop until it is stored, left unchanged or given up with Esc. A
// refused text stays in the field for correction, and F9 changes the array element without ending
// the edit.
void VariableZoom::EditVariable() {
  DebuggerView& view = context_.view();
  TarvikDisplay& screen = context_.screen;
  const TOccurrence* occurrence = view.CurrentOccurrence;
  if (occurrence == nullptr) return TarvikBeep();
  TVariable& variable = context_.session.tables.Variable(occurrence->VarIndex);
  // The value must have an address, not be a structure, have some text, stand on a visible line
  // and leave at least one column for the field behind its leading blank.
  if (!VariableAddress(variable) || VariableKind(variable) == 'S' || view.ValueLen == 0 ||
      !screen.OnScreen(occurrence->Line) || view.ValueCol + 1 > kScreenColumns)
    return TarvikBeep();
  screen.DrawKeyBar(KeyBar::VariableEdit);
  LineEditor editor(screen, context_.keys);
  std::string text = shownValue_;
  for (;;) {
    // Built anew in each round, because F9 can change the position and length of the value.
    // ValueRow counts rows of the text window and is turned into a screen row here; the width is
    // cut at the right edge.
    const EditField field{
        view.ValueRow + kWindowTop - 1,
        view.ValueCol + 1,
        static_cast<std::size_t>(std::min(view.ValueLen, kScreenColumns - view.ValueCol)),
        screen[Colour::Label],
        screen[Colour::Label],
        kExitOnF9};
    const EditResult result = editor.Edit(field, text);
    text = result.text;
    if (result.exit == EditExit::F9) {
      if (ChooseZoomIndex(variable)) {
        screen.DrawKeyBar(KeyBar::VariableEdit);
        // The typed text belonged to the element shown before, so the text of the new one replaces
        // it.
        text = shownValue_;
      }
      continue;
    }
    // Unchanged text ends the edit without writing to memory.
    if (result.exit == EditExit::Escape || text == shownValue_) break;
    // ASC is left out because a blank there is a character of the value and not a separator.
    if (view.DisplayType != kAsc &&
        !SameBlanks(text, shownValue_, static_cast<std::size_t>(view.ValueLen))) {
      screen.ShowMessage("Invalid format.  Align for \"" + shownValue_ + "\"");
      continue;
    }
    const std::string error = StoreEditedValue(variable, text, shownValue_, view.DisplayType, view.ItemCount,
                                               context_.session.simulator.core.memory);
    // An empty message means that each item was stored; otherwise the loop goes on with the typed
    // text.
    if (error.empty()) break;
    screen.ShowMessage(error);
  }
  // Both ways out of the loop lead here. The refusals above return before the key bar is changed.
  screen.DrawKeyBar(KeyBar::Default);
}

// Asks for a decimal number in a box, starting from the given value. Leaving by a key other than
// Enter gives nothing, which ChooseZoomIndex takes as no change.
std::optional<std::uint16_t> VariableZoom::EditNumber(std::uint16_t value) {
  TarvikDisplay& screen = context_.screen;
  screen.DrawBox(kNumberBoxWidth, kNumberBoxRow, "", "");
  LineEditor editor(screen, context_.keys);
  const EditField field{kNumberBoxRow + kWindowTop - 1,
                        kNumberColumn,
                        4,
                        screen[Colour::Box],
                        screen[Colour::Box],
                        0};
  const EditResult result = editor.Edit(field, std::to_string(value));
  const std::string number = Trimmed(result.text);
  // Blank input and characters other than digits are refused before std::stoul, which throws when
  // it finds no number.
  if (result.exit != EditExit::Enter || number.empty() ||
      !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return static_cast<std::uint16_t>(std::stoul(number));
}

}  // namespace textdbg
