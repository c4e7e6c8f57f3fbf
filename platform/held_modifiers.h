#pragma once
// Which modifier keys are down, from the kitty keyboard protocol's reports of
// modifier keys being pressed and released and of the modifiers of each key.
#include <cstdint>

namespace platform {

class HeldModifiers {
 public:
  // A press (or repeat) or release of a modifier key: kitty's key code
  // 57441-57452. False when the code is no modifier key of ours.
  bool OnModifierKey(int kittyKeyCode, bool pressed);
  // The modifiers (ShiftBits) a report of another key says are held.
  void Reconcile(std::uint8_t modifiers);
  // As the BIOS shift-state bits.
  std::uint8_t State() const;

 private:
  std::uint8_t state_ = 0;
};

}  // namespace platform
