#pragma once
// Terminal input bytes to BIOS keys and mouse events. Knows xterm and its
// modified-key forms (CSI 1;m X, CSI n;m ~, modifyOtherKeys, CSI u), the
// kitty keyboard protocol, the Linux console, tmux and rxvt, and SGR mouse
// reports (and the older X10 form). A lone ESC is told from the start of a sequence by a short
// timeout. Pure: the caller supplies bytes and the time.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/escape_sequence.h"
#include "platform/held_modifiers.h"
#include "platform/input_event.h"
#include "platform/key_press.h"
#include "platform/modifier_latch.h"
#include "platform/sgr_mouse.h"

namespace platform {

class InputDecoder {
 public:
  // An ESC byte alone for this long is the Esc key. Terminals send a whole
  // sequence in one write, so its bytes arrive together; a slow remote link
  // may want longer (SetEscTimeout).
  static constexpr std::uint64_t kEscTimeoutMs = 30;
  // A sequence begun but unfinished for this long is dropped.
  static constexpr std::uint64_t kSequenceTimeoutMs = 300;

  // The shift state the host can read directly (the Linux console's
  // query). With it, keys the console sends unmodified (Ctrl-F1 comes as F1)
  // get the modifiers held, and Shift-F1/F2 (sent as F11/F12) are told apart.
  using ShiftQuery = std::function<std::uint8_t()>;
  void SetShiftQuery(ShiftQuery query) { shiftQuery_ = std::move(query); }
  void SetEscTimeout(std::uint64_t milliseconds) { escTimeoutMs_ = milliseconds; }
  // For a terminal that delivers every key's bytes in one piece (tmux, which
  // has told Esc from a sequence itself; the Linux console): an ESC that
  // ends what has arrived is the Esc key at once, without the timeout.
  void SetWholeKeys(bool whole) { wholeKeys_ = whole; }

  void Feed(std::string_view bytes, std::uint64_t nowMs);
  // Resolves what is left pending once its timeout has passed.
  void Expire(std::uint64_t nowMs);
  // When Expire has something to resolve.
  std::optional<std::uint64_t> Deadline() const;

  bool HasEvent() const { return !events_.empty(); }
  std::optional<InputEvent> Pop();

  // Shift, Ctrl and Alt held now, as far as the terminal tells: kitty's
  // reports, the host's query, and the modifier latch.
  std::uint8_t ShiftState() const;
  // The terminal answered the kitty keyboard protocol's query.
  bool KittyReported() const { return kittyReported_; }
  // The terminal answered a query of its primary device attributes.
  bool AttributesReported() const { return attributesReported_; }
  const ModifierLatch& Latch() const { return latch_; }

 private:
  void Process(bool expired);
  bool ProcessEscape(bool expired);
  void ProcessByte(std::string_view rest, bool alt, std::size_t& consumed, bool expired);
  void HandleSequence(const EscapeSequence& sequence, bool alt);
  void HandleKittyKey(const EscapeSequence& sequence, bool alt);
  void HandleTildeKey(int number, std::uint8_t modifiers, int eventType, bool hasModifierField);
  void HandleCursorKey(char final, std::uint8_t modifiers, int eventType, bool ss3);
  void HandleMouse(const EscapeSequence& sequence);
  static bool IsX10Mouse(const EscapeSequence& sequence);
  void HandleX10Mouse(std::string_view bytes);
  void EmitCharacter(char32_t ch, std::uint8_t modifiers);
  void Emit(KeyPress press, int eventType = 1);
  std::uint8_t LiveModifiers() const;

  std::string pending_;
  std::uint64_t escTimeoutMs_ = kEscTimeoutMs;
  bool wholeKeys_ = false;
  std::uint64_t lastFeedMs_ = 0;
  std::uint64_t nowMs_ = 0;
  std::deque<InputEvent> events_;
  ShiftQuery shiftQuery_;
  ModifierLatch latch_;
  HeldModifiers held_;
  SgrMouse mouse_;
  bool kittyReported_ = false;
  bool attributesReported_ = false;
};

}  // namespace platform
