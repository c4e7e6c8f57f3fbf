#include "ui/desktop.h"

#include "ui/background.h"
#include "ui/view_type_ids.h"

namespace ui {

namespace {
constexpr std::uint8_t kLightShade = 0xB0;
}

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
  GrowMode = gfGrowHiX | gfGrowHiY;
  Background = new TBackground(GetExtent(), kLightShade);
  Insert(Background);
}

TDeskTop::TDeskTop(TInStream& in) : TGroup(in) {
  Background = in.ReadChildReference<TBackground>(Subviews());
}

std::uint16_t TDeskTop::StreamTypeId() const { return kDeskTopTypeId; }

void TDeskTop::Write(TOutStream& out) const {
  TGroup::Write(out);
  out.WriteChildReference(Subviews(), Background);
}

void TDeskTop::HandleEvent(TEvent& event) {
  TGroup::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmNext: {
      // The window at the back comes to the front: repeated, it cycles
      // through all windows.
      for (TView* v : Subviews())
        if (v != Current && v->GetState(sfVisible) && (v->Options & ofSelectable)) {
          v->Select();
          break;
        }
      ClearEvent(event);
      break;
    }
    case cmPrev:
      if (Current && Current != Background) {
        TView* old = Current;
        SendToBack(old);
        SendToBack(Background);
        if (TView* top = FirstThat([&](TView* v) {
              return v != old && v->GetState(sfVisible) && (v->Options & ofSelectable);
            }))
          top->Select();
      }
      ClearEvent(event);
      break;
    default: break;
  }
}

}  // namespace ui
