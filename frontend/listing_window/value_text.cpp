#include "frontend/listing_window/value_text.h"

#include "core/program/listings/operand_kind.h"

namespace frontend {

void BuildValueText(core::TListingLine& line, TTarget& target, bool history) {
  if (!line.Operands) return;
  std::string text;
  if (history) {
    text = line.Values.value_or(std::string{});
    for (core::TOperandItem& item : *line.Operands) {
      if (!core::operand_kind::IsDestination(item.Kind)) continue;
      std::string entry(1, kHistoryMark);
      entry += item.Name;
      entry += item.ValueText(target);
      entry += ' ';
      text.insert(0, entry);
    }
  } else {
    for (core::TOperandItem& item : *line.Operands) {
      text += item.Name;
      text += item.ValueText(target);
      text += ' ';
    }
  }
  if (text.size() > kMaxValueText) text.resize(kMaxValueText);
  line.Values = std::move(text);
}

}  // namespace frontend
