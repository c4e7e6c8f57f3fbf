#include "frontend/run_status/run_status_view.h"

#include <cstdio>

#include "target/target.h"

namespace frontend {

namespace {
constexpr std::uint8_t kRunStatusAttribute = 0x71;  // blue on light grey
}

std::string RunStatusText(bool past) {
  // The same width either way; the chip's name tells the 8052 from the
  // plain CPU at a glance.
  const bool chip = TargetPtr != nullptr && TargetPtr->PeripheralsOn();
  const char* format = chip ? "8052 Start=%-4s Stop=%-4s mkS=%-9d" : "   Start=%-4s  Stop=%-4s  mkS=%-9d";
  if (past) format = "Past Start=%-4s Stop=%-4s mkS=%-9d";
  char text[64];
  std::snprintf(text, sizeof text, format, StartText.c_str(), StopText.c_str(),
                static_cast<int>(CycleCount));
  return text;
}

void TRunStatusView::Draw() {
  ui::TDrawBuffer line(Size.X);
  line.MoveChar(0, ' ', kRunStatusAttribute, Size.X);
  line.MoveStr(0, RunStatusText(InPast && InPast()), kRunStatusAttribute);
  WriteLine(0, 0, Size.X, 1, line);
}

}  // namespace frontend
