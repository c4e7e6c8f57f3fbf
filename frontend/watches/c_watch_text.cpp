/*
 * Resolves the watch's expression against the target on each call and joins the place column, the
 * name and the value into one line. A missing program or a failed resolution ends early with the
 * reason in angle brackets, after a blank column of the same width, so that the names stay
 * aligned.
 */
#include "frontend/watches/c_watch_text.h"

#include "core/variables/expression_resolver.h"
#include "core/variables/target_memory.h"
#include "core/variables/value_text.h"
#include "frontend/watches/c_place_text.h"
#include "frontend/watches/watch_item.h"
#include "mcs51/hex_text.h"
#include "target/target.h"

namespace frontend {

namespace {

// As wide as the value column of the symbol lists' entries.
constexpr std::size_t kPlaceWidth = 10;

std::string PlaceColumn(const core::TCValue& value) {
  std::string text = MapFormPlace(value.Place);
  // "D:0008H" gets three blanks, "B:0021H.1" one.
  text.resize(kPlaceWidth, ' ');
  return text;
}

}  // namespace

std::string CWatchText(const TWatchItem& watch, const core::TProgramVariables* program, TTarget& target) {
  const std::string blank(kPlaceWidth, ' ');
  if (program == nullptr) return blank + watch.Name + "= <the program's debug records are not read>";
  core::TTargetMemory memory(target);
  const core::TCResolution resolution =
      core::ResolveExpression(*program, watch.Name, mcs51::HexWord(StartText), memory);
  if (!resolution.Value) return blank + watch.Name + "= <" + resolution.Error + ">";
  // This refers into resolution, which has to stay alive until the text is built.
  const core::TCValue& value = *resolution.Value;
  std::string text = (HasPlace(value) ? PlaceColumn(value) : blank) + watch.Name + "= " +
                     core::ValueText(*program, value, memory);
  // Registers are named for trusted values; an untrusted one can still show its place column.
  if (value.Untrusted.empty() && !value.Registers.empty()) text += " [" + value.Registers + "]";
  return text;
}

}  // namespace frontend
