#pragma once
// The mouse driver's motion counters: mouse movement in mickeys since they
// were last read, as a DOS program polls them. Terminals report positions in
// cells; in the PC's text modes a cell is 8 mickeys wide and 16 high (the
// driver's default ratio of 8 mickeys per 8 pixels across, 16 down).
#include <optional>

#include "platform/input_event.h"

namespace platform {

class MotionCounter {
 public:
  static constexpr int kMickeysPerColumn = 8;
  static constexpr int kMickeysPerRow = 16;

  // Counts the move from the last position to this event's.
  void Observe(const MouseEvent& event);

  struct Motion {
    int x = 0;  // positive: right
    int y = 0;  // positive: down
  };
  // The counts since the last call, which starts them again from 0.
  Motion Take();

 private:
  std::optional<MouseEvent> last_;
  Motion counted_;
};

}  // namespace platform
