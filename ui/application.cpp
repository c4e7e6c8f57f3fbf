#include "ui/application.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "ui/desktop.h"
#include "ui/menu_bar.h"
#include "ui/status_line.h"
#include "ui/window.h"

namespace ui {

namespace {
constexpr int kInputWaitMs = 50;
constexpr std::uint64_t kRepeatDelayMs = 400;
constexpr std::uint64_t kRepeatRateMs = 60;
}  // namespace

TStatusLine* TApplication::InitStatusLine(TRect extent) {
  extent.A.Y = extent.B.Y - 1;
  return new TStatusLine(extent, {TStatusDef(0, 0xFFFF, {TStatusItem("~Alt-X~ Exit", platform::keys::Alt('X'), cmQuit)})});
}

TMenuBar* TApplication::InitMenuBar(TRect extent) {
  extent.B.Y = extent.A.Y + 1;
  return new TMenuBar(extent, TMenu{});
}

TDeskTop* TApplication::InitDeskTop(TRect extent) {
  extent.A.Y += 1;
  extent.B.Y -= 1;
  return new TDeskTop(extent);
}

TApplication::TApplication(platform::Console& console, TParts parts)
    : TGroup(TRect(0, 0, console.display.Width(), console.display.Height())),
      console_(console),
      screen_(console.display.Width(), console.display.Height()) {
  Running = this;
  State = sfVisible | sfSelected | sfFocused | sfModal;
  Options = 0;
  PaletteMode = console.display.HasColours() ? TPaletteMode::Color : TPaletteMode::Monochrome;
  const TRect extent = GetExtent();
  DeskTop = parts.deskTop ? parts.deskTop(extent) : InitDeskTop(extent);
  if (DeskTop) Insert(DeskTop);
  StatusLine = parts.statusLine ? parts.statusLine(extent) : InitStatusLine(extent);
  if (StatusLine) Insert(StatusLine);
  MenuBar = parts.menuBar ? parts.menuBar(extent) : InitMenuBar(extent);
  if (MenuBar) Insert(MenuBar);
  if (DeskTop) SetCurrent(DeskTop, TSelectMode::Normal);
}

TApplication::~TApplication() {
  closing_ = true;
  DeskTop = nullptr;
  StatusLine = nullptr;
  MenuBar = nullptr;
  // Subviews are deleted by the group while Running still names this
  // application, so their destructors may still reach it.
  while (!Subviews().empty()) Delete(Subviews().back());
  DisposeClosed();
  if (Running == this) Running = nullptr;
}

void TApplication::Run() { Execute(); }

TPalette TApplication::GetPalette() const { return AppPalette(PaletteMode); }

void TApplication::ChangeCommands(const std::function<void(TCommandSet&)>& change) {
  TCommandSet before = commands_;
  change(commands_);
  if (!(before == commands_)) commandsChanged_ = true;
}

TView* TApplication::TopModal() const {
  return modal_.empty() ? const_cast<TApplication*>(this) : modal_.back();
}

void TApplication::PopModal(TView* view) {
  auto it = std::find(modal_.begin(), modal_.end(), view);
  if (it != modal_.end()) modal_.erase(it);
}

void TApplication::PutEvent(const TEvent& event) { pending_ = event; }

void TApplication::DisposeClosed() {
  std::vector<TView*> closed;
  closed.swap(disposed_);
  for (TView* view : closed) delete view;
}

void TApplication::BroadcastCommandChanges() {
  if (!commandsChanged_) return;
  commandsChanged_ = false;
  Message(this, evBroadcast, cmCommandSetChanged, nullptr);
}

void TApplication::GetEvent(TEvent& event) {
  DisposeClosed();
  BroadcastCommandChanges();
  if (StatusLine) StatusLine->Update();
  if (pending_) {
    event = *pending_;
    pending_.reset();
  } else {
    if (repaintWanted_) Repaint();
    ReadInput(event);
    if (event.What == evNothing) Idle();
  }
  FilterInput(event);
  if (StatusLine && ((event.What & evKeyDown) ||
                     ((event.What & evMouseDown) && StatusLine->ContainsMouse(event))))
    StatusLine->HandleEvent(event);
}

void TApplication::ReadInput(TEvent& event) {
  event = TEvent{};
  std::optional<platform::InputEvent> input = console_.input.Read(kInputWaitMs);
  if (!input) {
    AutoRepeat(event);
    return;
  }
  TranslateInput(*input, event);
}

void TApplication::TranslateInput(const platform::InputEvent& input, TEvent& event) {
  switch (input.kind) {
    case platform::EventKind::Key:
      event = TEvent::Key(input.keyCode, input.shiftState);
      return;
    case platform::EventKind::Resize:
      Resize();
      return;
    case platform::EventKind::Mouse: break;
  }
  const platform::MouseEvent& m = input.mouse;
  event.Mouse.Where = {m.x, m.y};
  event.Mouse.Buttons = m.buttons;
  event.Mouse.DoubleClick = m.doubleClick;
  event.KeyDown.ShiftState = input.shiftState;
  switch (m.action) {
    case platform::MouseAction::Down: event.What = evMouseDown; break;
    case platform::MouseAction::Up: event.What = evMouseUp; break;
    case platform::MouseAction::Move: event.What = evMouseMove; break;
    case platform::MouseAction::WheelUp:
    case platform::MouseAction::WheelDown:
      event.What = evMouseWheel;
      event.Mouse.Wheel = m.action == platform::MouseAction::WheelUp ? -1 : 1;
      break;
  }
  if (event.What != evMouseWheel) {
    mouseButtons_ = m.buttons;
    mouseWhere_ = event.Mouse.Where;
    mouseTime_ = console_.clock.Milliseconds();
    mouseRepeating_ = false;
  }
}

void TApplication::AutoRepeat(TEvent& event) {
  if (!mouseButtons_) return;
  const std::uint64_t now = console_.clock.Milliseconds();
  if (now - mouseTime_ < (mouseRepeating_ ? kRepeatRateMs : kRepeatDelayMs)) return;
  mouseTime_ = now;
  mouseRepeating_ = true;
  event.What = evMouseAuto;
  event.Mouse.Where = mouseWhere_;
  event.Mouse.Buttons = mouseButtons_;
}

void TApplication::Resize() {
  const int w = console_.display.Width();
  const int h = console_.display.Height();
  screen_.Resize(w, h);
  ChangeBounds(TRect(0, 0, w, h));
  RequestRepaint();
}

bool TApplication::FollowDisplaySize() {
  if (console_.display.Width() == Size.X && console_.display.Height() == Size.Y) return false;
  Resize();
  Repaint();
  return true;
}

void TApplication::Idle() {
  if (StatusLine) StatusLine->Update();
  if (idleHook_) idleHook_();
}

void TApplication::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    // Alt-1 .. Alt-9 select the window with that number.
    const std::uint8_t scan = event.KeyDown.ScanCode();
    if (event.KeyDown.CharCode() == 0 && scan >= 0x78 && scan <= 0x80) {
      if (Message(DeskTop, evBroadcast, cmSelectWindowNum,
                  reinterpret_cast<void*>(static_cast<std::intptr_t>(scan - 0x77))))
        ClearEvent(event);
    }
  }
  TGroup::HandleEvent(event);
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

TView* TApplication::ValidView(TView* view) {
  if (!view) return nullptr;
  if (!view->Valid(cmValid)) {
    delete view;
    return nullptr;
  }
  return view;
}

TWindow* TApplication::InsertWindow(TWindow* window) {
  if (ValidView(window) && DeskTop) {
    DeskTop->Insert(window);
    return window;
  }
  return nullptr;
}

TCommand TApplication::ExecuteDialog(TView* dialog, void* record) {
  if (!ValidView(dialog) || !DeskTop) return cmCancel;
  if (record) dialog->SetData(record);
  TCommand result = DeskTop->ExecView(dialog);
  if (result != cmCancel && record) dialog->GetData(record);
  delete dialog;
  return result;
}

void TApplication::Repaint() {
  if (closing_) return;
  if (painting_) {
    repaintWanted_ = true;
    return;
  }
  // A view's Draw may change state that needs another pass (a window that
  // shows a subview when it becomes active); a few passes settle it.
  for (int pass = 0; pass < 3; ++pass) {
    repaintWanted_ = false;
    painting_ = true;
    screen_.Fill(platform::Cell{' ', 0x07});
    Draw();
    painting_ = false;
    if (!repaintWanted_) break;
  }
  repaintWanted_ = false;
  PlaceCursor();
  console_.display.Present(screen_);
}

void TApplication::PresentView(TView& view) {
  if (closing_ || painting_ || !view.Exposed()) return;
  painting_ = true;
  view.Draw();
  ShadeFromFront(view);
  painting_ = false;
  PlaceCursor();
  console_.display.Present(screen_);
}

// The shadows that the views drawn after view and its owners cast, as far
// as they fall on view.
void TApplication::ShadeFromFront(const TView& view) {
  TRect onView(view.MakeGlobal({0, 0}), view.MakeGlobal(view.Size));
  const TPoint s = ShadowSize;
  for (const TView* v = &view; v->Owner != nullptr; v = v->Owner) {
    const auto& siblings = v->Owner->Subviews();
    auto front = std::find(siblings.begin(), siblings.end(), v);
    if (front == siblings.end()) continue;
    for (++front; front != siblings.end(); ++front) {
      const TView* shadowing = *front;
      if (!shadowing->GetState(sfVisible) || !shadowing->GetState(sfShadow)) continue;
      const TPoint z = shadowing->Size;
      Shade(TRect(shadowing->MakeGlobal({z.X, 1}), shadowing->MakeGlobal({z.X + s.X, z.Y + s.Y})),
            onView);
      Shade(TRect(shadowing->MakeGlobal({s.X, z.Y}), shadowing->MakeGlobal({z.X, z.Y + s.Y})),
            onView);
    }
  }
}

void TApplication::Shade(TRect area, const TRect& clip) {
  area.Intersect(clip);
  for (int y = area.A.Y; y < area.B.Y; ++y)
    for (int x = area.A.X; x < area.B.X; ++x) {
      platform::Cell cell = screen_.At(x, y);
      cell.attr = ShadowAttr;
      screen_.Put(x, y, cell);
    }
}

void TApplication::PlaceCursor() {
  TView* view = this;
  while (auto* group = dynamic_cast<TGroup*>(view)) {
    if (!group->Current) break;
    view = group->Current;
  }
  if (view == this || !view->GetState(sfCursorVis) || !view->GetState(sfFocused) ||
      !view->GetExtent().Contains(view->Cursor) || !view->Exposed()) {
    console_.display.SetCursor(0, 0, platform::CursorShape::Hidden);
    return;
  }
  const TPoint at = view->MakeGlobal(view->Cursor);
  // Hidden when an owner clips it or a view in front covers it.
  for (const TView* v = view; v->Owner; v = v->Owner) {
    const TGroup* owner = v->Owner;
    bool hidden = !TRect(owner->MakeGlobal({0, 0}), owner->MakeGlobal(owner->Size)).Contains(at);
    for (int i = owner->IndexOf(v) + 1; !hidden && i < static_cast<int>(owner->Subviews().size()); ++i) {
      const TView* front = owner->At(i);
      hidden = front->GetState(sfVisible) &&
               TRect(front->MakeGlobal({0, 0}), front->MakeGlobal(front->Size)).Contains(at);
    }
    if (hidden) {
      console_.display.SetCursor(0, 0, platform::CursorShape::Hidden);
      return;
    }
  }
  console_.display.SetCursor(at.X, at.Y, view->GetState(sfCursorIns) ? platform::CursorShape::Block
                                                                     : platform::CursorShape::Underline);
}

}  // namespace ui
