/*
 * Gives the notice once, when the target stands at the oldest point of a cut record.
 */
#include "core/history/cut_notice.h"

namespace core {

std::optional<std::string> THistoryCutNotice::After(const RunHistory& history) {
  if (told_ || !history.Cut() || history.Position() > history.Oldest()) return std::nullopt;
  told_ = true;
  return HistoryCutText(memoryBound_);
}

std::string HistoryCutText(std::size_t memoryBound) {
  // Whole MiB, rounded down: 67108864 >> 20 is 64.
  return "History starts here: its older part was dropped to stay within " + std::to_string(memoryBound >> 20) +
         " MiB.";
}

}  // namespace core
