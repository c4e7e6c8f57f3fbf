#include "ui/group.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ui/application.h"
#include "ui/view_type_ids.h"

namespace ui {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable;
  EventMask = 0xFFFF;
}

// Children come back in their stored order with their owner set but no
// focus; the current one is restored by index.
TGroup::TGroup(TInStream& in) : TView(in) {
  std::vector<std::unique_ptr<TView>> children = in.ReadChildren<TView>();
  for (auto& child : children) {
    child->Owner = this;
    subviews_.push_back(child.release());
  }
  TView* current = in.ReadChildReference<TView>(subviews_);
  if (current && (current->Options & ofSelectable)) SetCurrent(current, TSelectMode::Normal);
}

std::uint16_t TGroup::StreamTypeId() const { return kGroupTypeId; }

void TGroup::Write(TOutStream& out) const {
  TView::Write(out);
  out.WriteChildren(subviews_);
  out.WriteChildReference(subviews_, Current);
}

TGroup::~TGroup() {
  while (!subviews_.empty()) {
    TView* view = subviews_.back();
    subviews_.pop_back();
    view->Owner = nullptr;
    delete view;
  }
  Current = nullptr;
}

void TGroup::Insert(TView* view) { InsertBefore(view, nullptr); }

void TGroup::InsertBefore(TView* view, TView* target) {
  if (!view || view->Owner) return;
  if (view->Options & ofCenterX) view->Origin.X = (Size.X - view->Size.X) / 2;
  if (view->Options & ofCenterY) view->Origin.Y = (Size.Y - view->Size.Y) / 2;
  auto at = std::find(subviews_.begin(), subviews_.end(), target);
  subviews_.insert(at, view);
  view->Owner = this;
  if (GetState(sfActive)) view->SetState(sfActive, true);
  const bool selectable = view->GetState(sfVisible) && (view->Options & ofSelectable) &&
                          !view->GetState(sfDisabled);
  if (selectable && (!Current || (view->Options & ofTopSelect)))
    SetCurrent(view, TSelectMode::Normal);
  DrawView();
}

TView* TGroup::Remove(TView* view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end()) return view;
  if (Current == view) {
    FocusView(view, false);
    view->SetState(sfSelected, false);
    Current = nullptr;
  }
  subviews_.erase(it);
  view->Owner = nullptr;
  if (view->GetState(sfActive)) view->SetState(sfActive, false);
  if (!Current) ResetCurrent();
  if (TApplication::Running) TApplication::Running->RequestRepaint();
  return view;
}

void TGroup::Delete(TView* view) { delete Remove(view); }

void TGroup::BringToFront(TView* view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end() || it + 1 == subviews_.end()) return;
  subviews_.erase(it);
  subviews_.push_back(view);
  DrawView();
}

void TGroup::SendToBack(TView* view) {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  if (it == subviews_.end() || it == subviews_.begin()) return;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), view);
  DrawView();
}

int TGroup::IndexOf(const TView* view) const {
  auto it = std::find(subviews_.begin(), subviews_.end(), view);
  return it == subviews_.end() ? -1 : static_cast<int>(it - subviews_.begin());
}

TView* TGroup::At(int index) const {
  if (index < 0 || index >= static_cast<int>(subviews_.size())) return nullptr;
  return subviews_[static_cast<std::size_t>(index)];
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it)
    if (test(*it)) return *it;
  return nullptr;
}

void TGroup::ForEach(const std::function<void(TView*)>& action) const {
  std::vector<TView*> copy = subviews_;
  for (TView* view : copy)
    if (IndexOf(view) >= 0) action(view);
}

void TGroup::Draw() {
  TApplication* app = TApplication::Running;
  for (std::size_t i = 0; i < subviews_.size(); ++i) {
    TView* view = subviews_[i];
    if (!view->GetState(sfVisible)) continue;
    view->Draw();
    if (view->GetState(sfShadow) && app) {
      TRect clip(MakeGlobal({0, 0}), MakeGlobal(Size));
      for (const TView* v = Owner; v; v = v->Owner)
        clip.Intersect(TRect(v->MakeGlobal({0, 0}), v->MakeGlobal(v->Size)));
      const TPoint s = TApplication::ShadowSize;
      const TPoint z = view->Size;
      app->Shade(TRect(view->MakeGlobal({z.X, 1}), view->MakeGlobal({z.X + s.X, z.Y + s.Y})), clip);
      app->Shade(TRect(view->MakeGlobal({s.X, z.Y}), view->MakeGlobal({z.X, z.Y + s.Y})), clip);
    }
  }
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint delta = (bounds.B - bounds.A) - Size;
  SetBounds(bounds);
  if (delta.X != 0 || delta.Y != 0)
    for (TView* view : subviews_) {
      TRect r;
      view->CalcBounds(r, delta);
      view->ChangeBounds(r);
    }
  DrawView();
}

void TGroup::HandleIn(TView* view, TEvent& event) {
  if (!view || event.What == evNothing) return;
  if (view->GetState(sfDisabled) && (event.What & (positionalEvents | focusedEvents))) return;
  if (Phase == TPhase::PreProcess && !(view->Options & ofPreProcess)) return;
  if (Phase == TPhase::PostProcess && !(view->Options & ofPostProcess)) return;
  if (event.What & view->EventMask) view->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What & focusedEvents) {
    Phase = TPhase::PreProcess;
    ForEach([&](TView* v) { HandleIn(v, event); });
    Phase = TPhase::Focused;
    HandleIn(Current, event);
    Phase = TPhase::PostProcess;
    ForEach([&](TView* v) { HandleIn(v, event); });
    Phase = TPhase::Focused;
  } else if (event.What & positionalEvents) {
    Phase = TPhase::Focused;
    HandleIn(FirstThat([&](TView* v) { return v->ContainsMouse(event); }), event);
  } else if (event.What != evNothing) {
    Phase = TPhase::Focused;
    ForEach([&](TView* v) { HandleIn(v, event); });
  }
}

void TGroup::FocusView(TView* view, bool enable) {
  if (view && GetState(sfFocused)) view->SetState(sfFocused, enable);
}

void TGroup::SelectView(TView* view, bool enable) {
  if (view) view->SetState(sfSelected, enable);
}

void TGroup::SetCurrent(TView* view, TSelectMode mode) {
  if (Current == view) return;
  TView* old = Current;
  if (old) {
    FocusView(old, false);
    if (mode != TSelectMode::Enter) SelectView(old, false);
  }
  Current = view;
  if (view) {
    if (mode != TSelectMode::Leave) SelectView(view, true);
    FocusView(view, true);
  }
}

TView* TGroup::FindNext(bool forwards) const {
  const int n = static_cast<int>(subviews_.size());
  if (n == 0) return nullptr;
  int start = Current ? IndexOf(Current) : (forwards ? n - 1 : 0);
  for (int step = 1; step <= n; ++step) {
    int i = ((start + (forwards ? step : -step)) % n + n) % n;
    TView* v = subviews_[static_cast<std::size_t>(i)];
    if (v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->Options & ofSelectable))
      return v == Current ? nullptr : v;
  }
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* next = FindNext(forwards)) next->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* next = FindNext(forwards);
  return !next || next->Focus();
}

void TGroup::ResetCurrent() {
  auto usable = [](TView* v) {
    return v->GetState(sfVisible) && !v->GetState(sfDisabled) && (v->Options & ofSelectable);
  };
  if (Current && usable(Current)) return;
  TView* pick = FirstThat([&](TView* v) { return usable(v) && (v->Options & ofTopSelect); });
  if (!pick)
    for (TView* v : subviews_)
      if (usable(v)) {
        pick = v;
        break;
      }
  SetCurrent(pick, TSelectMode::Normal);
}

void TGroup::SetState(std::uint16_t flags, bool enable) {
  TView::SetState(flags, enable);
  if (flags & (sfActive | sfDragging))
    for (TView* v : subviews_) v->SetState(flags & (sfActive | sfDragging), enable);
  if ((flags & sfFocused) && Current) Current->SetState(sfFocused, enable);
}

std::uint16_t TGroup::GetHelpCtx() {
  std::uint16_t h = Current ? Current->GetHelpCtx() : hcNoContext;
  return h != hcNoContext ? h : TView::GetHelpCtx();
}

bool TGroup::Valid(TCommand command) {
  if (command == cmReleasedFocus) return !Current || !(Current->Options & ofValidate) || Current->Valid(command);
  for (TView* v : subviews_)
    if (!v->Valid(command)) return false;
  return true;
}

TCommand TGroup::Execute() {
  do {
    EndState = 0;
    do {
      TEvent event;
      GetEvent(event);
      try {
        HandleEvent(event);
      } catch (const std::bad_alloc&) {
        if (TApplication::Running) TApplication::Running->OutOfMemory();
      }
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(TCommand command) {
  if (GetState(sfModal))
    EndState = command;
  else
    TView::EndModal(command);
}

std::size_t TGroup::DataSize() {
  std::size_t total = 0;
  for (TView* v : subviews_) total += v->DataSize();
  return total;
}

void TGroup::GetData(void* record) {
  auto* bytes = static_cast<unsigned char*>(record);
  for (TView* v : subviews_) {
    v->GetData(bytes);
    bytes += v->DataSize();
  }
}

void TGroup::SetData(const void* record) {
  const auto* bytes = static_cast<const unsigned char*>(record);
  for (TView* v : subviews_) {
    v->SetData(bytes);
    bytes += v->DataSize();
  }
}

TCommand TGroup::ExecView(TView* view) {
  if (!view) return cmCancel;
  TApplication* app = TApplication::Running;
  const std::uint16_t savedOptions = view->Options;
  TGroup* savedOwner = view->Owner;
  TView* savedCurrent = Current;
  const TCommandSet savedCommands = GetCommands();
  // Restores this group however the modal run ends, exceptions included.
  struct Restore {
    TGroup* group;
    TView* view;
    TGroup* owner;
    TView* current;
    std::uint16_t options;
    TCommandSet commands;
    TApplication* app;
    ~Restore() {
      if (app) app->PopModal(view);
      view->SetState(sfModal, false);
      view->Options = options;
      if (group->IndexOf(current) >= 0) group->SetCurrent(current, TSelectMode::Normal);
      if (!owner) group->Remove(view);
      SetCommands(commands);
    }
  } restore{this, view, savedOwner, savedCurrent, savedOptions, savedCommands, app};
  if (!savedOwner) Insert(view);
  view->Options |= ofSelectable;
  SetCurrent(view, TSelectMode::Normal);
  view->SetState(sfModal, true);
  if (app) app->PushModal(view);
  return view->Execute();
}

}  // namespace ui
