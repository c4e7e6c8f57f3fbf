#pragma once
// A push button with a shadow. Pressing it (mouse, Space when focused, its
// hot letter) issues its command; the default button is pressed by Enter
// anywhere in its dialog, also when hidden.
#include <string>

#include "ui/view.h"

namespace ui {

constexpr std::uint8_t bfNormal = 0x00;
constexpr std::uint8_t bfDefault = 0x01;
constexpr std::uint8_t bfLeftJust = 0x02;
constexpr std::uint8_t bfBroadcast = 0x04;

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string title, TCommand command, std::uint8_t flags);
  explicit TButton(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t flags, bool enable) override;
  TPalette GetPalette() const override;
  virtual void Press();
  void MakeDefault(bool enable);

  std::string Title;
  TCommand Command;
  std::uint8_t Flags;
  bool AmDefault;

 private:
  void DrawState(bool down);
  bool down_ = false;
};

}  // namespace ui
