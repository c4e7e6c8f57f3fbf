#include "platform/held_modifiers.h"

#include "platform/input_event.h"

namespace platform {
namespace {

// kitty's codes of the modifier keys, left ones first.
constexpr int kLeftShiftKey = 57441;
constexpr int kLeftControlKey = 57442;
constexpr int kLeftAltKey = 57443;
constexpr int kRightShiftKey = 57447;
constexpr int kRightControlKey = 57448;
constexpr int kRightAltKey = 57449;

// Ctrl and Alt have one bit each for both keys; a second one, for the right
// key, lives above the BIOS bits so that releasing one key of a pair held
// together leaves the bit set.
constexpr std::uint8_t kRightCtrl = 0x40;
constexpr std::uint8_t kRightAlt = 0x80;

std::uint8_t BitOf(int code) {
  switch (code) {
    case kLeftShiftKey: return kLeftShift;
    case kRightShiftKey: return kRightShift;
    case kLeftControlKey: return kCtrlShift;
    case kRightControlKey: return kRightCtrl;
    case kLeftAltKey: return kAltShift;
    case kRightAltKey: return kRightAlt;
    default: return 0;
  }
}

}  // namespace

bool HeldModifiers::OnModifierKey(int kittyKeyCode, bool pressed) {
  const std::uint8_t bit = BitOf(kittyKeyCode);
  if (bit == 0) return false;
  if (pressed)
    state_ |= bit;
  else
    state_ = static_cast<std::uint8_t>(state_ & ~bit);
  return true;
}

void HeldModifiers::Reconcile(std::uint8_t modifiers) {
  auto sync = [this](bool held, std::uint8_t pairMask, std::uint8_t defaultBit) {
    if (!held)
      state_ = static_cast<std::uint8_t>(state_ & ~pairMask);
    else if ((state_ & pairMask) == 0)
      state_ |= defaultBit;
  };
  sync(modifiers & kAnyShift, kAnyShift, kLeftShift);
  sync(modifiers & kCtrlShift, kCtrlShift | kRightCtrl, kCtrlShift);
  sync(modifiers & kAltShift, kAltShift | kRightAlt, kAltShift);
}

std::uint8_t HeldModifiers::State() const {
  std::uint8_t bios = state_ & (kAnyShift | kCtrlShift | kAltShift);
  if (state_ & kRightCtrl) bios |= kCtrlShift;
  if (state_ & kRightAlt) bios |= kAltShift;
  return bios;
}

}  // namespace platform
