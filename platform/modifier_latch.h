#pragma once
// The modifier latch: Shift, Ctrl and Alt from plain keys, for terminals that
// cannot report a held modifier or deliver a combination (desktops take
// Alt-F4 and Ctrl-F1, the Linux console Alt-F1...).
//
// Ctrl-K then S, C or A latches Shift, Ctrl or Alt: the modifier counts as
// held (ShiftState reports it) until the next key, which comes with it. Ctrl-K
// S then Ctrl-K C latches both; the same letter again releases its modifier;
// Esc releases them all and is itself dropped. Ctrl-K Ctrl-K types Ctrl-K.
#include <cstdint>
#include <optional>

#include "platform/key_press.h"

namespace platform {

class ModifierLatch {
 public:
  // The key to deliver, with the latched modifiers added, or nothing when
  // the latch took the key.
  std::optional<KeyPress> Filter(KeyPress press);
  std::uint8_t Latched() const { return latched_; }
  // Ctrl-K was pressed and the latch waits for S, C or A.
  bool Armed() const { return armed_; }

 private:
  std::uint8_t latched_ = 0;
  bool armed_ = false;
};

}  // namespace platform
