#pragma once
// The current statement and occurrence on screen: the highlight, the
// variable's description on the message line, the start and break labels,
// and the value written after the end of its line; moving over occurrences
// and statements; editing the value in place.
#include <cstdint>
#include <optional>
#include <string>

#include "textdbg/debugger_context.h"

namespace textdbg {

enum class Direction { Up, Down, Left, Right };

class VariableZoom {
 public:
  explicit VariableZoom(DebuggerContext& context) : context_(context) {}

  void ShowCurrent();
  void MoveToVariable(Direction direction);
  void FirstVariable();
  void LastVariable();
  // F2: the caller shows the current statement and the watches afterwards.
  void EditVariable();
  // A number of at most four decimal digits in a small box; nothing when
  // the user left with Esc or typed no number.
  std::optional<std::uint16_t> EditNumber(std::uint16_t value);

 private:
  void Highlight();
  void ShowValue();
  void MoveAcross(bool forward);
  void MoveLines(bool down);
  void SelectStatement(const TStatement& statement, const TOccurrence* occurrence);
  // F9 in the editor: a new element for an array; false for a scalar.
  bool ChooseZoomIndex(TVariable& variable);
  void OverDone();

  DebuggerContext& context_;
  // The value text ShowCurrent wrote last, without its blanks around.
  std::string shownValue_;
};

}  // namespace textdbg
