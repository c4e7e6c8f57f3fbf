#pragma once
// Watches: chosen occurrences whose values stay on the rows at the bottom
// of the text window, newest first, each in the display type it was made
// with. Every watch takes a row from the listing; at most kMaxWatches, so
// that one listing row always remains.
#include "textdbg/debugger_context.h"
#include "textdbg/variable_zoom.h"

namespace textdbg {

inline constexpr int kMaxWatches = kAllListingRows - 1;

class WatchRows {
 public:
  WatchRows(DebuggerContext& context, VariableZoom& zoom) : context_(context), zoom_(zoom) {}

  void AddWatch();
  void DeleteWatch();
  void ResetWatches();
  void DrawWatches();

 private:
  DebuggerContext& context_;
  VariableZoom& zoom_;
};

}  // namespace textdbg
