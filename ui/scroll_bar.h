#pragma once
// A vertical (width 1) or horizontal scroll bar: arrows, page areas and a
// thumb. Changes of its value are broadcast to its owner as
// cmScrollBarChanged with the bar as info.
#include "ui/view.h"

namespace ui {

constexpr std::uint16_t sbHorizontal = 0x0000;
constexpr std::uint16_t sbVertical = 0x0001;
constexpr std::uint16_t sbHandleKeyboard = 0x0002;

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TInStream& in);
  std::uint16_t StreamTypeId() const override;
  void Write(TOutStream& out) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TPalette GetPalette() const override;

  void SetParams(int value, int min, int max, int pageStep, int arrowStep);
  void SetValue(int value) { SetParams(value, Min, Max, PgStep, ArStep); }
  void SetRange(int min, int max) { SetParams(Value, min, max, PgStep, ArStep); }
  void SetStep(int pageStep, int arrowStep) { SetParams(Value, Min, Max, pageStep, arrowStep); }
  bool Vertical() const { return Size.X == 1; }

  int Value = 0;
  int Min = 0;
  int Max = 0;
  int PgStep = 1;
  int ArStep = 1;

 private:
  int Length() const { return (Vertical() ? Size.Y : Size.X); }
  int ThumbPos() const;
  // Which part a local position hits: -2 page back, -1 arrow back, 0 thumb,
  // 1 arrow forward, 2 page forward.
  int PartAt(TPoint local) const;
  void Step(int part);
};

}  // namespace ui
