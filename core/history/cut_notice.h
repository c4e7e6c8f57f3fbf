#pragma once
// THistoryCutNotice: the word, said once, that the record of a run lost its
// oldest part to its memory bound (target/run_history.h), given when a move
// back reaches the start of what is left.
#include <cstddef>
#include <optional>
#include <string>

#include "target/run_history.h"

namespace core {

class THistoryCutNotice {
 public:
  explicit THistoryCutNotice(std::size_t memoryBound) : memoryBound_(memoryBound) {}

  // The text the first time the target stands at the start of a cut
  // record; none before and after.
  std::optional<std::string> After(const RunHistory& history);

 private:
  std::size_t memoryBound_;
  bool told_ = false;
};

// "History starts here: its older part was dropped to stay within 64 MiB."
std::string HistoryCutText(std::size_t memoryBound);

}  // namespace core
