#pragma once
// xterm's SGR mouse reports (mode 1006) as mouse events in cells, with the
// buttons held and double clicks found by time and place.
#include <cstdint>
#include <optional>

#include "platform/input_event.h"

namespace platform {

struct SgrMouseReport {
  int code = 0;    // button and modifier bits
  int column = 1;  // 1-based, as reported
  int row = 1;
  bool release = false;  // final 'm' rather than 'M'
};

class SgrMouse {
 public:
  // A second press of the same button on the same cell within this time is a
  // double click.
  static constexpr std::uint64_t kDoubleClickMs = 400;

  std::optional<MouseEvent> Decode(const SgrMouseReport& report, std::uint64_t nowMs);
  // Shift, Ctrl and Alt held with the last report.
  std::uint8_t Modifiers() const { return modifiers_; }

 private:
  std::uint8_t held_ = 0;
  std::uint8_t modifiers_ = 0;
  std::uint8_t lastButton_ = 0;
  int lastX_ = -1;
  int lastY_ = -1;
  std::uint64_t lastPressMs_ = 0;
  bool lastWasDouble_ = false;
};

}  // namespace platform
