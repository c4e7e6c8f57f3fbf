#include "ui/help/help_topic_rules.h"

namespace ui::detail {

bool IsSoundCrossReference(const THelpTopic& topic, const THelpCrossReference& reference,
                           const THelpCrossReference* previous) {
  if (reference.line < 0 || reference.line >= static_cast<int>(topic.lines.size())) return false;
  const int lineLength =
      static_cast<int>(topic.lines[static_cast<std::size_t>(reference.line)].size());
  if (reference.column < 0 || reference.length < 1 ||
      reference.column + reference.length > lineLength) {
    return false;
  }
  if (previous == nullptr || reference.line > previous->line) return true;
  return reference.line == previous->line &&
         reference.column >= previous->column + previous->length;
}

}  // namespace ui::detail
