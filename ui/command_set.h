#pragma once
// Which commands are enabled. Only commands 0..255 can be disabled; every
// command from 256 upward always counts as enabled.
#include <bitset>
#include <initializer_list>

#include "ui/commands.h"

namespace ui {

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<TCommand> commands) {
    for (TCommand c : commands) Enable(c);
  }
  static TCommandSet All() {
    TCommandSet set;
    set.bits_.set();
    return set;
  }

  bool Has(TCommand command) const { return command >= kCount || bits_.test(command); }
  void Enable(TCommand command) {
    if (command < kCount) bits_.set(command);
  }
  void Disable(TCommand command) {
    if (command < kCount) bits_.reset(command);
  }
  void EnableRange(TCommand first, TCommand last) {
    for (unsigned c = first; c <= last && c < kCount; ++c) bits_.set(c);
  }
  void DisableRange(TCommand first, TCommand last) {
    for (unsigned c = first; c <= last && c < kCount; ++c) bits_.reset(c);
  }
  void Enable(const TCommandSet& other) { bits_ |= other.bits_; }
  void Disable(const TCommandSet& other) { bits_ &= ~other.bits_; }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  static constexpr unsigned kCount = 256;
  std::bitset<kCount> bits_;
};

}  // namespace ui
