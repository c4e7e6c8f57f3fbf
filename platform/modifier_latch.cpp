#include "platform/modifier_latch.h"

#include "platform/input_event.h"

namespace platform {
namespace {

bool IsLatchKey(const KeyPress& press) {
  return press.key == Key::Character && (press.ch == 'k' || press.ch == 'K') &&
         (press.modifiers & (kCtrlShift | kAltShift)) == kCtrlShift;
}

// The modifier a letter after Ctrl-K names; the Cyrillic letters on the
// same keys (ы, с, ф) count too.
std::uint8_t ModifierNamedBy(const KeyPress& press) {
  if (press.key != Key::Character || (press.modifiers & (kCtrlShift | kAltShift))) return 0;
  switch (press.ch) {
    case 's':
    case 'S':
    case 0xEB:
    case 0x9B: return kLeftShift;
    case 'c':
    case 'C':
    case 0xE1:
    case 0x91: return kCtrlShift;
    case 'a':
    case 'A':
    case 0xE4:
    case 0x94: return kAltShift;
    default: return 0;
  }
}

}  // namespace

std::optional<KeyPress> ModifierLatch::Filter(KeyPress press) {
  if (armed_) {
    armed_ = false;
    if (const std::uint8_t modifier = ModifierNamedBy(press)) {
      latched_ ^= modifier;
      return std::nullopt;
    }
    if (!IsLatchKey(press) && press.key == Key::Esc) {
      latched_ = 0;
      return std::nullopt;
    }
  } else if (IsLatchKey(press)) {
    armed_ = true;
    return std::nullopt;
  } else if (latched_ && press.key == Key::Esc) {
    latched_ = 0;
    return std::nullopt;
  }
  press.modifiers |= latched_;
  latched_ = 0;
  return press;
}

}  // namespace platform
