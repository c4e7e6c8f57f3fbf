#pragma once
// What makes a topic's cross-references sound, shared by the writer (which
// drops the others) and the reader (which takes them for damage).
#include "ui/help/help_topic.h"

namespace ui::detail {

// Inside its line, at least one byte long, and after the previous one
// without overlap.
bool IsSoundCrossReference(const THelpTopic& topic, const THelpCrossReference& reference,
                           const THelpCrossReference* previous);

}  // namespace ui::detail
